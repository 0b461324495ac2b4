// The full PSTH chain and the variable-radius experiment, ours beside the plain algorithm.
// Run: build/dev/bench/bench_chain (release build gives the real figures).

#include "headless_host.h"
#include "parameter_set.h"
#include "plain_psth.h"
#include "simulation.h"
#include "stages.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace velmora;

namespace {

void chain(benchmark::State& run) {
    auto state = std::make_unique<ModelState>();
    HeadlessHost host(*state);
    Stages stages(*state, host);
    for (auto _ : run) {
        state->Radial.radius = -1; // a changed neuron: the field is computed afresh each time
        stages.CalculatePeriStimulusTimeHistogramButtonClick();
        benchmark::DoNotOptimize(state->PSTHValues.data());
    }
}

void plainChain(benchmark::State& run) {
    auto state = std::make_unique<ModelState>();
    for (auto _ : run) {
        state->Radial.radius = -1;
        plain::chain(*state);
        benchmark::DoNotOptimize(state->PSTHValues.data());
    }
}

void experiment(benchmark::State& run) {
    auto state = std::make_unique<ModelState>();
    state->TimeScale = run.range(0) / 1000.0;
    HeadlessHost host(*state);
    Stages stages(*state, host);
    for (auto _ : run) {
        stages.runExperiment();
        benchmark::DoNotOptimize(state->ExperimentValues.data());
    }
    run.counters["steps"] = state->ExperimentRow;
}

// The whole experiment of a parameter set as velmora-cli, the sweep and Python run it: prefix
// sums where they give the same numbers (argument 1), or one chain per radius (argument 0); the
// model left whole at the last radius (argument 2 is 0, as velmora-cli's experiment and the
// window leave it), or the averages alone (1, as the sweeps, the maps and the metrics take them).
void simulationExperiment(benchmark::State& run) {
    Simulation simulation;
    ParameterValues values = parameterValues(ModelState());
    valueOf(values, ParameterId::TimeScale) = run.range(1) / 1000.0;
    ExperimentControl control;
    control.stepByStep = run.range(0) == 0;
    control.averagesOnly = run.range(2) == 1;
    bool fromPrefixSums = false;
    for (auto _ : run) {
        const ExperimentResult result = simulation.experiment(values, control);
        fromPrefixSums = result.fromPrefixSums;
        benchmark::DoNotOptimize(result.averages.data());
    }
    run.counters["prefix sums"] = fromPrefixSums;
}

// The same steps the plain way: a centred disc of every radius, averaged over bins 0 to 29.
void plainExperiment(benchmark::State& run) {
    auto state = std::make_unique<ModelState>();
    state->TimeScale = run.range(0) / 1000.0;
    state->StimulusYOffset = 0;
    for (auto _ : run) {
        computeReceptiveFieldRadius(*state);
        const int radius = static_cast<int>(state->RadiusOfReceptiveField);
        for (int step = 0; step < radius; ++step) {
            state->RadiusOfStimulus = step;
            plain::chain(*state);
            double sum = 0;
            for (int b = 0; b < 30; ++b)
                sum += state->PSTHValues[b];
            state->ExperimentValues[step] = sum / 30;
        }
        benchmark::DoNotOptimize(state->ExperimentValues.data());
    }
}

} // namespace

BENCHMARK(chain)->Unit(benchmark::kMillisecond);
BENCHMARK(plainChain)->Unit(benchmark::kMillisecond);
BENCHMARK(experiment)->Arg(300)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(simulationExperiment)
    ->ArgsProduct({{0, 1}, {300, 50}, {0, 1}})
    ->ArgNames({"prefix", "ts", "averagesOnly"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(plainExperiment)->Arg(300)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
