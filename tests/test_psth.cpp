// The PSTH: the running-sum bins against the plain double loop, the default neuron's figures, the
// delay order, coverage and the time axis edge cases.

#include "computations.h"
#include "headless_host.h"
#include "plain_psth.h"
#include "stages.h"
#include "test_helpers.h"

#include <QtTest>

#include <cstring>
#include <memory>
#include <numeric>

using namespace velmora;

// Runs the PSTH stage on a model without a window and checks the bins and the delay order it
// leaves behind. Each check describes a neuron and stimulus by a parameter set whose defaults are
// the default neuron, so that a designated initializer names just what differs. computed() copies
// the set into a new model state, presses the calculate button's handler and hands back state,
// host and stages together; the checks then read the bins, the delays and the host's messages.
// Nothing is shared between checks, so they can run in any order.
struct ParameterSet {
    double distance = 18, parameter1 = 11, parameter2 = 13, decay = 0.05;
    int type = 1;
    double radius = 36, xOffset = 0, yOffset = 30, angle = 0;
    int inverted = 0;
    double timeScale = 0.3, spontaneous = 30;
};
// Specializes a Qt template, so it has to stand at global scope; addColumn and QFETCH carry the
// set through the data tables as this metatype.
Q_DECLARE_METATYPE(ParameterSet)

namespace {

// The member order matters: host and stages are built from *state, so state must be initialized
// first, and it is then destroyed last.
struct Run {
    std::unique_ptr<ModelState> state = std::make_unique<ModelState>();
    HeadlessHost host{*state};
    Stages stages{*state, host};
};

std::unique_ptr<Run> computed(const ParameterSet& p) {
    auto run = std::make_unique<Run>();
    ModelState& s = *run->state;
    s.DistanceToSoma = p.distance;
    s.Parameter1 = p.parameter1;
    s.Parameter2 = p.parameter2;
    s.ExponentialDecay = p.decay;
    s.StimulusType = p.type;
    s.RadiusOfStimulus = p.radius;
    s.StimulusXOffset = p.xOffset;
    s.StimulusYOffset = p.yOffset;
    s.StimulusRotationRadians = p.angle * M_PI / 180;
    s.InvertedStimulus = p.inverted;
    s.TimeScale = p.timeScale;
    s.SpontaneousActivity = p.spontaneous;
    run->stages.CalculatePeriStimulusTimeHistogramButtonClick();
    return run;
}

} // namespace

class PsthTest : public QObject {
    Q_OBJECT
  private slots:
    void identicalToThePlainLoop_data() {
        QTest::addColumn<ParameterSet>("parameters");
        QTest::newRow("defaults") << ParameterSet{};
        QTest::newRow("soma in the plane") << ParameterSet{.distance = 0};
        QTest::newRow("deep soma") << ParameterSet{.distance = 50};
        QTest::newRow("grating at 30 degrees")
            << ParameterSet{.type = 2, .radius = 10, .angle = 30};
        QTest::newRow("inverted disc") << ParameterSet{.inverted = 1};
        // Bin 1023 lies at 1.023 here, before the default neuron's first delay of 18/11 = 1.636,
        // so this row covers a time axis that ends before the response.
        QTest::newRow("tiny time scale") << ParameterSet{.timeScale = 0.001};
        QTest::newRow("coarse time scale") << ParameterSet{.timeScale = 1};
        QTest::newRow("off-centre disc")
            << ParameterSet{.radius = 20, .xOffset = -60.5, .yOffset = -7};
    }
    void identicalToThePlainLoop() {
        QFETCH(ParameterSet, parameters);
        auto run = computed(parameters);
        const std::vector<double> expected = plain::bins(*run->state);
        // Identical to the last bit, not merely close.
        QVERIFY(std::memcmp(expected.data(), run->state->PSTHValues.data(),
                            expected.size() * sizeof(double)) == 0);
    }

    // The general sort finds the same delay order as the order by distance.
    void sameOrderAsTheGeneralSort() {
        auto run = computed({.distance = 0});
        ModelState& s = *run->state;
        // Both results are copied out first, because the points and the order are computed again
        // in the same state below.
        const std::vector<double> fast = s.PSTHValues;
        const FieldArray<double> sortedDelays = s.PropagationDelay;
        computeReceptiveFieldPoints(s);
        plain::sortByDelay(s);
        QVERIFY(s.PropagationDelay == sortedDelays);
        QVERIFY(plain::bins(s) == fast);
    }

