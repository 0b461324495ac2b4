// Pictures drawn from results, as velmora-cli and the Python module draw them, are the pictures
// the stages draw on the model as the window's host does: every picture, in both palettes and
// both pixel access modes, drawn by a simulation that has computed other sets before. A drawn
// picture carries the parameter set its result was computed from.

#include "parameter_table.h"
#include "picture_chain.h"
#include "picture_difference.h"
#include "stages.h"
#include "support/picture_host.h"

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

// The picture as the stages draw it on a model of the set, with messages collected.
struct StageDrawing {
    std::unique_ptr<ModelState> state = std::make_unique<ModelState>();
    PictureHost host;
    std::optional<std::string> refusal;

    StageDrawing(const ParameterValues& values, ModelPicture which, PaletteChoice palette)
        : host(*state, palette) {
        host.setDecimalSeparator(',');
        applyParameterValues(*state, values);
        if (which == ModelPicture::Experiment) {
            const ExperimentOutcome outcome = runVariableRadiusExperiment(*state, host);
            refusal = service::experimentRefusal(outcome.kind, outcome.message);
        } else if (!Stages(*state, host).computeStageOf(which)) {
            refusal = std::string(kModelRefusal);
        }
    }
};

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
                    QTest::addRow("%s, %s, %s", pictureName, kSets[set].name,
                                  palette == PaletteChoice::Standard ? "standard" : "colour-blind")
                        << which << palette << set;
    }
    void resultsDrawTheStagesPictures() {
        QFETCH(ModelPicture, which);
        QFETCH(PaletteChoice, palette);
        QFETCH(int, set);
        const ParameterValues values = valuesWith(kSets[set].settings);
        const StageDrawing expected(values, which, palette);

        const service::DrawnPicture drawn =
            service::drawPicture(m_simulation, values, {which, palette, ',', {}});
        QVERIFY(drawn.refusal == expected.refusal);
        QVERIFY(drawn.messages == expected.host.messages);
        QVERIFY(drawn.parameters == parameterValues(*expected.state));
        if (drawn.refusal) return;
        QCOMPARE(pictureDifference(drawn.image(), expected.host.pictures().picture(which)),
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
