// One contract for every stage host: the chain without a window, the chain that draws the
// pictures, and the window. Each check runs over all three, so a host that keeps a rule its own
// way (the radii it shows, the messages, the PSTH and experiment output) is caught where it
// parts from the others.

#include "headless_host.h"
#include "main_window.h"
#include "picture_difference.h"
#include "stages.h"
#include "started_window.h"
#include "string_grid.h"
#include "support/picture_host.h"
#include "system_locale.h"
#include "test_helpers.h"

#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QSlider>
#include <QtTest>

#include <memory>
#include <optional>

using namespace velmora;
using velmora::testing::StartedWindow;

namespace {

// A host with what a test can see of it. Every host starts after the chain has run once with the
// default parameters, as the window does at start.
class HostUnderTest {
  public:
    virtual ~HostUnderTest() = default;
    virtual ModelState& state() = 0;
    virtual StageHost& host() = 0;
    virtual Stages& stages() = 0;
    virtual QStringList messages() const = 0;
    virtual const Pictures* pictures() const { return nullptr; } // null: draws none
    virtual int progress() const = 0;
    // The data rows of the PSTH grid that hold a value; nothing for a host without a grid.
    virtual std::optional<int> filledPsthRows() const { return std::nullopt; }
    // What a radius's controls show; nothing for a host without controls.
    struct ShownRadius {
        QString text;
        int position = 0;
        int maximum = 0;
    };
    virtual std::optional<ShownRadius> shownRadius(ParameterId) const { return std::nullopt; }
    // The value the model holds, typed into its edit box and entered as the user does.
    virtual void showInControls(ParameterId) {}
};

QStringList toQStringList(const std::vector<std::string>& texts) {
    QStringList list;
    for (const std::string& text : texts)
        list << QString::fromStdString(text);
    return list;
}

// The plot labels use the window's separator on every host that draws them.
void useTheWindowsSeparator(HeadlessHost&) {}
void useTheWindowsSeparator(PictureHost& host) {
    host.setDecimalSeparator(systemDecimalSeparator());
}

template <typename Host> class WindowlessUnderTest : public HostUnderTest {
  public:
    WindowlessUnderTest() {
        useTheWindowsSeparator(m_host);
        m_stages.CalculatePeriStimulusTimeHistogramButtonClick();
    }
    ModelState& state() override { return *m_state; }
    StageHost& host() override { return m_host; }
    Stages& stages() override { return m_stages; }
    QStringList messages() const override { return toQStringList(m_host.messages); }
    int progress() const override { return m_host.progress; }

  protected:
    std::unique_ptr<ModelState> m_state = std::make_unique<ModelState>();
    Host m_host{*m_state};
    Stages m_stages{*m_state, m_host};
};

class PictureUnderTest : public WindowlessUnderTest<PictureHost> {
  public:
    const Pictures* pictures() const override { return &m_host.pictures(); }
};

class WindowUnderTest : public HostUnderTest {
  public:
    ModelState& state() override { return m_window->state(); }
    StageHost& host() override { return m_window->stages().host(); }
    Stages& stages() override { return m_window->stages(); }
    QStringList messages() const override { return m_started.dialogs->messages; }
    const Pictures* pictures() const override { return &m_window->pictures(); }
    int progress() const override {
        return m_window->findChild<QProgressBar*>(QStringLiteral("ExperimentProgressBar"))->value();
    }
    std::optional<int> filledPsthRows() const override {
        const StringGrid* grid = m_window->psthGrid();
        int filled = 0;
        for (int row = 1; row < grid->gridRowCount(); ++row)
            filled += grid->cell(1, row).isEmpty() ? 0 : 1;
        return filled;
    }
    std::optional<ShownRadius> shownRadius(ParameterId id) const override {
        const ParameterControl& control = m_window->control(id);
        return ShownRadius{control.edit()->text(), control.trackBar()->value(),
                           control.trackBar()->maximum()};
    }

    void showInControls(ParameterId id) override {
        ParameterControl& control = m_window->control(id);
        control.showValue();
        control.enterAction();
    }