    // The figures hang together through the time scale of 0.3. The first delay, 1.636, falls
    // between bin 5 (1.5) and bin 6 (1.8), so bins 0 to 5 stay at 30. Switch-off at 58.6 / 0.3 =
    // 195.3 gives 195, and the bin count is twice that. The effect of switch-off starts at 58.6 +
    // 1.636 = 60.24, between bins 200 and 201, which is where the plateau ends.
    void defaultNeuron() {
        auto run = computed({});
        const ModelState& s = *run->state;
        VELMORA_COMPARE_CLOSE(s.MinimalLitDelay, 18.0 / 11.0, 1e-12);
        VELMORA_COMPARE_CLOSE(s.StimulusOnDuration, 58.6, 1e-3);
        QCOMPARE(s.turn_off_signal_PSTH_response, 195);
        QCOMPARE(s.PSTHBinCount, 390);
        const auto& bins = s.PSTHValues;
        for (int t = 0; t <= 5; ++t)
            QCOMPARE(bins[t], 30.0);
        const auto peak = std::max_element(bins.begin(), bins.end());
        const auto low = std::min_element(bins.begin(), bins.end());
        QCOMPARE(int(peak - bins.begin()), 11);
        QCOMPARE(int(low - bins.begin()), 206);
        VELMORA_COMPARE_CLOSE(*peak, 211.27, 1e-4);
        VELMORA_COMPARE_CLOSE(*low, -64.575, 1e-4);
        for (int t = 21; t <= 200; ++t)
            VELMORA_COMPARE_CLOSE(bins[t], 116.386, 1e-5);
        VELMORA_COMPARE_CLOSE(bins[201], 110.43, 1e-4);
        // Up to the bin count the values are computed and may keep a tiny remainder; from bin 390
        // on the bins hold the spontaneous activity.
        for (int t = 217; t < 390; ++t)
            QVERIFY(std::fabs(bins[t] - 30) < 1e-6);
        for (int t = 390; t < 1024; ++t)
            QCOMPARE(bins[t], 30.0);
        QVERIFY(run->host.messages.empty());
    }

    void delayOrderIsAPermutation() {
        auto run = computed({});
        const ModelState& s = *run->state;
        QVERIFY(std::is_sorted(s.PropagationDelay.begin(), s.PropagationDelay.end()));
        std::vector<char> seen(kPointCount, 0);
        for (int p : s.SortedPointIndex) {
            // The range is tested before seen[p] is read, so a bad index fails the check instead
            // of reading outside the vector.
            QVERIFY(p >= 0 && p < kPointCount && !seen[p]);
            seen[p] = 1;
        }
        // FirstTimedPoint splits the ascending delays: the entry before it is 0 and the entry at
        // it is positive, so 35265 points have a delay above 0.
        QCOMPARE(s.PropagationDelay[s.FirstTimedPoint - 1], 0.0);
        QVERIFY(s.PropagationDelay[s.FirstTimedPoint] > 0);
        QCOMPARE(s.FirstTimedPoint, kPointCount - 35265);
        QVERIFY(s.DelayOrderValid);
    }

    void uncoveredFieldHoldsOnlySpontaneousActivity_data() {
        QTest::addColumn<ParameterSet>("parameters");
        QTest::newRow("disc outside the field") << ParameterSet{.xOffset = 200, .yOffset = 200};
        QTest::newRow("one lit point of delay 0")
            << ParameterSet{.distance = 0, .radius = 0, .yOffset = 0};
        QTest::newRow("field of radius 0 at the soma")
            << ParameterSet{.distance = 0, .parameter1 = 26, .parameter2 = 15, .yOffset = 0};
    }
    // All three rows take the same path: one coverage message, a minimal delay of 0 and bins at
    // 30. The two flags show that the stage still finishes its bookkeeping when there is nothing
    // to compute.
    void uncoveredFieldHoldsOnlySpontaneousActivity() {
        QFETCH(ParameterSet, parameters);
        auto run = computed(parameters);
        QCOMPARE(run->host.messages.size(), std::size_t(1));
        QCOMPARE(run->host.messages.front(), std::string(kCoverageMessage));
        QCOMPARE(run->state->MinimalLitDelay, 0.0);
        for (double bin : run->state->PSTHValues)
            QCOMPARE(bin, 30.0);
        QVERIFY(!run->state->PSTHInProgress);
        QVERIFY(!run->state->PSTHOutdated);
    }

    // Switch-off falls near bin 58.6 / 0.01 = 5860, far past the last bin, so the count stops at
    // 1024. Bin 1023 lies at 10.23, after the first delay, and must already hold a response.
    void smallTimeScaleFillsEveryBin() {
        auto run = computed({.timeScale = 0.01});
        QCOMPARE(run->state->PSTHBinCount, 1024);
        QVERIFY(run->state->turn_off_signal_PSTH_response > 1023);
        QVERIFY(run->state->PSTHValues[1023] != 30.0);
    }

    // A time scale the controls would refuse can still arrive through Enter: it is reported
    // and computes no bins instead of an undefined conversion.
    void unusableTimeScale_data() {
        QTest::addColumn<double>("timeScale");
        QTest::newRow("zero") << 0.0;
        QTest::newRow("negative") << -1.0;
    }
    void unusableTimeScale() {
        QFETCH(double, timeScale);
        auto run = computed({.timeScale = timeScale});
        QCOMPARE(run->host.messages.size(), std::size_t(1));
        QVERIFY(run->host.messages.front().find("Time scale") != std::string::npos);
        QCOMPARE(run->state->PSTHBinCount, 0);
        for (double bin : run->state->PSTHValues)
            QCOMPARE(bin, 30.0);
    }

    void binAtExactlyTheDelayCounts() {
        // Parameter1 1 and a soma at distance 3: the centre's delay is exactly 3 = bin 3 at 1.0.
        auto run = computed({.distance = 3,
                             .parameter1 = 1,
                             .parameter2 = 13,
                             .radius = 0,
                             .yOffset = 0,
                             .timeScale = 1});
        // Bin 2 lies before the delay and bin 3 exactly on it, so the pair fails if the comparison
        // stops including equality.
        QCOMPARE(run->state->PSTHValues[2], 30.0);
        QVERIFY(run->state->PSTHValues[3] != 30.0);
    }
};

QTEST_APPLESS_MAIN(PsthTest)
#include "test_psth.moc"
