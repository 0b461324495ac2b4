// What the controls do to values, as a table: positions on and off the track bars' grid, the
// range an edit box takes, the value a moved track bar leaves, the field's radius in whole pixels
// and the averaged bins put in order and limited. Then the window started with such values and
// the run without a window agree, value for value and bin for bin.

#include "control_rules.h"
#include "main_window.h"
#include "number_format.h"
#include "parameter_set.h"
#include "settings_file.h"
#include "simulation.h"
#include "test_helpers.h"
#include "window_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <limits>
#include <memory>

using namespace velmora;
using velmora::testing::ScriptedDialogs;
using velmora::testing::writeFile;

namespace {

// The lookup result is dereferenced unchecked, so each key used in the rows below has to be one
// that findParameter knows.
const ParameterInfo& infoOf(const QString& key) {
    return *findParameter(key.toStdString());
}

// These two strings serve both as lookup keys for infoOf and as entry names in the settings text
// written for the last test, so a renamed key has to change in both uses at once.
constexpr const char* kBeginKey = "begin_PSTH_circular_stimulus_of_variable_radius_experiment";
constexpr const char* kEndKey = "end_PSTH_circular_stimulus_of_variable_radius_experiment";

// The values a window's start leaves: sanitised, then every track bar moved from where it stood
// at creation. The averaged bins wait for the run, which puts them in order; the field's radius
// is computed by the chain.
ParameterValues valuesAfterTheStart(ModelState& state) {
    // Cleaning comes first because the moves below start from the value held in the state and
    // write their result back into it.
    sanitiseParameters(state);
    for (const ParameterInfo& info : parameterTable()) {
        if (info.trackBarName.empty() || isComputedByTheChain(info.id) ||
            info.id == ParameterId::BeginBin || info.id == ParameterId::EndBin)
            continue;
        const double value = info.value(state);
        // The outcome depends on where the bar stood at creation. With a bar at 0, a value of 18.7
        // moves it to 18 and leaves 18.0, while 0.5 floors to position 0, the bar stays and 0.5
        // survives.
        info.setValue(state, valueAfterTrackBarMove(info, initialTrackBarPosition(info), value,
                                                    initialTrackBarRange(info), value));
    }
    return parameterValues(state);
}

// Compares the stored bytes, which is stricter than QCOMPARE on doubles: that one allows a small
// relative difference. Here 0.0 and -0.0 differ, and a NaN equals another with the same bits.
bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

// Qt Test runs each slot once per row of the slot with the same name plus _data. The names and
// types in QFETCH have to match the columns added there, and the values of a row are streamed in
// column order.
class ControlRulesTest : public QObject {
    Q_OBJECT