  private:
    StartedWindow m_started;
    const std::unique_ptr<VelmoraMainForm>& m_window = m_started.window;
};

enum class HostKind { Headless, Picture, Window };

std::unique_ptr<HostUnderTest> makeHost(HostKind kind) {
    switch (kind) {
    case HostKind::Headless:
        return std::make_unique<WindowlessUnderTest<HeadlessHost>>();
    case HostKind::Picture:
        return std::make_unique<PictureUnderTest>();
    case HostKind::Window:
        return std::make_unique<WindowUnderTest>();
    }
    return nullptr;
}

// The same computations on the host that draws pictures without a window, with the window's
// separator for the plot labels: what every host must compute and draw.
struct Reference {
    std::unique_ptr<ModelState> state = std::make_unique<ModelState>();
    PictureHost host{*state};
    Stages stages{*state, host};
    bool computed = false;
    Reference() {
        useTheWindowsSeparator(host);
        computed = stages.CalculatePeriStimulusTimeHistogramButtonClick();
    }
};

struct NamedHost {
    const char* name;
    HostKind kind;
};
constexpr NamedHost kHosts[] = {
    {"headless", HostKind::Headless}, {"picture", HostKind::Picture}, {"window", HostKind::Window}};

// One row per host; the kind travels as an int.
void addHostRows(const char* check) {
    QTest::addColumn<int>("kind");
    for (const NamedHost& host : kHosts)
        QTest::addRow("%s: %s", host.name, check) << int(host.kind);
}

// The host the "kind" column of the current row names.
std::unique_ptr<HostUnderTest> rowHost() {
    QFETCH(int, kind);
    return makeHost(HostKind(kind));
}

bool isWhite(const QImage& picture) {
    QImage white(picture.size(), picture.format());
    white.fill(Qt::white);
    return picture == white;
}

// The radius before the position is set, and whether the position already stands there.
struct RadiusSetting {
    const char* name = "";
    int position = 0;
    double radiusBefore = 0;
    bool positionStandsThere = false;
};

} // namespace

Q_DECLARE_METATYPE(RadiusSetting)

