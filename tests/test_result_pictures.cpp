// Pictures drawn from results, as velmora-cli and the Python module draw them, are the pictures
// the stages draw on the model as the window's host does: every picture in both palettes (the
// plots painted anew for a vector file too, the experiment with a kept run behind it), through
// either pixel access mode, drawn by a simulation that has computed other sets before. A drawn
// picture carries the parameter set its result was computed from.

#include "parameter_table.h"
#include "picture_chain.h"
#include "picture_difference.h"
#include "stages.h"
#include "support/picture_host.h"

#include <QPainter>
#include <QtTest>

#include <memory>

using namespace velmora;

Q_DECLARE_METATYPE(velmora::ModelPicture)
Q_DECLARE_METATYPE(velmora::PaletteChoice)

namespace {

using Settings = std::vector<std::pair<ParameterId, double>>;

ParameterValues valuesWith(const Settings& settings) {
    ParameterValues values = parameterValues(ModelState(StateArrays::Omitted));
    for (const auto& [id, value] : settings)
        valueOf(values, id) = value;
    return values;
}

// A run kept for comparison, drawn behind an experiment's curve, with one parameter of its own.
std::vector<ExperimentRun> keptRuns(ModelPicture which) {
    if (which != ModelPicture::Experiment) return {};
    ParameterValues kept = valuesWith({});
    valueOf(kept, ParameterId::DistanceToSoma) = 30;
    return {{{0, 12.5, 40, 35, 20}, 60, curveParameters(kept)}};
}

// The picture as the stages draw it on a model of the set, with messages collected.
struct StageDrawing {
    std::unique_ptr<ModelState> state = std::make_unique<ModelState>();
    PictureHost host;
    std::optional<std::string> refusal;

    StageDrawing(const ParameterValues& values, ModelPicture which, PaletteChoice palette)
        : host(*state, palette) {
        host.setDecimalSeparator(',');
        host.setKeptRuns(keptRuns(which));
        applyParameterValues(*state, values);
        if (which == ModelPicture::Experiment) {
            const ExperimentOutcome outcome = runVariableRadiusExperiment(*state, host);
            refusal = service::experimentRefusal(outcome.kind, outcome.message);
        } else if (!Stages(*state, host).computeStageOf(which)) {
            refusal = std::string(kModelRefusal);
        }
    }
};

// A plot painted anew, as on an SVG or PDF page; a null image for the field pictures.
template <typename Paint> QImage painted(Paint paint) {
    QImage image(500, 500, QImage::Format_RGB888);
    image.fill(Qt::black);
    bool plot = false;
    {
        QPainter painter(&image);
        plot = paint(painter);
    }
    return plot ? image : QImage();
}

struct NamedSettings {
    const char* name;
    Settings settings;
};
const NamedSettings kSets[] = {
    {"defaults", {}},
    {"off-centre grating",
     {{ParameterId::StimulusType, 2},
      {ParameterId::StimulusXOffset, 30},
      {ParameterId::StimulusYOffset, -12},
      {ParameterId::RadiusOfStimulus, 40},
      {ParameterId::DistanceToSoma, 25.5}}},
    {"canvas, slow time, inverted",
     {{ParameterId::LinuxGraphicsEngine, 2},
      {ParameterId::TimeScale, 0.7},
      {ParameterId::InvertedStimulus, 1}}},
    {"reversed bins", {{ParameterId::BeginBin, 90}, {ParameterId::EndBin, 20}}},
    {"no bins to average", {{ParameterId::BeginBin, 40}, {ParameterId::EndBin, 40}}},
    {"refused", {{ParameterId::Parameter1, 0}}},
};
const Settings& kOffCentreGrating = kSets[1].settings;

} // namespace

class ResultPicturesTest : public QObject {
    Q_OBJECT

    // One simulation for every row: what it computed before must not show in a picture.
    Simulation m_simulation;

  private slots:
    void resultsDrawTheStagesPictures_data() {
        QTest::addColumn<ModelPicture>("which");
        QTest::addColumn<PaletteChoice>("palette");
        QTest::addColumn<int>("set"); // in kSets
        const std::pair<const char*, ModelPicture> pictures[] = {
            {"receptive-field", ModelPicture::ReceptiveField},
            {"stimulus", ModelPicture::Stimulus},
            {"psth", ModelPicture::PSTH},
            {"experiment", ModelPicture::Experiment}};
        for (const auto& [pictureName, which] : pictures)
            for (int set = 0; set < int(std::size(kSets)); ++set)
                for (const PaletteChoice palette :
                     {PaletteChoice::Standard, PaletteChoice::ColourBlindSafe})
                    // The experiment's curve has no palette colours.
                    if (which != ModelPicture::Experiment || palette == PaletteChoice::Standard)
                        QTest::addRow("%s, %s, %s", pictureName, kSets[set].name,
                                      palette == PaletteChoice::Standard ? "standard"
                                                                         : "colour-blind")
                            << which << palette << set;
    }
    void resultsDrawTheStagesPictures() {
        QFETCH(ModelPicture, which);
        QFETCH(PaletteChoice, palette);
        QFETCH(int, set);
        const ParameterValues values = valuesWith(kSets[set].settings);
        const StageDrawing expected(values, which, palette);

        const service::DrawnPicture drawn =
            service::drawPicture(m_simulation, values, {which, palette, ',', keptRuns(which)});
        QVERIFY(drawn.refusal == expected.refusal);
        QVERIFY(drawn.messages == expected.host.messages);
        QVERIFY(drawn.parameters == parameterValues(*expected.state));
        if (drawn.refusal) return;
        QCOMPARE(pictureDifference(drawn.image(), expected.host.pictures().picture(which)),
                 QString());
        const QImage plot = painted([&](QPainter& painter) { return drawn.paintPlot(painter); });
        QCOMPARE(plot.isNull(), which != ModelPicture::PSTH && which != ModelPicture::Experiment);
        if (!plot.isNull())
            QCOMPARE(pictureDifference(plot, painted([&](QPainter& painter) {
                                           return expected.host.paintPlot(which, painter);
                                       })),
                     QString());
    }

    // The parameters a picture carries compute it again: drawn from them, it is the same picture.
    void aPicturesParametersDrawItAgain() {
        for (const ModelPicture which : {ModelPicture::Stimulus, ModelPicture::Experiment}) {
            const service::DrawnPicture first = service::drawPicture(
                m_simulation, valuesWith(kOffCentreGrating), {which, {}, '.', {}});
            const service::DrawnPicture again =
                service::drawPicture(m_simulation, first.parameters, {which, {}, '.', {}});
            QVERIFY(again.parameters == first.parameters);
            QCOMPARE(pictureDifference(again.image(), first.image()), QString());
        }
    }
};

QTEST_MAIN(ResultPicturesTest)
#include "test_result_pictures.moc"
