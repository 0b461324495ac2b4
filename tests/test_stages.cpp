// The recompute chain: which stage runs which, the outdated flags, the PSTH output reset, the
// faults the stages refuse, the sanitising rules and the experiment loop.

#include "headless_host.h"
#include "parameter_table.h"
#include "stages.h"
#include "test_helpers.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace velmora;

namespace {

// Records the calls the stages make, in order.
class RecordingHost : public HeadlessHost {
  public:
    using HeadlessHost::HeadlessHost;
    // The drawing overrides only record and draw nothing. The three experiment overrides call the
    // base first, because the tests also read the progress that HeadlessHost keeps.
    QStringList calls;
    void drawReceptiveFieldPicture() override { calls << "draw field"; }
    void drawStimulusPicture() override { calls << "draw stimulus"; }
    // The picture is recorded by its number: the field stage gives "show 1", the stimulus stage
    // "show 2" and the PSTH stage "show 3".
    void showPicture(ModelPicture p) override { calls << QString("show %1").arg(int(p)); }
    void resetPsthOutput() override { calls << "reset psth"; }
    void plotPsth() override { calls << "plot"; }
    void fillPsthGrid() override { calls << "grid"; }
    void experimentStarted() override {
        HeadlessHost::experimentStarted();
        calls << "experiment started";
    }
    void showStimulusRadius(int radius) override { calls << QString("radius %1").arg(radius); }
    void experimentStepDone(int percent) override {
        HeadlessHost::experimentStepDone(percent);
        calls << QString("step done %1").arg(percent);
    }
    void showExperimentResults() override {
        HeadlessHost::showExperimentResults();
        calls << "experiment results";
    }
};

// The order of the members matters: the host is built on the state, and the stages on both, so
// each must be declared after what it refers to. No stage has run yet in a new fixture, and the
// list of calls starts empty.
struct Fixture {
    std::unique_ptr<ModelState> state = std::make_unique<ModelState>();
    RecordingHost host{*state};
    Stages stages{*state, host};
};

} // namespace