  private slots:
    void positionFlooredAndLimited_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("position");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("on the grid") << "DistanceToSoma" << 18.0 << 0 << 50 << 18;
        QTest::newRow("off the grid, floored") << "DistanceToSoma" << 18.7 << 0 << 50 << 18;
        // Flooring -0.5 gives -1; a plain cast to int would cut towards zero and give 0.
        QTest::newRow("negative fraction floors down")
            << "StimulusXOffset" << -0.5 << -250 << 250 << -1;
        // 0.3 * 1000 rounds to exactly 300 in double, so flooring the product gives 300. Flooring
        // before multiplying would give 0, which the range would lift to 1.
        QTest::newRow("factor 1000 takes the product first")
            << "TimeScale" << 0.3 << 1 << 1000 << 300;
        // 0.0505 * 1000 is about 50.5, which floors to 50.
        QTest::newRow("factor 1000, off the grid")
            << "ExponentialDecay" << 0.0505 << 0 << 1000 << 50;
        QTest::newRow("below the range") << "StimulusXOffset" << -400.0 << -250 << 250 << -250;
        QTest::newRow("zero below a range from 1") << "TimeScale" << 0.0 << 1 << 1000 << 1;
        // A NaN can't be floored into an int, so it needs a defined outcome: position 0, here also
        // the lower end of the range.
        QTest::newRow("not a number") << "DistanceToSoma" << nan << 0 << 50 << 0;
        QTest::newRow("bin beyond the turn-off bin") << kEndKey << 2000.0 << 0 << 66 << 66;
        // With a maximum of -3 below the minimum of 0, the position comes out as 0, neither the
        // value 5 nor the maximum -3.
        QTest::newRow("range set the wrong way round") << kBeginKey << 5.0 << 0 << -3 << 0;
    }
    void positionFlooredAndLimited() {
        QFETCH(QString, key);
        QFETCH(double, value);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, position);
        QCOMPARE(trackBarPosition(infoOf(key), value, trackBarRange(minimum, maximum)), position);
    }

    // The edit box takes what the track bar's ends stand for, and nothing beyond.
    void editBoxTakesTheTrackBarsRange_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("taken");
        // Both ends belong to the range. At a factor of 1000 the bar's 1 to 1000 stand for 0.001
        // to 1.0, so 0.0009 and 1.0001 fall just outside.
        QTest::newRow("smallest time scale") << "TimeScale" << 0.001 << true;
        QTest::newRow("below the smallest time scale") << "TimeScale" << 0.0009 << false;
        QTest::newRow("largest time scale") << "TimeScale" << 1.0 << true;
        QTest::newRow("above the largest time scale") << "TimeScale" << 1.0001 << false;
        // A value between two positions is accepted even though the bar can only stand at 49 or
        // 50.
        QTest::newRow("fraction inside") << "DistanceToSoma" << 49.5 << true;
        QTest::newRow("negative where the range has none") << "DistanceToSoma" << -0.1 << false;
        QTest::newRow("negative offset") << "StimulusYOffset" << -250.0 << true;
    }
    void editBoxTakesTheTrackBarsRange() {
        QFETCH(QString, key);
        QFETCH(double, value);
        QFETCH(bool, taken);
        const ParameterInfo& info = infoOf(key);
        QCOMPARE(withinTrackBarRange(info, value, initialTrackBarRange(info)), taken);
    }

    // A moved track bar leaves its position's value; one that stays leaves the value as it was.
    void movedTrackBarLeavesItsPosition_data() {
        // The column from is the position the bar stands at beforehand, wanted the value asked
        // for, and left the value that remains afterwards.
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("from");
        QTest::addColumn<double>("wanted");
        QTest::addColumn<double>("left");
        QTest::newRow("fraction dropped") << "DistanceToSoma" << 0 << 18.7 << 18.0;
        QTest::newRow("fraction kept where the bar stands") << "StimulusYOffset" << 0 << 0.5 << 0.5;
        // The bar goes from 1 to 300, and 300 scaled back by 1000 is 0.3 again, so nothing is lost
        // on the grid.
        QTest::newRow("factor 1000 gives the value back") << "TimeScale" << 1 << 0.3 << 0.3;
        QTest::newRow("limited to the range") << "StimulusXOffset" << 0 << -400.0 << -250.0;
        // This row and the next ask for the same 36.5 and differ only in the starting position.
        // From 0 the bar moves to 36 and the fraction goes; from 36 it has no move to make and
        // 36.5 stays.
        QTest::newRow("fractional stimulus radius") << "RadiusOfStimulus" << 0 << 36.5 << 36.0;
        QTest::newRow("fractional radius where the bar stands")
            << "RadiusOfStimulus" << 36 << 36.5 << 36.5;
    }
    void movedTrackBarLeavesItsPosition() {
        QFETCH(QString, key);
        QFETCH(int, from);
        QFETCH(double, wanted);
        QFETCH(double, left);
        const ParameterInfo& info = infoOf(key);
        QCOMPARE(valueAfterTrackBarMove(info, from, wanted, initialTrackBarRange(info), wanted),
                 left);
    }

    void fieldRadiusInWholePixels_data() {
        QTest::addColumn<double>("radius");
        QTest::addColumn<int>("maximum");
        QTest::newRow("whole") << 106.0 << 106;
        QTest::newRow("fraction") << 12.7 << 12;
        QTest::newRow("no field") << 0.0 << 0;
        // A negative radius gives the range 0 to 0, so the maximum does not drop below the
        // minimum.
        QTest::newRow("negative") << -3.0 << 0;
    }
    void fieldRadiusInWholePixels() {
        QFETCH(double, radius);
        QFETCH(int, maximum);
        QCOMPARE(receptiveFieldRadiusRange(radius), trackBarRange(0, maximum));
    }

    void averagedBinsForARun_data() {
        QTest::addColumn<int>("begin");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("turnOff");
        QTest::addColumn<int>("runBegin");
        QTest::addColumn<int>("runEnd");
        QTest::newRow("in order") << 0 << 30 << 100 << 0 << 30;
        QTest::newRow("reversed") << 40 << 10 << 100 << 10 << 40;
        QTest::newRow("end beyond the turn-off bin") << 0 << 2000 << 66 << 0 << 66;
        // Both bins are cut to 100, so the pair ends up equal and its order no longer matters.
        QTest::newRow("both beyond, reversed") << 300 << 150 << 100 << 100 << 100;
        // A bar left at 0 does not move, so the bin keeps its value (the average starts at 0).
        QTest::newRow("negative begin") << -5 << 30 << 100 << -5 << 30;
        // Unlike the negative begin above, a negative end does not survive: the pair 10 and -3
        // comes out as 0 and 10.
        QTest::newRow("negative end, swapped") << 10 << -3 << 100 << 0 << 10;
        // A turn-off bin of 0 does not squeeze the pair to 0 and 0; 5 and 10 pass through
        // unchanged.
        QTest::newRow("no bin before the turn-off") << 5 << 10 << 0 << 5 << 10;
    }
    void averagedBinsForARun() {
        QFETCH(int, begin);
        QFETCH(int, end);
        QFETCH(int, turnOff);
        QFETCH(int, runBegin);
        QFETCH(int, runEnd);
        // The parentheses around BinPair keep the comma inside its braces from splitting the
        // macro's arguments.
        QCOMPARE(averagedBinsForRun({begin, end}, turnOff), (BinPair{runBegin, runEnd}));
    }

    // A refused entry goes back to the value last applied; a value beyond the range is computed
    // with but never gone back to.
    void appliedValueIsTheOneToGoBackTo() {
        const ParameterInfo& info = parameterInfo(ParameterId::DistanceToSoma);
        const TrackBarRange range = initialTrackBarRange(info);
        AppliedValue applied;
        QCOMPARE(applied.value(), 0.0);
        applied.applyWithinRange(info, 18.5, range);
        QCOMPARE(applied.value(), 18.5);
        // 80 lies above the range's end of 50, so value() stays at 18.5, while heldUnapplied tells
        // that 80 is the value held without having been applied.
        applied.applyWithinRange(info, 80, range);
        QCOMPARE(applied.value(), 18.5);
        QVERIFY(applied.heldUnapplied(80));
        QVERIFY(!applied.heldUnapplied(18.5));
    }

    // The window started with such values, then its experiment button, against the run without a
    // window from the same settings.
    void windowAndRunWithoutWindowAgree_data() {
        QTest::addColumn<QByteArray>("settings");
        // A QByteArray on the left makes the chained + below join bytes; two plain character
        // pointers could not be added.
        const QByteArray range = "[CircularStimulusExperiment]\n";
        QTest::newRow("defaults") << QByteArray();
        QTest::newRow("reversed range") << range + kBeginKey + "=40\n" + kEndKey + "=10\n";
        QTest::newRow("range beyond the turn-off bin")
            << range + kEndKey + "=2000\n[PSTH]\nTimeScale=0.5\n";
        QTest::newRow("negative begin") << range + kBeginKey + "=-5\n";
        QTest::newRow("negative end") << range + kBeginKey + "=10\n" + kEndKey + "=-3\n";
        // The explicit QByteArray is needed because a bare literal streamed into a row is stored
        // as a QString, which would not match the column's type.
        QTest::newRow("fractional stimulus radius")
            << QByteArray("[Stimulus]\nRadiusOfStimulus=36.5\n");
        QTest::newRow("off the grid")
            << QByteArray("[ReceptiveField]\nDistanceToSoma=18.7\nExponentialDecay=0.0505\n");
        QTest::newRow("on the grid")
            << QByteArray("[ReceptiveField]\nDistanceToSoma=20\n[PSTH]\nTimeScale=0.25\n");
        QTest::newRow("fraction where the bar stands")
            << QByteArray("[Stimulus]\nStimulusYOffset=0.5\nStimulusXOffset=-400\n");
    }
    void windowAndRunWithoutWindowAgree() {
        QFETCH(QByteArray, settings);
        QTemporaryDir home;
        // The variable has to be set and the file written before either reader starts, since
        // ReadSettings below and the window are both meant to pick up this row's settings. The
        // directory is declared before the window, so it is removed only after the window is
        // destroyed.
        qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
        QVERIFY(writeFile(home.filePath("Quillary/Velmora/neuron.ini"), settings));
        ModelState read(StateArrays::Omitted);
        ReadSettings(read, '.');
        const ParameterValues started = valuesAfterTheStart(read);

        VelmoraMainForm window(std::make_unique<ScriptedDialogs>());
        // The timer's handler is called directly, so the test does not wait for an event loop to
        // fire it.
        window.Timer1Timer();
        // This is a reference to the window's own state, not a copy, so reads after the button
        // click see what the experiment left there.
        const ModelState& state = window.state();
        for (const ParameterInfo& info : parameterTable()) {
            // Skips the same computed values and averaged bins as valuesAfterTheStart, which
            // leaves them unmoved; they are compared after the run instead.
            if (info.editName.empty() || isComputedByTheChain(info.id) ||
                info.id == ParameterId::BeginBin || info.id == ParameterId::EndBin)
                continue;
            QVERIFY2(sameBits(info.value(state), valueOf(started, info.id)), info.key.data());
            QCOMPARE(window.control(info.id).edit()->text(),
                     QString::fromStdString(formatNumber(valueOf(started, info.id), '.')));
        }
        // The expected pair is worked out before the click, from the bins as read from the
        // settings and the turn-off bin the window has computed by then.
        const BinPair bins =
            averagedBinsForRun({static_cast<int>(valueOf(started, ParameterId::BeginBin)),
                                static_cast<int>(valueOf(started, ParameterId::EndBin))},
                               state.turn_off_signal_PSTH_response);

        // click() calls the connected slot directly, so the edit boxes can be read on the next
        // line.
        window.findChild<QPushButton*>("CircularStimulusOfVariableRadiusExperimentButton")->click();
        QCOMPARE(window.control(ParameterId::BeginBin).edit()->text(), QString::number(bins.begin));
        QCOMPARE(window.control(ParameterId::EndBin).edit()->text(), QString::number(bins.end));

        // The run gets the starting values with the bins still as read, so it has to order and
        // limit them itself to arrive at the same pair.
        const ExperimentResult run = Simulation().experiment(started);
        QCOMPARE(valueOf(run.parameters, ParameterId::BeginBin), double(bins.begin));
        QCOMPARE(valueOf(run.parameters, ParameterId::EndBin), double(bins.end));
        const ParameterValues shown = parameterValues(state);
        // No parameter is skipped this time: computed values and bins have to match bit for bit as
        // well.
        for (const ParameterInfo& info : parameterTable())
            QVERIFY2(sameBits(valueOf(run.parameters, info.id), valueOf(shown, info.id)),
                     info.key.data());
        // A failed QCOMPARE returns from the slot, so the loop below indexes the window's values
        // only when both sides have the same number of rows.
        QCOMPARE(int(run.averages.size()), state.ExperimentRow);
        for (std::size_t radius = 0; radius < run.averages.size(); ++radius)
            QVERIFY2(sameBits(run.averages[radius], state.ExperimentValues[radius]),
                     qPrintable(QString::number(radius)));
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it, or its meta-object code would be missing at link time.
VELMORA_APPLICATION_TEST_MAIN(ControlRulesTest)

#include "test_control_rules.moc"
