// The four reset commands and the stimulus choice handlers, on a stand-in window.

#include "control_fixture.h"
#include "reset_commands.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::testing;

namespace {

// Gives one answer for the label, the edit and the track bar together. isHidden() reports a
// widget's own hidden flag, so the count also holds while the window itself is not on screen,
// where isVisible() would be false for all three. The names must match the window's object names,
// as the result of findChild is used unchecked.
bool rotationShown(ControlFixture& f) {
    const QStringList names = {"RotationOfStimulusEdit_Label", "RotationOfStimulusEdit",
                               "RotationOfStimulusTrackBar"};
    int shown = 0;
    for (const QString& name : names)
        if (!f.window.findChild<QWidget*>(name)->isHidden()) ++shown;
    // One or two shown controls put a warning in the log and then return false, the same answer as
    // none.
    if (shown != 0 && shown != 3) qWarning("the rotation controls disagree");
    return shown == 3;
}

} // namespace

// Qt Test runs the private slots in the order declared, and experimentReset once for each row of
// experimentReset_data. Each test builds its own ControlFixture, so no test depends on what an
// earlier one left.
class ResetTest : public QObject {
    Q_OBJECT

  private slots:
    void psthReset();
    void neuronReset();
    void stimulusResetFromAnInvertedGrating();
    void stimulusResetAtTheDefaults();
    void experimentReset_data();
    void experimentReset();
    void stimulusChoiceHandlers();
};

void ResetTest::psthReset() {
    ControlFixture f;
    f.put("TimeScale", 0.5);
    f.put("SpontaneousActivity", 70);

    ResetPSTHButtonClick(f.state, f.host, *f.controls);

    QCOMPARE(f.state.TimeScale, 0.3); // exactly, after its change handling
    QCOMPARE(f.edit("TimeScale")->text(), QStringLiteral("0.3"));
    // This track bar counts thousandths, so 0.3 stands at 300, while the spontaneous activity's
    // bar counts whole units.
    QCOMPARE(f.trackBar("TimeScale")->value(), 300);
    QCOMPARE(f.state.SpontaneousActivity, 30.0);
    QCOMPARE(f.trackBar("SpontaneousActivity")->value(), 30);
    // The whole list is compared: two values go back but the PSTH stage runs once, so a stage run
    // per value would fail here.
    QCOMPARE(f.host.stages, std::vector<StageId>{StageId::Psth});
}

void ResetTest::neuronReset() {
    ControlFixture f;
    f.put("ExponentialDecay", 0.2);
    f.put("DistanceToSoma", 40);
    f.put("Parameter1", 3);
    f.put("Parameter2", 7);
    // 80 is no default to be copied back: the 106 expected below is the radius that belongs to
    // distance 18 and parameters 11 and 13.
    f.put("RadiusOfReceptiveField", 80);

    ResetNeuronButtonClick(f.state, f.host, *f.controls);

    QCOMPARE(f.trackBar("ExponentialDecay")->value(), 50);
    QCOMPARE(f.trackBar("DistanceToSoma")->value(), 18);
    QCOMPARE(f.trackBar("Parameter1")->value(), 11);
    QCOMPARE(f.trackBar("Parameter2")->value(), 13);
    // The window's receptive-field radius track bar ends at the radius found last (106 here).
    QCOMPARE(f.trackBar("RadiusOfReceptiveField")->value(), 106);
    QCOMPARE(f.state.ExponentialDecay, 0.05);
    QCOMPARE(f.state.RadiusOfReceptiveField, 106.0);
    // The receptive-field stage reads these three boxes.
    QCOMPARE(f.edit("DistanceToSoma")->text(), QStringLiteral("18"));
    QCOMPARE(f.edit("Parameter1")->text(), QStringLiteral("11"));
    QCOMPARE(f.edit("Parameter2")->text(), QStringLiteral("13"));
    QCOMPARE(f.edit("ExponentialDecay")->text(), QStringLiteral("0.05"));
    QCOMPARE(f.host.stages, std::vector<StageId>{StageId::Psth});
}

void ResetTest::stimulusResetFromAnInvertedGrating() {
    ControlFixture f;
    f.host.checkStimulusTypeButton(2);
    f.host.setInvertedCheckBox(true);
    f.put("StimulusRotationAngle", 30);
    f.put("RadiusOfStimulus", 50);
    f.put("StimulusXOffset", -20);
    f.put("StimulusYOffset", 0);
    // Confirms that the setup reached the model and the window, so a reset that does nothing
    // cannot pass.
    QCOMPARE(f.state.StimulusType, 2);
    QCOMPARE(f.state.InvertedStimulus, 1);
    QVERIFY(rotationShown(f));

    ResetStimulusButtonClick(f.state, f.host, *f.controls);

    QCOMPARE(f.host.checkedType, 1);
    QVERIFY(!f.host.invertedBox);
    QVERIFY(!rotationShown(f));
    // Once for the radio button, once for the check box, then the PSTH stage (which runs the
    // stimulus stage again inside).
    QCOMPARE(f.host.stages,
             (std::vector<StageId>{StageId::Stimulus, StageId::Stimulus, StageId::Psth}));
    QCOMPARE(f.state.StimulusType, 1);
    QCOMPARE(f.state.InvertedStimulus, 0);
    // X and Y are back in the state before the radius track bar moves: the first preview below
    // already shows 0 and 30, not the -20 and 0 set above.
    QCOMPARE(f.state.RadiusOfStimulus, 36.0);
    QCOMPARE(f.state.StimulusXOffset, 0.0);
    QCOMPARE(f.state.StimulusYOffset, 30.0);
    QCOMPARE(f.state.StimulusRotationAngle, 0.0);
    // The angle is held in degrees and in radians. Putting back the degrees alone would leave
    // about 0.524 here, from the 30 set above.
    QCOMPARE(f.state.StimulusRotationRadians, 0.0);
    QCOMPARE(f.trackBar("StimulusRotationAngle")->value(), 0);
    QCOMPARE(f.edit("StimulusRotationAngle")->text(), QStringLiteral("0"));
    QCOMPARE(f.edit("StimulusXOffset")->text(), QStringLiteral("0"));
    // Each track bar that moved drew the preview, in the order radius, X, Y.
    QCOMPARE(f.host.previews, (std::vector<Preview>{{0, 30, 36}, {0, 30, 36}, {0, 30, 36}}));
}

