// The window shows what the model holds: a track bar moved by keys recomputes, the PSTH on the
// screen, in files and on the clipboard is never a stale one, the experiment shows the offsets it
// set, the save message names the control as the user sees it, a save takes a value typed but not
// entered as Enter would, and velmora-cli's experiment
// gives the window's result. The consistency check itself is tested first: it must see drift.

#include "csv_tables.h"
#include "experiment_run.h"
#include "failure_report.h"
#include "headless_host.h"
#include "main_window.h"
#include "output_image.h"
#include "parameter_input.h"
#include "parameter_table.h"
#include "picture_difference.h"
#include "psth_text.h"
#include "simulation.h"
#include "string_grid.h"
#include "support/picture_host.h"
#include "test_helpers.h"
#include "window_consistency.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace velmora;
using velmora::testing::readFile;
using velmora::testing::ScriptedDialogs;
using velmora::testing::writeFile;

namespace {

constexpr int kReceptiveFieldPage = 0;
constexpr int kStimulusPage = 1;
constexpr int kExperimentPage = 2;
constexpr int kPsthPage = 3;

QImage rgb(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB888);
}

void settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The chain without a window, run from the window's current parameters.
struct Headless {
    std::unique_ptr<ModelState> state = std::make_unique<ModelState>();
    PictureHost host{*state};

    explicit Headless(const ModelState& from) {
        for (const ParameterInfo& info : parameterTable())
            info.setValue(*state, info.value(from));
        state->StimulusRotationRadians = from.StimulusRotationRadians;
        Stages(*state, host).CalculatePeriStimulusTimeHistogramButtonClick();
    }
};

} // namespace

class WindowInStepTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_home;
    ScriptedDialogs* m_dialogs = nullptr;
    std::unique_ptr<VelmoraMainForm> m_window;

    QString settingsPath() const { return m_home->filePath("Quillary/Velmora/neuron.ini"); }
    QString temp(const QString& name) const { return m_home->filePath(name); }
    ModelState& state() { return m_window->state(); }

    void start() {
        auto dialogs = std::make_unique<ScriptedDialogs>();
        m_dialogs = dialogs.get();
        m_window = std::make_unique<VelmoraMainForm>(std::move(dialogs));
        m_window->Timer1Timer();
    }
    void trigger(const char* item) { m_window->menuAction(item)->trigger(); }
    void enter(ParameterId id, const QString& text) {
        ParameterControl& control = m_window->control(id);
        control.edit()->setText(text);
        control.enterAction();
    }
    // The PSTH the window holds is the headless service's result for the window's parameters, and
    // that result holds those parameters, to the last bit.
    void verifyPsthIsTheHeadlessOne() {
        const ParameterValues shown = parameterValues(state());
        const PsthResult result = Simulation().psth(shown);
        QVERIFY(result.computed());
        for (const ParameterInfo& info : parameterTable())
            QVERIFY2(valueOf(result.parameters, info.id) == valueOf(shown, info.id),
                     info.key.data());
        QVERIFY(result.bins == state().PSTHValues);
    }

    void verifyInStep() {
        const QStringList problems = windowDisagreements(*m_window);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
    }

  private slots:
    void init() {
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid());
        qputenv("XDG_DATA_HOME", m_home->path().toLocal8Bit());
    }
    void cleanup() { m_window.reset(); }

    // Each row breaks the agreement in one way the check must name.
    void theCheckSeesDrift_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("named");
        QTest::newRow("edit box rewritten") << "box"
                                            << "DistanceToSoma: the edit box shows";
        QTest::newRow("track bar moved without its change handling")
            << "track bar"
            << "SpontaneousActivity: the track bar stands at";
        QTest::newRow("model changed behind the pair")
            << "model"
            << "the receptive-field picture shows DistanceToSoma";
        QTest::newRow("output image left with another picture")
            << "output"
            << "the output image is not the picture of page 1";
        QTest::newRow("PSTH shown but outdated") << "outdated"
                                                 << "the PSTH is shown but outdated";
        QTest::newRow("PSTH table from other values") << "table"
                                                      << "PSTH table row 5 shows";
        QTest::newRow("picture not what the chain draws")
            << "picture"
            << "the stimulus picture is not what the chain draws";
    }
    void theCheckSeesDrift() {
        QFETCH(QString, fault);
        QFETCH(QString, named);
        QVERIFY(writeFile(settingsPath(), fault == "outdated" || fault == "table"
                                              ? QByteArray("[VelmoraDemo]\nActivePage=3")
                                              : QByteArray("[VelmoraDemo]\nActivePage=1")));
        start();
        verifyInStep();
        if (fault == "box") {
            m_window->control(ParameterId::DistanceToSoma).edit()->setText("44");
        } else if (fault == "track bar") {
            const QSignalBlocker quiet(
                m_window->control(ParameterId::SpontaneousActivity).trackBar());
            m_window->control(ParameterId::SpontaneousActivity).trackBar()->setValue(70);
        } else if (fault == "model") {
            state().DistanceToSoma = 44;
            m_window->control(ParameterId::DistanceToSoma).markApplied();
            m_window->control(ParameterId::DistanceToSoma).edit()->setText("44");
            const QSignalBlocker quiet(m_window->control(ParameterId::DistanceToSoma).trackBar());
            m_window->control(ParameterId::DistanceToSoma).trackBar()->setValue(44);
        } else if (fault == "output") {
            m_window->outputImage()->setImage(m_window->pictures().StimulusPicture);
        } else if (fault == "outdated") {
            state().PSTHOutdated = true;
        } else if (fault == "table") {
            m_window->psthGrid()->setCell(1, 5, QStringLiteral("0"));
        } else {
            m_window->pictures().StimulusPicture.setPixel(3, 3, qRgb(1, 2, 3));
        }
        const QStringList problems = windowDisagreements(*m_window);
        QVERIFY2(problems.join("\n").contains(named), qPrintable(problems.join("\n")));
    }

    // Keys on a focused track bar recompute the field once the moves have settled.
    void keysOnAFocusedTrackBarRecomputeTheField() {
        start();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        const QImage before = m_window->pictures().ReceptiveFieldPicture.copy();
        QSlider* distance = m_window->control(ParameterId::DistanceToSoma).trackBar();
        distance->setFocus();
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(distance, Qt::Key_Right);
        settle();
        QCOMPARE(state().DistanceToSoma, 23.0);
        QVERIFY(!pictureDifference(before, m_window->pictures().ReceptiveFieldPicture).isEmpty());
        verifyInStep();
        // An experiment started now computes with what the pictures show.
        const auto drawnFrom = m_window->stageHost().drawnFrom(ModelPicture::ReceptiveField);
        QVERIFY(drawnFrom);
        QCOMPARE(valueOf(*drawnFrom, ParameterId::DistanceToSoma), 23.0);
    }

    // A value the model refuses (Parameter #1 at 0) never reaches the model, the edit box, a
    // saved picture's record or the settings file, whichever way it comes. A key that moves the
    // track bar onto it (Home, Page Down near 0) stops at the smallest value the model takes.
    void aRefusedValueGoesNowhere_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("messages");
        QTest::addColumn<double>("held"); // Parameter #1 afterwards, from 11
        QTest::newRow("Home on the track bar") << "home" << 0 << 1.0;
        QTest::newRow("Page Down near 0") << "page down" << 0 << 1.0;
        QTest::newRow("typed, then Enter") << "enter" << 1 << 11.0;
        QTest::newRow("typed, then left") << "leave" << 1 << 11.0;
        QTest::newRow("from a lesson") << "lesson" << 1 << 11.0;
    }
    void aRefusedValueGoesNowhere() {
        QFETCH(QString, way);
        QFETCH(int, messages);
        QFETCH(double, held);
        start();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        ParameterControl& speed = m_window->control(ParameterId::Parameter1);
        const double radiusBefore = state().RadiusOfReceptiveField;
        if (way == "home" || way == "page down") {
            speed.trackBar()->setFocus();
            if (way == "page down") {
                for (int i = 0; i < 8; ++i)
                    QTest::keyClick(speed.trackBar(), Qt::Key_Left);
                QCOMPARE(state().Parameter1, 3.0);
            }
            QTest::keyClick(speed.trackBar(), way == "home" ? Qt::Key_Home : Qt::Key_PageDown);
            settle();
            // The receptive field is computed for the value the track bar stopped at.
            QVERIFY(state().RadiusOfReceptiveField != radiusBefore);
        } else if (way == "lesson") {
            QVERIFY(writeFile(temp("lesson.txt"), "[ReceptiveField]\nParameter1=0\n"));
            m_dialogs->answers.push_back({temp("lesson.txt"), 1});
            trigger("menuLoadNeuronParameters");
        } else {
            speed.edit()->setFocus();
            speed.edit()->setText("0");
            if (way == "enter")
                QTest::keyClick(speed.edit(), Qt::Key_Return);
            else
                m_window->control(ParameterId::DistanceToSoma).edit()->setFocus();
            settle();
        }
        QCOMPARE(m_dialogs->messages.size(), messages);
        if (messages) QVERIFY(m_dialogs->messages[0].contains("Parameter #1"));
        QCOMPARE(state().Parameter1, held);
        QCOMPARE(speed.edit()->text(), QString::number(held));
        QCOMPARE(speed.trackBar()->value(), int(held));
        verifyInStep();

        m_dialogs->answers.push_back({temp("psth.png"), 1});
        trigger("MenuSavePSTHimage");
        QVERIFY(QImage(temp("psth.png"))
                    .text("Velmora")
                    .contains(QStringLiteral("Parameter1=%1\n").arg(held)));
        m_window->close();
        QVERIFY(!readFile(settingsPath()).contains("Parameter1=0"));
    }

    // Whatever outdates the PSTH while it is shown, or before it is saved or copied, computes it
    // again first: the screen, the clipboard and the files agree.
    void thePsthIsNeverStale_data() {
        QTest::addColumn<int>("page");        // the page shown while the parameters change
        QTest::addColumn<QString>("change");  // "click" on the picture, or "enter" a distance
        QTest::addColumn<QString>("command"); // the menu item afterwards, or nothing
        QTest::addColumn<int>("entry");       // the file type chosen in its save dialog
        QTest::newRow("click on the picture on the PSTH page") << kPsthPage << "click"
                                                               << "" << 1;
        QTest::newRow("copy the data after a click on the PSTH page") << kPsthPage << "click"
                                                                      << "MenuCopyPSTHData" << 1;
        QTest::newRow("copy the data after a change elsewhere") << kReceptiveFieldPage << "enter"
                                                                << "MenuCopyPSTHData" << 1;
        QTest::newRow("save the data after a change elsewhere") << kReceptiveFieldPage << "enter"
                                                                << "MenuSavePSTHdata" << 1;
        QTest::newRow("save the data as CSV after a change elsewhere")
            << kReceptiveFieldPage << "enter"
            << "MenuSavePSTHdataCSV" << 1;
        QTest::newRow("save the picture after a change elsewhere") << kStimulusPage << "enter"
                                                                   << "MenuSavePSTHimage" << 1;
        QTest::newRow("save the picture as SVG after a change elsewhere")
            << kStimulusPage << "enter"
            << "MenuSavePSTHimage" << 4;
        QTest::newRow("copy the picture after a change elsewhere") << kReceptiveFieldPage << "enter"
                                                                   << "MenuCopyPSTHImage" << 1;
    }
    void thePsthIsNeverStale() {
        QFETCH(int, page);
        QFETCH(QString, change);
        QFETCH(QString, command);
        QFETCH(int, entry);
        start();
        m_window->pageControl()->setCurrentIndex(page);
        if (change == "click") {
            m_window->OutputImageMouseUp(100, 100);
        } else {
            enter(ParameterId::DistanceToSoma, "30");
            QVERIFY(state().PSTHOutdated); // not shown: it waits for its page or its export
        }
        const Headless expected(state());
        if (page == kPsthPage) {
            QVERIFY(!state().PSTHOutdated);
            verifyInStep();
            verifyPsthIsTheHeadlessOne();
        }
        if (command.isEmpty()) return;
        m_dialogs->answers = {{temp("psth"), entry}}; // the entry gives the extension
        trigger(command.toLatin1().constData());
        QVERIFY(!state().PSTHOutdated);
        const ModelState& computed = *expected.state;
        if (command == "MenuCopyPSTHData") {
            QCOMPARE(QApplication::clipboard()->text(),
                     QString::fromStdString(psthText(computed, kPsthClipboardSeparator, '.')));
        } else if (command == "MenuSavePSTHdata") {
            QCOMPARE(readFile(temp("psth.txt")),
                     QByteArray::fromStdString(psthText(computed, kPsthFileSeparator, '.')));
        } else if (command == "MenuSavePSTHdataCSV") {
            QCOMPARE(readFile(temp("psth.csv")), QByteArray::fromStdString(psthCsv(computed)));
        } else if (entry == 4) {
            QVERIFY(QFileInfo::exists(temp("psth.svg")));
        } else {
            const QImage written = command == "MenuCopyPSTHImage"
                                       ? QApplication::clipboard()->image()
                                       : QImageReader(temp("psth.png")).read();
            const QImage& picture = expected.host.pictures().PSTHPicture;
            QVERIFY2(pictureDifference(rgb(written), rgb(picture)).isEmpty(),
                     qPrintable(pictureDifference(rgb(written), rgb(picture))));
        }
        verifyInStep();
        verifyPsthIsTheHeadlessOne();
    }

    // The run centres the stimulus and says so in the offset controls; afterwards the stimulus
    // and PSTH pages compute what the controls show.
    void theExperimentShowsTheOffsetsItSet() {
        QVERIFY(writeFile(settingsPath(), "[Stimulus]\nStimulusXOffset=40\nStimulusYOffset=0.5"));
        start();
        QCOMPARE(m_window->control(ParameterId::StimulusYOffset).edit()->text(),
                 QStringLiteral("0.5"));
        m_window->pageControl()->setCurrentIndex(kExperimentPage);
        m_window->findChild<QPushButton*>("CircularStimulusOfVariableRadiusExperimentButton")
            ->click();
        QCOMPARE(state().ExperimentRow, 106);
        for (const ParameterId id : {ParameterId::StimulusXOffset, ParameterId::StimulusYOffset}) {
            QCOMPARE(m_window->control(id).edit()->text(), QStringLiteral("0"));
            QCOMPARE(m_window->control(id).trackBar()->value(), 0);
        }
        QCOMPARE(state().StimulusXOffset, 0.0);
        QCOMPARE(state().StimulusYOffset, 0.0);
        verifyInStep();
        for (const int page : {kStimulusPage, kPsthPage}) {
            m_window->pageControl()->setCurrentIndex(page);
            verifyInStep();
        }
    }

    // A release on the experiment page moves nothing, even with a move armed on the stimulus
    // page, and leaves no stimulus preview on the experiment's curve.
    void aReleaseOnTheExperimentPageKeepsItsPicture() {
        start();
        m_window->pageControl()->setCurrentIndex(kStimulusPage);
        m_window->OutputImageMouseMove(250, 220, false); // arms a move at the stimulus centre
        m_window->pageControl()->setCurrentIndex(kExperimentPage);
        m_window->OutputImageMouseUp(100, 100);
        QCOMPARE(state().StimulusXOffset, 0.0);
        verifyInStep();
    }

    // Saving with a box that is not a number names the box by the caption the user sees.
    void saveNamesTheControlByItsCaption_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::newRow("stimulus size empty") << "RadiusOfStimulus"
                                             << ""
                                             << "Size of stimulus";
        QTest::newRow("lone separator in parameter #1") << "Parameter1"
                                                        << "."
                                                        << "Parameter #1";
        QTest::newRow("time scale") << "TimeScale"
                                    << ","
                                    << "Time scale";
    }
    void saveNamesTheControlByItsCaption() {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(QString, caption);
        start();
        m_window->control(findParameter(key.toStdString())->id).edit()->setText(text);
        m_dialogs->answers = {{temp("saved.txt"), 1}};
        trigger("menuSaveNeuronParameters");
        QCOMPARE(m_dialogs->messages.size(), 1);
        const QString message = m_dialogs->messages.first();
        QVERIFY2(message.contains("\"" + text + "\"") && message.contains("(" + caption + ")"),
                 qPrintable(message));
        QVERIFY2(!message.contains("Edit"), qPrintable(message));
        QVERIFY(!QFileInfo::exists(temp("saved.txt")));
    }

    // A receptive field without a radius (Parameter #1 26 at the default soma) draws a black
    // picture: its page says why, and says nothing once the field is back.
    void aFieldWithoutRadiusSaysWhy() {
        start();
        auto* note = m_window->findChild<QLabel*>("ReceptiveFieldNoteLabel");
        QVERIFY(note && note->isHidden());
        enter(ParameterId::Parameter1, "26");
        QCOMPARE(state().RadiusOfReceptiveField, 0.0);
        QVERIFY(!note->isHidden());
        QVERIFY2(note->text().contains("radius is 0") && note->text().contains("338 pixels") &&
                     note->text().contains("250 pixels"),
                 qPrintable(note->text()));
        enter(ParameterId::Parameter1, "11");
        QCOMPARE(state().RadiusOfReceptiveField, 106.0);
        QVERIFY(note->isHidden());
        verifyInStep();
    }

    // Ctrl+S with a value typed but not entered: the value goes in as Enter takes it before the
    // file is chosen, so that the file, the model and the pictures agree; a value Enter refuses is
    // refused with its message, and nothing is saved.
    void ctrlSTakesThePendingEntryFirst_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("held");     // what the model holds afterwards
        QTest::addColumn<QString>("message"); // part of the one message, or empty for none
        QTest::newRow("taken") << "Parameter1"
                               << "9" << 9.0 << "";
        QTest::newRow("refused by the model") << "Parameter1"
                                              << "0" << 11.0 << "must not be 0";
        QTest::newRow("beyond the range") << "DistanceToSoma"
                                          << "60" << 18.0 << "from 0 to 50";
        QTest::newRow("not a number") << "TimeScale"
                                      << "." << 0.3 << "is not a valid number (Time scale)";
    }
    void ctrlSTakesThePendingEntryFirst() {
        QFETCH(QString, key);
        QFETCH(QString, typed);
        QFETCH(double, held);
        QFETCH(QString, message);
        start();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        const ParameterInfo& info = *findParameter(key.toStdString());
        QLineEdit* edit = m_window->control(info.id).edit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), typed);
        m_dialogs->answers = {{temp("saved.txt"), 1}};
        QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(info.value(state()), held);
        if (message.isEmpty()) {
            QCOMPARE(m_dialogs->messages, QStringList());
            QVERIFY(readFile(temp("saved.txt")).contains((key + "=" + typed + "\n").toUtf8()));
        } else {
            QCOMPARE(m_dialogs->messages.size(), 1);
            QVERIFY2(m_dialogs->messages.first().contains(message),
                     qPrintable(m_dialogs->messages.first()));
            QVERIFY(!QFileInfo::exists(temp("saved.txt")));
        }
        verifyInStep();
    }

    // velmora-cli's experiment gives the window's table, for fields with and without a radius
    // and for ranges the window's sliders put in order or limit.
    void theCommandLineExperimentIsTheWindows_data() {
        QTest::addColumn<QStringList>("settings"); // section/key=value
        QTest::newRow("defaults") << QStringList{};
        QTest::newRow("field of radius 0")
            << QStringList{"ReceptiveField/Parameter1=26", "ReceptiveField/Parameter2=15"};
        QTest::newRow("reversed range")
            << QStringList{"CircularStimulusExperiment/"
                           "begin_PSTH_circular_stimulus_of_variable_radius_experiment=40",
                           "CircularStimulusExperiment/"
                           "end_PSTH_circular_stimulus_of_variable_radius_experiment=10"};
        QTest::newRow("end beyond the turn-off bin")
            << QStringList{"CircularStimulusExperiment/"
                           "end_PSTH_circular_stimulus_of_variable_radius_experiment=2000",
                           "PSTH/TimeScale=0.5"};
        QTest::newRow("small field, grating")
            << QStringList{"ReceptiveField/DistanceToSoma=40", "Stimulus/StimulusType=2",
                           "Stimulus/StimulusRotationAngle=30"};
    }
    void theCommandLineExperimentIsTheWindows() {
        QFETCH(QStringList, settings);
        QByteArray ini;
        std::vector<std::pair<std::string, std::string>> setOptions; // as velmora-cli's --set
        for (const QString& entry : settings) {
            const QString section = entry.section('/', 0, 0);
            const QString assignment = entry.section('/', 1);
            ini += "[" + section.toLatin1() + "]\n" + assignment.toLatin1() + "\n";
            setOptions.emplace_back(assignment.section('=', 0, 0).toStdString(),
                                    assignment.section('=', 1).toStdString());
        }
        QVERIFY(writeFile(settingsPath(), ini));
        start();
        m_window->findChild<QPushButton*>("CircularStimulusOfVariableRadiusExperimentButton")
            ->click();

        // velmora-cli's experiment command, through the headless service: the model as its run
        // leaves it is the window's, and its result holds the parameters the window holds after
        // its run, and the window's curve.
        Simulation simulation;
        const ExperimentResult result =
            simulation.experiment(service::parametersFrom({"", setOptions}));
        QVERIFY(result.outcome == ExperimentOutcome::Kind::Completed);
        const ModelState& model = simulation.state();
        QCOMPARE(model.ExperimentRow, state().ExperimentRow);
        QCOMPARE(model.begin_PSTH_circular_stimulus_of_variable_radius_experiment,
                 state().begin_PSTH_circular_stimulus_of_variable_radius_experiment);
        QCOMPARE(model.end_PSTH_circular_stimulus_of_variable_radius_experiment,
                 state().end_PSTH_circular_stimulus_of_variable_radius_experiment);
        for (int radius = 0; radius < model.ExperimentRow; ++radius)
            QCOMPARE(model.ExperimentValues[radius], state().ExperimentValues[radius]);
        const ParameterValues shown = parameterValues(state());
        for (const ParameterInfo& info : parameterTable())
            QVERIFY2(valueOf(result.parameters, info.id) == valueOf(shown, info.id),
                     info.key.data());
        QCOMPARE(int(result.averages.size()), state().ExperimentRow);
        QVERIFY(std::equal(result.averages.begin(), result.averages.end(),
                           state().ExperimentValues.begin()));
    }
};

VELMORA_APPLICATION_TEST_MAIN(WindowInStepTest)

#include "test_window_in_step.moc"