class StagesTest : public QObject {
    Q_OBJECT
  private slots:
    void beyondTheRangeOfNumbers_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("value");
        QTest::newRow("steep negative decay: NaN bins") << "ExponentialDecay" << -1e12;
        QTest::newRow("far soma: infinite delay") << "DistanceToSoma" << 1e300;
        // Finite bins, but their average over a range is not.
        QTest::newRow("huge spontaneous activity: infinite averages")
            << "SpontaneousActivity" << 1e307;
        // This value is itself finite, just below the largest double of about 1.798e308, so it can
        // be stored but leaves hardly any room for what is added to it.
        QTest::newRow("largest spontaneous activity") << "SpontaneousActivity" << 1.7e308;
    }
    // A parameter that takes the PSTH out of the finite range is refused by name; no bin holds
    // NaN or INF afterwards, and nothing is plotted.
    void beyondTheRangeOfNumbers() {
        QFETCH(QString, key);
        QFETCH(double, value);
        Fixture f;
        findParameter(key.toStdString())->setValue(*f.state, value);
        QVERIFY(!f.stages.CalculatePeriStimulusTimeHistogramButtonClick());
        // The message must open with the parameter's key, for example "DistanceToSoma = ". The
        // failure text checks for an empty list too, because back() on an empty vector is
        // undefined.
        QVERIFY2(!f.host.messages.empty() &&
                     QString::fromStdString(f.host.messages.back()).startsWith(key + " = "),
                 f.host.messages.empty() ? "no message" : f.host.messages.back().c_str());
        QVERIFY(!f.host.calls.contains("plot"));
        // The bins are checked although the stage has failed: a refused run must not leave
        // unusable numbers behind for a later reader.
        for (double bin : f.state->PSTHValues)
            QVERIFY(std::isfinite(bin));
    }

    void receptiveFieldStageResetsThePsthOutside() {
        Fixture f;
        // The marker 7.0 tells a bin that was reset from one that was never touched. The recording
        // host changes no values, so the zeros found below come from the stages.
        f.state->PSTHValues.assign(kPSTHLength, 7.0);
        QVERIFY(f.stages.CreateNeuronButtonClick());
        // Run on its own, the field stage draws, shows its page and then clears the PSTH output,
        // since the old histogram no longer belongs to the new field.
        QCOMPARE(f.host.calls, QStringList({"draw field", "show 1", "reset psth"}));
        QCOMPARE(f.state->PSTHValues[0], 7.0); // bin 0 has no row and keeps its value
        QCOMPARE(f.state->PSTHValues[1], 0.0);
        QCOMPARE(f.state->PSTHValues[1023], 0.0);
        QVERIFY(!f.state->ReceptiveFieldOutdated);
        // The field stage lowers only its own flag. The stimulus and the PSTH stay outdated, so
        // the next PSTH run must compute them again.
        QVERIFY(f.state->StimulusOutdated && f.state->PSTHOutdated);
        QVERIFY(!f.state->DelayOrderValid);
    }

    // Compare the calls with those of the single stages: inside the PSTH stage the field and
    // stimulus are drawn, but there is no "reset psth", and with page 3 active neither "show 1"
    // nor "show 2" appears.
    void psthStageRunsTheWholeChainOnce() {
        Fixture f;
        f.state->ActivePage = 3;
        QVERIFY(f.stages.CalculatePeriStimulusTimeHistogramButtonClick());
        QCOMPARE(f.host.calls,
                 QStringList({"draw field", "draw stimulus", "plot", "show 3", "grid"}));
        QVERIFY(!f.state->ReceptiveFieldOutdated && !f.state->StimulusOutdated &&
                !f.state->PSTHOutdated && !f.state->PSTHInProgress);
        // The default field has radius 106, and the experiment tests below build on it: their
        // radii run from 0 to 105.
        QCOMPARE(f.state->RadiusOfReceptiveField, 106.0);
        QCOMPARE(f.state->turn_off_signal_PSTH_response, 195);
    }

    void stimulusStageShowsOnlyItsOwnPage() {
        Fixture f;
        f.state->ActivePage = 2;
        QVERIFY(f.stages.CreateStimulusButtonClick());
        QVERIFY(f.host.calls.contains("show 2"));
        QVERIFY(!f.host.calls.contains("show 1"));
        // A new fixture has no field yet, so the stimulus stage runs the field stage first.
        // Neither runs inside the PSTH stage here, so both clear the output.
        QCOMPARE(f.host.calls.count("reset psth"), 2); // its own and the field stage's
    }

    // Parameter #1 or #2 of 0 would divide by zero: the stage says so and keeps the old field.
    void zeroParametersAreRefused_data() {
        QTest::addColumn<double>("parameter1");
        QTest::addColumn<double>("parameter2");
        QTest::addColumn<QString>("named");
        // Only one parameter is 0 in each row and the other is usable, so the name at the start of
        // the message can belong only to the refused one.
        QTest::newRow("parameter 1") << 0.0 << 13.0 << "Parameter #1";
        QTest::newRow("parameter 2") << 11.0 << 0.0 << "Parameter #2";
    }
    void zeroParametersAreRefused() {
        QFETCH(double, parameter1);
        QFETCH(double, parameter2);
        QFETCH(QString, named);
        Fixture f;
        // A full run first gives a valid field and histogram to compare with. Clearing the calls
        // afterwards means that whatever is recorded later comes from the refused run.
        QVERIFY(f.stages.CalculatePeriStimulusTimeHistogramButtonClick());
        const FieldArray<double> weights = f.state->ReceptiveFieldWeight;
        const std::vector<double> bins = f.state->PSTHValues;
        f.host.calls.clear();
        f.state->Parameter1 = parameter1;
        f.state->Parameter2 = parameter2;
        // The test raises no outdated flag after changing the parameters, yet the stage must still
        // refuse them.
        QVERIFY(!f.stages.CalculatePeriStimulusTimeHistogramButtonClick());
        QCOMPARE(f.host.messages.size(), std::size_t(1));
        QVERIFY(QString::fromStdString(f.host.messages.front()).startsWith(named));
        QVERIFY(f.state->ReceptiveFieldWeight == weights);
        QVERIFY(f.state->PSTHValues == bins);
        // The refusal leaves the stage early, and the flag must come down on that path too;
        // otherwise later stages would act as if they ran inside a PSTH run.
        QVERIFY(!f.state->PSTHInProgress);
        QVERIFY(f.host.calls.isEmpty());
    }

    // Values typed for the neuron reach the next field stage together, or not at all when the
    // model refuses one of them; the stage after that computes with the model's own values.
    void neuronEntriesAreTakenWholeOrNotAtAll_data() {
        QTest::addColumn<double>("parameter1");
        QTest::addColumn<bool>("taken");
        QTest::newRow("usable") << 20.0 << true;
        QTest::newRow("parameter 1 of 0") << 0.0 << false;
    }
    void neuronEntriesAreTakenWholeOrNotAtAll() {
        QFETCH(double, parameter1);
        QFETCH(bool, taken);
        Fixture f;
        const double distance = f.state->DistanceToSoma;
        const double speed = f.state->Parameter1;
        const double period = f.state->Parameter2;
        // The values go in as distance, parameter 1 and parameter 2. With 20 the state ends at 40,
        // 20 and 9; with 0 all three keep their old values, even though 40 and 9 would be usable
        // alone.
        f.stages.enterNeuronValues({40, parameter1, 9});
        QCOMPARE(f.stages.CreateNeuronButtonClick(), taken);
        QCOMPARE(f.state->DistanceToSoma, taken ? 40.0 : distance);
        QCOMPARE(f.state->Parameter1, taken ? 20.0 : speed);
        QCOMPARE(f.state->Parameter2, taken ? 9.0 : period);
        QCOMPARE(f.host.messages.size(), std::size_t(taken ? 0 : 1));
        // An entry is taken once: the next stage keeps what the model holds.
        f.state->Parameter2 = 11;
        // This run succeeds in both rows, so a refused entry is dropped and not tried again. Were
        // the entry still waiting, Parameter2 would go back to 9 instead of keeping 11.
        QVERIFY(f.stages.CreateNeuronButtonClick());
        QCOMPARE(f.state->Parameter2, 11.0);
    }

    // A failure thrown from the host (a picture that cannot be drawn) leaves no stage believing
    // it is still inside the PSTH stage.
    void throwingHostClearsPsthInProgress() {
        struct ThrowingHost : RecordingHost {
            using RecordingHost::RecordingHost;
            // Drawing the field is the first host call of the chain, so the exception leaves from
            // a stage nested in the PSTH stage. It must reach the caller, and the flag must be
            // lowered on the way out.
            void drawReceptiveFieldPicture() override { throw std::runtime_error("no picture"); }
        };
        ModelState state;
        ThrowingHost host(state);
        Stages stages(state, host);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 stages.CalculatePeriStimulusTimeHistogramButtonClick());
        QVERIFY(!state.PSTHInProgress);
    }

    void sanitising_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("stored");
        QTest::addColumn<double>("sanitised");
        QTest::newRow("stimulus radius -5") << "RadiusOfStimulus" << -5.0 << 0.0;
        // Zero is refused for the time scale but allowed for the spontaneous activity and the
        // distance, so each parameter has its own lower limit.
        QTest::newRow("time scale 0") << "TimeScale" << 0.0 << 1.0;
        QTest::newRow("time scale -0.5") << "TimeScale" << -0.5 << 1.0;
        QTest::newRow("spontaneous -3") << "SpontaneousActivity" << -3.0 << 0.0;
        QTest::newRow("spontaneous 0 stays") << "SpontaneousActivity" << 0.0 << 0.0;
        // The replacement is not the nearest allowed value: a distance of -2 becomes 1, although 0
        // would be kept.
        QTest::newRow("distance -2") << "DistanceToSoma" << -2.0 << 1.0;
        QTest::newRow("distance 0 stays") << "DistanceToSoma" << 0.0 << 0.0;
        QTest::newRow("parameter 1 -1") << "Parameter1" << -1.0 << 1.0;
        QTest::newRow("type 0") << "StimulusType" << 0.0 << 1.0;
        // Types other than 1 and 2 fall back to 1, the disc; a 3 is not cut down to 2.
        QTest::newRow("type 3") << "StimulusType" << 3.0 << 1.0;
        QTest::newRow("type 2 stays") << "StimulusType" << 2.0 << 2.0;
        // The last rows guard against too much sanitising: a negative decay, a negative offset and
        // a page number of 7 must pass through unchanged.
        QTest::newRow("decay -0.01 stays") << "ExponentialDecay" << -0.01 << -0.01;
        QTest::newRow("offset -400 stays") << "StimulusXOffset" << -400.0 << -400.0;
        QTest::newRow("page 7 stays") << "ActivePage" << 7.0 << 7.0;
    }
    void sanitising() {
        QFETCH(QString, key);
        QFETCH(double, stored);
        QFETCH(double, sanitised);
        ModelState state;
        const ParameterInfo* info = findParameter(key.toStdString());
        // An unknown key gives a null pointer, so the check must come before the first use of
        // info.
        QVERIFY(info);
        info->setValue(state, stored);
        sanitiseParameters(state);
        QCOMPARE(info->value(state), sanitised);
    }

    void defaultExperiment() {
        Fixture f;
        int steps = 0;
        f.host.onStep = [&] { ++steps; };
        QVERIFY(f.stages.runExperiment());
        // Radii 0 to 105 make 106 steps. The loop stops at the field's radius, so row and radius
        // both end on 106, the first one not computed.
        QCOMPARE(steps, 106);
        QCOMPARE(f.state->ExperimentRow, 106);
        QCOMPARE(f.state->RadiusOfStimulus, 106.0);
        QCOMPARE(f.state->StimulusYOffset, 0.0);
        QCOMPARE(f.host.progress, 100);
        // The run turns plotting off so that its steps average the bins, and it must turn plotting
        // on again for the next ordinary PSTH run.
        QVERIFY(f.state->DrawPSTH);
        const auto& values = f.state->ExperimentValues;
        VELMORA_COMPARE_CLOSE(values[0], 30.2287, 1e-5);
        const auto peak = std::max_element(values.begin(), values.end());
        // The index of a value is its radius, so the strongest response belongs to radius 31. From
        // 94 to 105 the response no longer changes.
        QCOMPARE(int(peak - values.begin()), 31);
        VELMORA_COMPARE_CLOSE(*peak, 248.846, 1e-5);
        for (int r = 94; r < 106; ++r)
            VELMORA_COMPARE_CLOSE(values[r], 27.5719, 1e-5);
        QCOMPARE(values[106], 0.0);
        QCOMPARE(f.host.calls.back(), QStringLiteral("experiment results"));
        QVERIFY(!f.host.calls.contains("plot")); // the steps average instead of plotting
    }

    // The run shows each radius as it moves the stimulus to it, before its step, and the
    // progress after the step; it ends on the first radius it did not compute.
    void experimentShowsEveryRadiusBeforeItsStep() {
        Fixture f;
        QVERIFY(f.stages.runExperiment());
        const QStringList& calls = f.host.calls;
        const qsizetype start = calls.indexOf("experiment started");
        QVERIFY(start >= 0);
        QCOMPARE(calls.mid(start, 2), QStringList({"experiment started", "radius 0"}));
        const auto starting = [&](const QString& prefix) {
            return std::count_if(calls.begin(), calls.end(),
                                 [&](const QString& call) { return call.startsWith(prefix); });
        };
        // There is one radius call more than there are steps: 0 to 106 are shown, but only 0 to
        // 105 are computed.
        QCOMPARE(starting("radius "), 107);
        QCOMPARE(starting("step done "), 106);
        // Radius 1 is shown after the step of radius 0 has said its progress.
        const qsizetype firstStep = calls.indexOf("step done 0");
        QVERIFY(firstStep > start);
        QCOMPARE(calls.at(firstStep + 1), QStringLiteral("radius 1"));
        // The last step reports 99, which fits 105 of 106 rows cut to a whole number. The progress
        // reaches 100 only with the results.
        QCOMPARE(calls.mid(calls.size() - 3),
                 QStringList({"step done 99", "radius 106", "experiment results"}));
    }

    void stopEndsAfterTheCurrentStep() {
        Fixture f;
        int steps = 0;
        f.host.onStep = [&] {
            // The request is made during the tenth step, that of radius 9. That step still stores
            // its value, radius 10 is never computed, and the run ends as a success.
            if (++steps == 10) f.state->StopExperimentRequested = true;
        };
        QVERIFY(f.stages.runExperiment());
        QCOMPARE(f.state->ExperimentRow, 10);
        QCOMPARE(f.state->ExperimentValues[10], 0.0);
        QVERIFY(f.state->ExperimentValues[9] != 0.0);
        // The run takes the request back when it ends; a flag left standing would cut short the
        // next experiment. The progress also goes to 100 after an early stop.
        QVERIFY(!f.state->StopExperimentRequested);
        QCOMPARE(f.host.progress, 100);
    }

    void rangeOfOneBinAveragesBinZero() {
        Fixture f;
        // The end of the range is exclusive, so an end of 1 leaves bin 0 alone. That bin holds 30
        // whatever the radius, hence the same average in every row.
        f.state->end_PSTH_circular_stimulus_of_variable_radius_experiment = 1;
        QVERIFY(f.stages.runExperiment());
        for (int r = 0; r < 106; ++r)
            QCOMPARE(f.state->ExperimentValues[r], 30.0);
    }

    void fieldOfRadiusZeroComputesNoStep() {
        Fixture f;
        f.state->Parameter1 = 26;
        f.state->Parameter2 = 15;
        f.state->RadiusOfReceptiveField = 0;
        QVERIFY(f.stages.runExperiment());
        // The loop runs while the radius is below that of the field, so a field of radius 0 allows
        // no step. The results are still shown, and the host learns that the run has ended.
        QCOMPARE(f.state->ExperimentRow, 0);
        QVERIFY(f.host.calls.contains("experiment results"));
    }

    // An empty or reversed range has no sound average: the run is refused before it starts
    // and the previous results stay.
    void emptyRangesAreRefused_data() {
        QTest::addColumn<int>("begin");
        QTest::addColumn<int>("end");
        QTest::newRow("equal") << 10 << 10;
        QTest::newRow("reversed") << 20 << 10;
        // The last bin is 1023, so a range from 1024 holds no bin even though its end lies above
        // its beginning.
        QTest::newRow("beyond the bins") << 1024 << 2000;
    }
    void emptyRangesAreRefused() {
        QFETCH(int, begin);
        QFETCH(int, end);
        Fixture f;
        // The marker 5.0 stands for the results of an earlier run. The empty list of calls below
        // shows that the host is not even told of a start.
        f.state->ExperimentValues.assign(kExperimentLength, 5.0);
        f.state->begin_PSTH_circular_stimulus_of_variable_radius_experiment = begin;
        f.state->end_PSTH_circular_stimulus_of_variable_radius_experiment = end;
        QVERIFY(!f.stages.runExperiment());
        QCOMPARE(f.host.messages.size(), std::size_t(1));
        QCOMPARE(f.state->ExperimentValues[0], 5.0);
        QVERIFY(f.host.calls.isEmpty());
        QVERIFY(f.state->DrawPSTH);
    }

    void rangeReachingPastTheBinsAveragesWhatExists() {
        Fixture f;
        f.state->TimeScale = 0.01; // turn-off bin beyond 1023
        f.state->begin_PSTH_circular_stimulus_of_variable_radius_experiment = 1000;
        f.state->end_PSTH_circular_stimulus_of_variable_radius_experiment = 5000;
        // With plotting off, the PSTH stage averages the range into the current experiment row,
        // here row 0, so one call is enough without the whole loop.
        f.state->DrawPSTH = false;
        QVERIFY(f.stages.CalculatePeriStimulusTimeHistogramButtonClick());
        double sum = 0;
        for (int b = 1000; b < 1024; ++b)
            sum += f.state->PSTHValues[b];
        // Of the range 1000 to 5000 only bins 1000 to 1023 exist. The sum is divided by those 24
        // bins and not by the 4000 asked for.
        QCOMPARE(f.state->ExperimentValues[0], sum / 24);
    }
};

// No application object is created, which is enough while the host only records calls. Tests with
// widgets would need QTEST_MAIN.
QTEST_APPLESS_MAIN(StagesTest)
#include "test_stages.moc"
