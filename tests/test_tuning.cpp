// Size-tuning metrics: hand-made curves whose metrics are worked out by hand, then whole
// variable-radius runs of the model whose curves were read off point by point.

#include "headless_host.h"
#include "stages.h"
#include "test_helpers.h"
#include "tuning.h"

#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

using namespace velmora;

Q_DECLARE_METATYPE(std::vector<double>)
Q_DECLARE_METATYPE(std::function<void(velmora::ModelState&)>)

namespace {

using Setup = std::function<void(ModelState&)>;

// Expected metrics, or PreferredRadius -1 for none.
struct Expected {
    int preferred = -1;
    double peak = 0;
    int summation = 0;
    double largest = 0;
    double suppression = 0;
};

void compareMetrics(const std::optional<TuningMetrics>& metrics, const Expected& expected) {
    if (expected.preferred < 0) {
        QVERIFY(!metrics);
        return;
    }
    QVERIFY(metrics);
    QCOMPARE(metrics->PreferredRadius, expected.preferred);
    VELMORA_COMPARE_CLOSE(metrics->PeakResponse, expected.peak, 1e-9);
    QCOMPARE(metrics->SummationRadius, expected.summation);
    VELMORA_COMPARE_CLOSE(metrics->LargestRadiusResponse, expected.largest, 1e-9);
    VELMORA_COMPARE_CLOSE(metrics->SuppressionIndex, expected.suppression, 1e-9);
}

} // namespace

Q_DECLARE_METATYPE(Expected)

class TuningTest : public QObject {
    Q_OBJECT
  private slots:
    void handMadeCurves_data() {
        QTest::addColumn<std::vector<double>>("averages");
        QTest::addColumn<double>("spontaneous");
        QTest::addColumn<Expected>("expected");
        // E = 0 20 67 70 30: 67 / 70 = 0.957 reaches the threshold before the peak.
        QTest::newRow("summation before the peak") << std::vector<double>{30, 50, 97, 100, 60}
                                                   << 30.0 << Expected{3, 100, 2, 60, 40.0 / 70};
        // 95 / 100 is the double nearest 0.95 itself: the threshold counts as reached.
        QTest::newRow("ratio exactly at the threshold")
            << std::vector<double>{0, 95, 100} << 0.0 << Expected{2, 100, 1, 100, 0};
        // |E| = 10 at radius 1 (above) and radius 2 (below): the first one wins.
        QTest::newRow("tie between above and below")
            << std::vector<double>{30, 40, 20, 35} << 30.0 << Expected{1, 40, 1, 35, 0.5};
        // E = 0 -10 -20 -5 5: the extreme is negative, the last radius lies above S.
        QTest::newRow("OFF-centre ends above spontaneous")
            << std::vector<double>{30, 20, 10, 25, 35} << 30.0 << Expected{2, 10, 2, 35, 1.25};
        QTest::newRow("back to spontaneous")
            << std::vector<double>{30, 130, 30} << 30.0 << Expected{1, 130, 1, 30, 1};
        QTest::newRow("one radius") << std::vector<double>{40} << 30.0 << Expected{0, 40, 0, 40, 0};
        QTest::newRow("no radius") << std::vector<double>{} << 30.0 << Expected{};
        QTest::newRow("flat at spontaneous")
            << std::vector<double>{30, 30, 30} << 30.0 << Expected{};
        // E = 0 30 60 30 -50 -70: the centre is ON (radius 1 leaves S upwards), so the peak is
        // the 90 at radius 2, not the deeper surround trough; the curve falls 130 / 60 below.
        QTest::newRow("surround trough deeper than the ON peak")
            << std::vector<double>{30, 60, 90, 60, -20, -40} << 30.0
            << Expected{2, 90, 2, -40, 130.0 / 60};
        // E = 0 -1 40 100 50: the dip of 1 at radius 1 stays under 5 % of the largest departure
        // (100) and does not decide the sign; radius 2 does.
        QTest::newRow("dip under the centre threshold")
            << std::vector<double>{30, 29, 70, 130, 80} << 30.0 << Expected{3, 130, 3, 80, 0.5};
        // The mirror image of the trough row: an OFF centre whose surround overshoots above S.
        QTest::newRow("OFF centre with a surround above")
            << std::vector<double>{30, 0, -30, 0, 80, 100} << 30.0
            << Expected{2, -30, 2, 100, 130.0 / 60};
        // Departures under the tolerance of 1e-6 spikes/s are rounding, not a curve.
        QTest::newRow("within the tolerance")
            << std::vector<double>{30, 30 + 9e-7, 30 - 5e-7} << 30.0 << Expected{};
        QTest::newRow("just beyond the tolerance")
            << std::vector<double>{0, 2e-6, 1e-6} << 0.0 << Expected{1, 2e-6, 1, 1e-6, 0.5};
    }
    void handMadeCurves() {
        QFETCH(std::vector<double>, averages);
        QFETCH(double, spontaneous);
        QFETCH(Expected, expected);
        compareMetrics(tuningMetrics(averages, spontaneous), expected);
    }