// With every control at its default nothing moves, so no choice handler runs and no preview is
// drawn, yet the PSTH stage still runs once.
void ResetTest::stimulusResetAtTheDefaults() {
    ControlFixture f;
    ResetStimulusButtonClick(f.state, f.host, *f.controls);
    QCOMPARE(f.host.choiceHandlerRuns, 0);
    QVERIFY(f.host.previews.empty());
    QCOMPARE(f.host.stages, std::vector<StageId>{StageId::Psth});
}

void ResetTest::experimentReset_data() {
    QTest::addColumn<int>("turnOff");
    QTest::addColumn<int>("beginBefore");
    QTest::addColumn<int>("endBefore");
    // The bin is the model's value and the position is the track bar's; they differ where the
    // turn-off bin lies below the default end of 30.
    QTest::addColumn<int>("endBin");
    QTest::addColumn<int>("endPosition");
    QTest::addColumn<QString>("endText");
    // One marker drawing for each track bar that moves: 2 when both do, 1 when the end track bar
    // stays where it is.
    QTest::addColumn<int>("markers");

    QTest::newRow("turn-off 195") << 195 << 40 << 120 << 30 << 30 << "30" << 2;
    // The end track bar cannot reach 30 and does not move: the bin keeps 30 while it shows 20.
    QTest::newRow("turn-off 20, end track bar at 20") << 20 << 10 << 20 << 30 << 20 << "30" << 1;
    // From 15 it moves to 20, and its change handling sets the bin to 20.
    QTest::newRow("turn-off 20, end track bar at 15") << 20 << 10 << 15 << 20 << 20 << "20" << 2;
}

void ResetTest::experimentReset() {
    QFETCH(int, turnOff);
    QFETCH(int, beginBefore);
    QFETCH(int, endBefore);
    QFETCH(int, endBin);
    QFETCH(int, endPosition);
    QFETCH(QString, endText);
    QFETCH(int, markers);

    ControlFixture f;
    f.put(kBegin, beginBefore);
    f.put(kEnd, endBefore);
    // A plain field, so assigning it moves no control; the reset has to carry it to the maximum of
    // both track bars.
    f.state.turn_off_signal_PSTH_response = turnOff;

    ResetCircularExperimentButtonClick(f.state, f.host, *f.controls);

    QCOMPARE(f.trackBar(kBegin)->maximum(), turnOff);
    QCOMPARE(f.trackBar(kEnd)->maximum(), turnOff);
    QCOMPARE(f.trackBar(kBegin)->minimum(), 0);
    QCOMPARE(f.state.begin_PSTH_circular_stimulus_of_variable_radius_experiment, 0);
    QCOMPARE(f.trackBar(kBegin)->value(), 0);
    QCOMPARE(f.edit(kBegin)->text(), QStringLiteral("0"));
    QCOMPARE(f.state.end_PSTH_circular_stimulus_of_variable_radius_experiment, endBin);
    QCOMPARE(f.trackBar(kEnd)->value(), endPosition);
    QCOMPARE(f.edit(kEnd)->text(), endText);
    // Must come before back(): a failed QCOMPARE leaves the function, and each row expects at
    // least one marker, so the list is not empty below.
    QCOMPARE(int(f.host.binLines.size()), markers);
    QCOMPARE(f.host.binLines.back(), std::make_pair(0, endBin));
    // Resetting the bins runs no stage, unlike the other three resets.
    QVERIFY(f.host.stages.empty());
}

void ResetTest::stimulusChoiceHandlers() {
    ControlFixture f;
    // The grating comes first because the circle is the default, so both calls change the type and
    // the rotation controls.
    GratingStimulusRadioButtonClick(f.state, f.host, &f.window);
    QCOMPARE(f.state.StimulusType, 2);
    QVERIFY(rotationShown(f));
    CircularStimulusRadioButtonClick(f.state, f.host, &f.window);
    QCOMPARE(f.state.StimulusType, 1);
    QVERIFY(!rotationShown(f));
    InvertedStimulusCheckBoxClick(f.state, f.host, true);
    QCOMPARE(f.state.InvertedStimulus, 1);
    InvertedStimulusCheckBoxClick(f.state, f.host, false);
    QCOMPARE(f.state.InvertedStimulus, 0);
    // Four handler calls, one stimulus stage each; clearing the check box counts as much as
    // setting it.
    QCOMPARE(f.host.stages, std::vector<StageId>(4, StageId::Stimulus));
}

// The fixture holds widgets, which need the QApplication this macro creates.
QTEST_MAIN(ResetTest)
#include "test_resets.moc"