class StageHostContractTest : public QObject {
    Q_OBJECT
  private slots:
    // A radius the model tells a host is only shown, and shown whole: whatever the controls
    // showed before, a fraction typed in the box or a track bar already standing there, a window
    // shows the radius in the edit box and on the track bar; the model keeps it.
    void stimulusRadiusIsOnlyShown_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<RadiusSetting>("setting");
        const RadiusSetting settings[] = {
            {"a new position", 17, 36, false},
            {"a typed fraction, new position", 17, 17.5, false},
            {"a typed fraction, position standing there", 17, 17.5, true},
            {"radius 0 under a typed fraction", 0, 0.5, true},
        };
        for (const NamedHost& host : kHosts)
            for (const RadiusSetting& setting : settings)
                QTest::addRow("%s: %s", host.name, setting.name) << int(host.kind) << setting;
    }
    void stimulusRadiusIsOnlyShown() {
        QFETCH(RadiusSetting, setting);
        auto tested = rowHost();
        ModelState& state = tested->state();
        if (setting.positionStandsThere) {
            state.RadiusOfStimulus = setting.position;
            tested->host().showStimulusRadius(setting.position);
        }
        state.RadiusOfStimulus = setting.radiusBefore;
        tested->showInControls(ParameterId::RadiusOfStimulus);
        state.RadiusOfStimulus = setting.position; // the model moves the radius, then shows it
        tested->host().showStimulusRadius(setting.position);
        QCOMPARE(state.RadiusOfStimulus, double(setting.position));
        if (auto shown = tested->shownRadius(ParameterId::RadiusOfStimulus)) {
            QCOMPARE(shown->position, setting.position);
            QCOMPARE(shown->text, QString::number(setting.position));
        }
    }

    // The receptive field's radius is the model's, fraction and all; a window shows its whole
    // part on the track bar, whose range ends there, and the radius itself in the edit box.
    void receptiveFieldRadiusIsOnlyShown_data() { addHostRows("field radius"); }
    void receptiveFieldRadiusIsOnlyShown() {
        auto tested = rowHost();
        tested->state().RadiusOfReceptiveField = 17.5;
        tested->host().showReceptiveFieldRadius(17.5);
        QCOMPARE(tested->state().RadiusOfReceptiveField, 17.5);
        if (auto shown = tested->shownRadius(ParameterId::RadiusOfReceptiveField)) {
            QCOMPARE(shown->position, 17);
            QCOMPARE(shown->maximum, 17);
            QCOMPARE(shown->text, QLocale::system().toString(17.5));
        }
    }

    // A message reaches whoever shows it, once, letter for letter, also from inside the chain.
    void messagesReachTheHost_data() { addHostRows("messages"); }
    void messagesReachTheHost() {
        auto tested = rowHost();
        QVERIFY(tested->messages().isEmpty()); // the default chain says nothing
        tested->host().showMessage("Please look\r\nat this");
        QCOMPARE(tested->messages(), QStringList{"Please look\r\nat this"});
        tested->state().TimeScale = 0; // the PSTH stage refuses it with a message
        QVERIFY(tested->stages().CalculatePeriStimulusTimeHistogramButtonClick());
        QCOMPARE(tested->messages().size(), 2);
        QVERIFY(tested->messages().back().startsWith("Time scale must be above 0"));
    }

    // Plotting draws the PSTH the reference draws and fills the grid; the reset whitens the
    // picture and empties the grid, and the plot brings both back.
    void psthOutputIsResetAndPlotted_data() { addHostRows("PSTH output"); }
    void psthOutputIsResetAndPlotted() {
        auto tested = rowHost();
        Reference reference;
        QVERIFY(reference.computed);
        const QImage& expected = reference.host.pictures().PSTHPicture;
        const Pictures* pictures = tested->pictures();
        if (pictures) QCOMPARE(pictureDifference(pictures->PSTHPicture, expected), QString());
        if (auto rows = tested->filledPsthRows()) QCOMPARE(*rows, kPSTHLength - 1);

        tested->stages().resetPsthOutput();
        QCOMPARE(tested->state().PSTHValues[1], 0.0);
        if (pictures) QVERIFY(isWhite(pictures->PSTHPicture));
        if (auto rows = tested->filledPsthRows()) QCOMPARE(*rows, 0);

        QVERIFY(tested->stages().CalculatePeriStimulusTimeHistogramButtonClick());
        if (pictures) QCOMPARE(pictureDifference(pictures->PSTHPicture, expected), QString());
        if (auto rows = tested->filledPsthRows()) QCOMPARE(*rows, kPSTHLength - 1);
        QCOMPARE(tested->state().PSTHValues, reference.state->PSTHValues);
    }

    // The field and stimulus pictures of every drawing host are the reference's, pixel for pixel.
    void picturesAreTheReferences_data() { addHostRows("pictures"); }
    void picturesAreTheReferences() {
        auto tested = rowHost();
        Reference reference;
        QVERIFY(reference.computed);
        const Pictures* pictures = tested->pictures();
        if (!pictures) QSKIP("this host draws no pictures");
        QCOMPARE(pictureDifference(pictures->ReceptiveFieldPicture,
                                   reference.host.pictures().ReceptiveFieldPicture),
                 QString());
        QCOMPARE(
            pictureDifference(pictures->StimulusPicture, reference.host.pictures().StimulusPicture),
            QString());
    }

    // The experiment: the same values and curve everywhere, the progress at 100 after the run and
    // at 0 once the output is cleared, and the radius left at the first radius not computed.
    void experimentOutput_data() { addHostRows("experiment"); }
    void experimentOutput() {
        auto tested = rowHost();
        Reference reference;
        QVERIFY(reference.computed && reference.stages.runExperiment());

        QVERIFY(tested->stages().runExperiment());
        QCOMPARE(tested->progress(), 100);
        QCOMPARE(tested->state().ExperimentValues, reference.state->ExperimentValues);
        QCOMPARE(tested->state().RadiusOfStimulus, 106.0);
        if (auto shown = tested->shownRadius(ParameterId::RadiusOfStimulus))
            QCOMPARE(shown->position, 106);
        if (const Pictures* pictures = tested->pictures())
            QCOMPARE(pictureDifference(pictures->ExperimentPicture,
                                       reference.host.pictures().ExperimentPicture),
                     QString());

        tested->host().experimentStarted();
        QCOMPARE(tested->progress(), 0);
    }
};

QTEST_MAIN(StageHostContractTest)
#include "test_stage_hosts.moc"
