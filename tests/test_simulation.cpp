// The chain as values: each result holds the parameter set it was computed from, computing again
// from that set gives the same result, a reused simulation forgets what it computed before, and
// the experiment reports every radius and stops where it is asked to.

#include "parameter_table.h"
#include "simulation.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <vector>

using namespace velmora;

namespace {

// The defaults with "key=value" settings on top.
ParameterValues parametersWith(const QStringList& settings) {
    ParameterValues values = parameterValues(ModelState());
    for (const QString& setting : settings) {
        const ParameterInfo* info = findParameter(setting.section('=', 0, 0).toStdString());
        if (!info) qFatal("no parameter %s", qPrintable(setting));
        valueOf(values, info->id) = setting.section('=', 1).toDouble();
    }
    return values;
}

// Equal to the last bit, NaN and signed zeros included.
bool sameBits(std::span<const double> a, std::span<const double> b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}
bool sameBits(const ParameterValues& a, const ParameterValues& b) {
    return std::memcmp(a.data(), b.data(), sizeof(a)) == 0;
}

QString differingParameter(const ParameterValues& a, const ParameterValues& b) {
    for (const ParameterInfo& info : parameterTable())
        if (valueOf(a, info.id) != valueOf(b, info.id))
            return QString::fromUtf8(info.key.data(), qsizetype(info.key.size())) + ": " +
                   QString::number(valueOf(a, info.id)) + " against " +
                   QString::number(valueOf(b, info.id));
    return {};
}

void addParameterSets() {
    QTest::addColumn<QStringList>("settings");
    QTest::newRow("defaults") << QStringList{};
    QTest::newRow("field of radius 0") << QStringList{"Parameter1=26", "Parameter2=15"};
    QTest::newRow("grating, turned")
        << QStringList{"DistanceToSoma=40", "StimulusType=2", "StimulusRotationAngle=30"};
    QTest::newRow("negative values the start replaces")
        << QStringList{"SpontaneousActivity=-5", "RadiusOfStimulus=-3", "TimeScale=0.5"};
    QTest::newRow("reversed averaged range")
        << QStringList{"begin_PSTH_circular_stimulus_of_variable_radius_experiment=40",
                       "end_PSTH_circular_stimulus_of_variable_radius_experiment=10"};
}

} // namespace

class SimulationTest : public QObject {
    Q_OBJECT
  private slots:
    void psthHoldsItsParameters_data() { addParameterSets(); }
    // The PSTH's parameters are the sanitised set with what the chain computed in it: the field's
    // radius and the switch-off bin its derived values list. From them the same PSTH follows.
    void psthHoldsItsParameters() {
        QFETCH(QStringList, settings);
        Simulation simulation;
        const PsthResult first = simulation.psth(parametersWith(settings));
        QVERIFY(first.computed());
        QCOMPARE(first.bins.size(), std::size_t(kPSTHLength));
        for (const DerivedValue& derived : first.derived) {
            if (const ParameterInfo* info = findParameter(derived.key))
                QCOMPARE(valueOf(first.parameters, info->id), derived.value);
        }
        QVERIFY(valueOf(first.parameters, ParameterId::SpontaneousActivity) >= 0);
        QVERIFY(valueOf(first.parameters, ParameterId::RadiusOfStimulus) >= 0);

        const PsthResult again = Simulation().psth(first.parameters);
        QVERIFY2(sameBits(again.parameters, first.parameters),
                 qPrintable(differingParameter(again.parameters, first.parameters)));
        QVERIFY(sameBits(again.bins, first.bins));
    }

    void experimentHoldsItsParameters_data() { addParameterSets(); }
    // The experiment's parameters hold the averaged range as the run put it in order; run again
    // from them, the experiment gives the same curve and the same parameters.
    void experimentHoldsItsParameters() {
        QFETCH(QStringList, settings);
        Simulation simulation;
        const ExperimentResult first = simulation.experiment(parametersWith(settings));
        QVERIFY(first.computed());
        QVERIFY(!first.stopped);
        const int radius = int(valueOf(first.parameters, ParameterId::RadiusOfReceptiveField));
        QCOMPARE(int(first.averages.size()), radius);
        QVERIFY(valueOf(first.parameters, ParameterId::BeginBin) <
                valueOf(first.parameters, ParameterId::EndBin));
        QCOMPARE(valueOf(first.parameters, ParameterId::StimulusXOffset), 0.0);
        QCOMPARE(valueOf(first.parameters, ParameterId::StimulusYOffset), 0.0);

        const ExperimentResult again = Simulation().experiment(first.parameters);
        QVERIFY2(sameBits(again.parameters, first.parameters),
                 qPrintable(differingParameter(again.parameters, first.parameters)));
        QVERIFY(sameBits(again.averages, first.averages));
    }