    // Whole runs at the model's defaults (spontaneous 30, bins 0 to 30) with one change each.
    void modelRuns_data() {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<int>("stopAfter"); // steps before Stop is clicked, 0 for never
        QTest::addColumn<int>("computed");
        QTest::addColumn<Expected>("expected");
        // The curve peaks at radius 31 and settles at 27.57 from radius 94 on, below the 30
        // of spontaneous activity: a suppression index just above 1.
        QTest::newRow("defaults") << Setup([](ModelState&) {}) << 0 << 106
                                  << Expected{31, 248.84627901516635, 26, 27.571867048668711,
                                              1.0110951530099492};
        // An OFF centre: the response falls to -53.857 at radius 75 and stays exactly there up
        // to the rim at 168, so the first radius of the plateau is preferred, with no
        // suppression.
        QTest::newRow("OFF-centre")
            << Setup([](ModelState& s) { s.DistanceToSoma = 60; }) << 0 << 169
            << Expected{75, -53.856920733954887, 60, -53.856920733954887, 0};
        // The radius as the receptive-field stage leaves it for these parameters.
        QTest::newRow("field of radius 0") << Setup([](ModelState& s) {
            s.Parameter1 = 26;
            s.Parameter2 = 15;
            s.RadiusOfReceptiveField = 0;
        }) << 0 << 0 << Expected{};
        // Stopped while still rising: the last computed radius is the preferred one.
        QTest::newRow("stopped after ten steps")
            << Setup([](ModelState&) {}) << 10 << 10
            << Expected{9, 81.952875245474942, 9, 81.952875245474942, 0};
        // The grating's stripes grow instead of a disc; radius 0 has no stripe and records the
        // spontaneous activity.
        QTest::newRow("grating") << Setup([](ModelState& s) { s.StimulusType = 2; }) << 0 << 106
                                 << Expected{25, 169.54944146787781, 22, 27.571867048668711,
                                             1.0173998041539294};
        // The soma at 24: the centre (ON) peaks at 120.01 at radius 27, and the surround then
        // pulls the response far below the spontaneous activity, to -101.27 at radius 93 on:
        // the trough is no peak, and the index shows the fall to well below the resting rate.
        QTest::newRow("soma at 24: deep surround")
            << Setup([](ModelState& s) { s.DistanceToSoma = 24; }) << 0 << 105
            << Expected{27, 120.014219709759, 23, -101.272336025948, 2.45835109662918};
        // Without attenuation the field's weights cancel everywhere: the curve stays within
        // 1e-6 of the spontaneous activity, which is no tuning to sum up.
        QTest::newRow("dendritic attenuation 1: flat")
            << Setup([](ModelState& s) { s.ExponentialDecay = 1; }) << 0 << 106 << Expected{};
        // Averaging bin 0 alone gives the spontaneous activity at every radius.
        QTest::newRow("nothing evoked") << Setup([](ModelState& s) {
            s.end_PSTH_circular_stimulus_of_variable_radius_experiment = 1;
        }) << 0 << 106 << Expected{};
    }
    void modelRuns() {
        QFETCH(Setup, setup);
        QFETCH(int, stopAfter);
        QFETCH(int, computed);
        QFETCH(Expected, expected);
        auto state = std::make_unique<ModelState>();
        setup(*state);
        HeadlessHost host(*state);
        int steps = 0;
        host.onStep = [&] {
            if (++steps == stopAfter) state->StopExperimentRequested = true;
        };
        QVERIFY(Stages(*state, host).runExperiment());
        const auto averages = computedExperimentValues(*state);
        QCOMPARE(int(averages.size()), computed);
        compareMetrics(tuningMetrics(averages, state->SpontaneousActivity), expected);
    }
};

QTEST_APPLESS_MAIN(TuningTest)
#include "test_tuning.moc"
