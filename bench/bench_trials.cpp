// Spike trains beside the chain they are drawn from: 1,000 trials of the default PSTH should take
// at most five times one chain.
// Run: build/dev/bench/bench_trials (release build gives the real figures).

#include "simulation.h"
#include "trials.h"

#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

const ParameterValues kDefaults = parameterValues(ModelState());

// The chain as velmora-cli trials and velmora.trials run it before they draw.
void psthChain(benchmark::State& run) {
    Simulation simulation;
    for (auto _ : run) {
        const PsthResult psth = simulation.psth(kDefaults);
        benchmark::DoNotOptimize(psth.bins.data());
    }
}

// Trials of the default PSTH, the spikes and the PSTH they make with its error bars.
void drawnTrials(benchmark::State& run) {
    Simulation simulation;
    const PsthResult psth = simulation.psth(kDefaults);
    const int count = static_cast<int>(run.range(0));
    std::uint64_t seed = 1;
    std::size_t spikes = 0;
    for (auto _ : run) {
        const SpikeTrials trials = velmora::trials(psth, count, seed++);
        const TrialPsth fromSpikes = trialPsth(trials);
        spikes = trials.spikeBins.size();
        benchmark::DoNotOptimize(fromSpikes.sem.data());
    }
    run.counters["spikes"] = static_cast<double>(spikes);
}

} // namespace

BENCHMARK(psthChain)->Unit(benchmark::kMillisecond);
BENCHMARK(drawnTrials)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