    // Each computation starts from its parameters alone: a simulation that computed another set
    // before gives what a new one gives, stage by stage.
    void resultsDoNotDependOnWhatCameBefore() {
        const ParameterValues small = parametersWith({"DistanceToSoma=40", "StimulusType=2"});
        const ParameterValues plain = parametersWith({});
        Simulation reused;
        reused.experiment(small);
        QVERIFY(sameBits(reused.psth(plain).bins, Simulation().psth(plain).bins));
        reused.psth(small);
        QVERIFY(sameBits(reused.receptiveField(plain).weight,
                         Simulation().receptiveField(plain).weight));
        reused.receptiveField(small);
        QVERIFY(sameBits(reused.stimulus(plain).signal, Simulation().stimulus(plain).signal));
        reused.stimulus(small);
        QVERIFY(
            sameBits(reused.experiment(plain).averages, Simulation().experiment(plain).averages));
    }

    // The field and the stimulus as the PSTH reads them: weights and delays only inside the
    // field's radius, a signal of exactly 0 or 1.
    void fieldAndStimulusResults() {
        Simulation simulation;
        const ParameterValues values = parametersWith({});
        const ReceptiveFieldResult field = simulation.receptiveField(values);
        QVERIFY(field.computed());
        QCOMPARE(valueOf(field.parameters, ParameterId::RadiusOfReceptiveField), 106.0);
        QCOMPARE(field.maximalDelay, std::sqrt(106.0 * 106 + 18 * 18) / 11);
        const auto at = [](int x, int y) { return std::size_t(x) * kFieldHeight + y; };
        QCOMPARE(field.delay[at(250, 250)], 18.0 / 11);
        QCOMPARE(field.weight[at(250 + 107, 250)], 0.0);
        QCOMPARE(field.delay[at(250 + 107, 250)], 0.0);

        const StimulusResult stimulus = simulation.stimulus(values);
        QVERIFY(stimulus.computed());
        QCOMPARE(stimulus.signal.size(), std::size_t(kPointCount));
        // The default disc of radius 36 sits 30 above the centre.
        QCOMPARE(stimulus.signal[at(250, 250 - 30)], 1.0);
        QCOMPARE(stimulus.signal[at(250, 250 + 30)], 0.0);
    }

    // Every radius is reported once, in order, with the progress the window shows; a stop
    // request ends the run after the radius it came with, and the curve so far is the full
    // curve's beginning.
    void experimentStopsWhereAsked() {
        const ParameterValues values = parametersWith({});
        const ExperimentResult full = Simulation().experiment(values);
        QCOMPARE(full.averages.size(), std::size_t(106));

        std::vector<ExperimentStep> steps;
        ExperimentControl control;
        control.onStep = [&](const ExperimentStep& step) { steps.push_back(step); };
        control.stopRequested = [&] { return steps.size() == 11; };
        const ExperimentResult stopped = Simulation().experiment(values, control);
        QVERIFY(stopped.stopped);
        QVERIFY(stopped.computed());
        QCOMPARE(steps.size(), std::size_t(11));
        for (std::size_t i = 0; i < steps.size(); ++i) {
            QCOMPARE(steps[i].radius, int(i));
            QCOMPARE(steps[i].percent, int(std::floor(i * 100 / 106.0)));
        }
        QCOMPARE(stopped.averages.size(), std::size_t(11));
        QVERIFY(
            std::equal(stopped.averages.begin(), stopped.averages.end(), full.averages.begin()));

        // A request after the last radius stops nothing.
        control.stopRequested = [&] { return steps.size() == 11 + 106; };
        QVERIFY(!Simulation().experiment(values, control).stopped);
    }

