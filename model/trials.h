#pragma once
// Trials: spike trains drawn from the PSTH's rate, the same to the last bit on every machine.
//
// Units. The PSTH holds spike frequencies in spikes per second; its time axis is in the model's
// time units, and one time unit is taken as one millisecond (the default bin of 0.3 time units
// is 0.3 ms, the default recording about 117 ms). Bin t samples the instant t x TimeScale, so a
// trial draws one spike or none at each of the bins 0 to PSTHBinCount - 1 (the recording: the
// bins after it are not recorded), with the probability
//
//     p = (rate x TimeScale) / 1000        (spikes/s x time units / (time units per second))
//
// computed as one multiplication and one division of doubles, both correctly rounded everywhere.
//
// The draw. Every (seed, trial, bin) has its own 53 random bits from SplitMix64's mixing
// function m, a bijection of 64-bit words built of shifts, xors and wrapping multiplications:
//
//     key(seed)        = m(seed)
//     key(seed, trial) = m(key(seed) + (trial + 1) x G)          G = 0x9E3779B97F4A7C15
//     u(seed, trial, bin) = m(key(seed, trial) + (bin + 1) x G) >> 11      (0 <= u < 2^53)
//
// (within a trial, u is SplitMix64's sequence seeded with the trial's key). The bin spikes when
// u < ceil(p x 2^53): an integer comparison, p x 2^53 being exact, so the chance is p to within
// 2^-53 and no floating-point function of any platform takes part. A p above 1 (a rate over
// 1000 / TimeScale spikes/s) cannot be held by one bin: such a bin spikes in every trial and the
// result says how many bins were over; a negative rate (the PSTH can fall below 0 after the
// switch-off) spikes in no trial, and is said too.

#include "simulation.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace velmora {

// Seeds are the whole numbers a double holds exactly, so that a record's seed reads back the same
// in every JSON reader (a JavaScript number among them).
inline constexpr std::uint64_t kLargestSeed = (std::uint64_t{1} << 53) - 1;
inline constexpr int kMostTrials = 1'000'000;
inline constexpr double kTimeUnitsPerSecond = 1000;

struct TrialSettings {
    int count = 0; // 0: no trials, the rate model alone
    std::uint64_t seed = 0;
};

// The 53 random bits of one bin of one trial, as above.
std::uint64_t trialBits(std::uint64_t seed, std::uint64_t trial, std::uint64_t bin);

// The chance of a spike in a bin of this rate (spikes/s) and duration (time units), before it is
// limited to [0, 1].
double spikeProbability(double rate, double binDuration);

struct SpikeTrials {
    TrialSettings settings;
    ParameterValues parameters{};    // of the PSTH drawn from
    double binDuration = 0;          // TimeScale, in time units
    std::vector<double> probability; // per bin drawn (0 to binCount - 1), limited to [0, 1]
    // The spikes trial by trial, each trial's bins ascending: trial k's spikes are
    // spikeBins[trialStart[k]] to spikeBins[trialStart[k + 1] - 1]. trialStart has count + 1
    // entries.
    std::vector<std::int32_t> spikeBins;
    std::vector<std::size_t> trialStart;
    int overRateBins = 0;              // bins with p > 1: a spike in every trial
    int negativeRateBins = 0;          // bins with a rate below 0: no spike in any trial
    std::vector<std::string> messages; // the two counts in words, when they are not 0

    int binCount() const { return static_cast<int>(probability.size()); }
    int trialCount() const { return settings.count; }
    std::span<const std::int32_t> spikesOf(int trial) const;
    double timeOf(int bin) const { return bin * binDuration; } // the instant the bin samples
};

// Trials drawn from these rates (spikes/s, one per bin) with bins of `binDuration` time units.
// A count of 0 or below gives no trials; a count above kMostTrials is the caller's to refuse.
SpikeTrials spikeTrains(std::span<const double> rates, double binDuration, TrialSettings settings);

// Trials drawn from a computed PSTH: its bins 0 to binCount - 1, with TimeScale as the bin.
SpikeTrials trials(const PsthResult& psth, int trialCount, std::uint64_t seed);

// The PSTH the spikes make: per bin drawn, the mean rate over the trials (spikes/s) with its
// standard error (the sample standard deviation over the trials divided by the square root of
// their number, in spikes/s; NaN for fewer than 2 trials), and the Fano factor of the bin's
// spike counts (sample variance / mean; NaN where no trial spiked).
struct TrialPsth {
    std::vector<double> rate;
    std::vector<double> sem;
    std::vector<double> fano;
};
TrialPsth trialPsth(const SpikeTrials& trials);

// The spike counts of the trials in bins [firstBin, endBin): their mean, sample variance and
// Fano factor (NaN as above).
struct SpikeCountStatistics {
    double mean = 0;
    double variance = 0;
    double fano = 0;
};
SpikeCountStatistics spikeCountStatistics(const SpikeTrials& trials, int firstBin, int endBin);

} // namespace velmora