    void prefixSumsGiveTheStepByStepCurve_data() {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<bool>("fromPrefixSums");
        QTest::addColumn<int>("stopAfter"); // steps before a stop request; 0 for none
        const QString begin = "begin_PSTH_circular_stimulus_of_variable_radius_experiment=";
        const QString end = "end_PSTH_circular_stimulus_of_variable_radius_experiment=";
        QTest::newRow("defaults") << QStringList{} << true << 0;
        QTest::newRow("defaults, stopped") << QStringList{} << true << 11;
        QTest::newRow("OFF centre, near soma") << QStringList{"DistanceToSoma=24"} << true << 0;
        QTest::newRow("ON centre, far soma") << QStringList{"DistanceToSoma=50"} << true << 0;
        QTest::newRow("smallest time scale")
            << QStringList{"TimeScale=0.001", begin + "0", end + "1024"} << true << 0;
        QTest::newRow("largest time scale") << QStringList{"TimeScale=1"} << true << 0;
        QTest::newRow("range from bin 0, its end limited to the switch-off")
            << QStringList{"TimeScale=1", begin + "0", end + "1024"} << true << 0;
        QTest::newRow("range up to the switch-off")
            << QStringList{begin + "100", end + "160"} << true << 0;
        QTest::newRow("reversed range, limited to the switch-off")
            << QStringList{begin + "300", end + "150"} << true << 0;
        QTest::newRow("negative speed") << QStringList{"Parameter1=-11"} << true << 0;
        QTest::newRow("time scale 0, replaced") << QStringList{"TimeScale=0"} << true << 0;
        QTest::newRow("huge spontaneous activity")
            << QStringList{"SpontaneousActivity=1e306"} << false << 0;
        QTest::newRow("offset disc, centred by the run")
            << QStringList{"StimulusXOffset=40", "StimulusYOffset=-20"} << true << 0;
        QTest::newRow("inverted disc") << QStringList{"InvertedStimulus=1"} << false << 0;
        QTest::newRow("grating") << QStringList{"StimulusType=2"} << false << 0;
        QTest::newRow("field of radius 0")
            << QStringList{"Parameter1=26", "Parameter2=15"} << true << 0;
    }
    // Where prefix sums compute the curve, it is the step-by-step curve to the last bit, with the
    // same messages, parameters and steps, and the model is left as a step-by-step run leaves it.
    void prefixSumsGiveTheStepByStepCurve() {
        QFETCH(QStringList, settings);
        QFETCH(bool, fromPrefixSums);
        QFETCH(int, stopAfter);
        const auto run = [&](Simulation& simulation, bool stepByStep,
                             std::vector<ExperimentStep>& steps) {
            ExperimentControl control;
            control.stepByStep = stepByStep;
            control.onStep = [&](const ExperimentStep& step) { steps.push_back(step); };
            control.stopRequested = [&] { return int(steps.size()) == stopAfter; };
            return simulation.experiment(parametersWith(settings), control);
        };
        Simulation fast, slow;
        std::vector<ExperimentStep> fastSteps, slowSteps;
        const ExperimentResult quick = run(fast, false, fastSteps);
        const ExperimentResult reference = run(slow, true, slowSteps);
        QVERIFY(!reference.fromPrefixSums);
        QCOMPARE(quick.fromPrefixSums, fromPrefixSums);
        QCOMPARE(quick.outcome, reference.outcome);
        QCOMPARE(quick.stopped, reference.stopped);
        QCOMPARE(quick.messages, reference.messages);
        QVERIFY(sameBits(quick.averages, reference.averages));
        QVERIFY2(sameBits(quick.parameters, reference.parameters),
                 qPrintable(differingParameter(quick.parameters, reference.parameters)));
        QCOMPARE(fastSteps.size(), slowSteps.size());
        for (std::size_t i = 0; i < fastSteps.size(); ++i) {
            QCOMPARE(fastSteps[i].radius, slowSteps[i].radius);
            QCOMPARE(fastSteps[i].percent, slowSteps[i].percent);
        }
        const ModelState& left = fast.state();
        const ModelState& expected = slow.state();
        QVERIFY(sameBits(left.PSTHValues, expected.PSTHValues));
        QVERIFY(sameBits(left.StimulusSignal, expected.StimulusSignal));
        QVERIFY(sameBits(left.SortedStimulusWeight, expected.SortedStimulusWeight));
        QVERIFY(sameBits(left.ExperimentValues, expected.ExperimentValues));
        QCOMPARE(left.ExperimentRow, expected.ExperimentRow);
        QCOMPARE(left.AveragedBinCount, expected.AveragedBinCount);
    }

    void refusals_data() {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<bool>("psthRefused");
        QTest::newRow("parameter 1 is 0")
            << QStringList{"Parameter1=0"} << "Parameter #1 must not be 0" << true;
        QTest::newRow("far soma") << QStringList{"DistanceToSoma=1e300"}
                                  << "DistanceToSoma = " << true;
        QTest::newRow("range beyond every bin")
            << QStringList{"begin_PSTH_circular_stimulus_of_variable_radius_experiment=2000",
                           "end_PSTH_circular_stimulus_of_variable_radius_experiment=3000"}
            << "The experiment was not run" << false;
    }
    // A refused set has no result, and says why in the model's words.
    void refusals() {
        QFETCH(QStringList, settings);
        QFETCH(QString, refusal);
        QFETCH(bool, psthRefused);
        Simulation simulation;
        const PsthResult psth = simulation.psth(parametersWith(settings));
        QCOMPARE(!psth.computed(), psthRefused);
        if (psthRefused) {
            QVERIFY2(QString::fromStdString(*psth.refusal).startsWith(refusal),
                     psth.refusal->c_str());
            QVERIFY(psth.bins.empty());
        }
        const ExperimentResult experiment = simulation.experiment(parametersWith(settings));
        QVERIFY(!experiment.computed());
        QVERIFY2(QString::fromStdString(*experiment.refusal).contains(refusal),
                 experiment.refusal->c_str());
        QVERIFY(experiment.averages.empty());
    }
};

QTEST_APPLESS_MAIN(SimulationTest)
#include "test_simulation.moc"
