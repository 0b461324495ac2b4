/*
 * Turns a rate curve into reproducible spike trains and sums those trains up again. spikeTrains
 * converts each rate to an integer threshold once, then compares it with hashed bits for every
 * trial, storing the spikes in one flat list with a start offset per trial. trialPsth and
 * spikeCountStatistics read that result and share statisticsOf. The bits depend on seed, trial and
 * bin alone, so no generator state passes from one draw to the next.
 */
#include "trials.h"

#include "number_format.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora {

namespace {

constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15;
constexpr double kTwoTo53 = 9007199254740992.0;
constexpr std::uint64_t kAlways = std::uint64_t{1} << 53; // above every u

// SplitMix64's finaliser: a bijection of 64-bit words, wrapping arithmetic only.
constexpr std::uint64_t mix(std::uint64_t z) {
    // Both multipliers are odd, hence invertible modulo 2^64, and a xor with the word's own right
    // shift can be undone. An even multiplier would merge different inputs.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
    return z ^ (z >> 31);
}

// key(seed, trial) from key(seed).
std::uint64_t trialKey(std::uint64_t seedKey, std::uint64_t trial) {
    // The + 1 matters because mix(0) is 0: with seed 0 the seed key is 0, and trial 0 and then bin
    // 0 would otherwise get all-zero bits, which lie below every positive threshold.
    return mix(seedKey + (trial + 1) * kGolden);
}

std::uint64_t binBits(std::uint64_t key, std::uint64_t bin) {
    return mix(key + (bin + 1) * kGolden) >> 11;
}

// u < threshold spikes with the chance threshold / 2^53: the smallest whole number not below
// p x 2^53, found with conversions alone (the product is exact, being a power-of-two scaling).
std::uint64_t thresholdOf(double p) {
    const double scaled = p * kTwoTo53;
    // For p = 2^-54, scaled is 0.5: it truncates to 0 and is raised to 1, so even the smallest
    // positive p keeps one value of u that spikes. The caller handles p >= 1 itself.
    auto whole = static_cast<std::uint64_t>(scaled); // truncation: 0 <= scaled < 2^53 here
    if (static_cast<double>(whole) < scaled) ++whole;
    return whole;
}

std::string binsText(int count) {
    return formatInteger(count) + (count == 1 ? " bin" : " bins");
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Mean, sample variance and Fano factor of n counts with these sums.
SpikeCountStatistics statisticsOf(double sum, double sumOfSquares, double n) {
    SpikeCountStatistics s;
    // Counts 1, 0, 1, 0 give sum 2 and squares 2: mean 0.5, variance (2 - 1) / 3 = 1/3, Fano
    // factor 2/3. With n = 0 the mean is NaN, which fails the > 0 test, so all three are NaN.
    s.mean = n > 0 ? sum / n : kNaN;
    s.variance = n > 1 ? (sumOfSquares - sum * s.mean) / (n - 1) : kNaN;
    s.fano = s.mean > 0 ? s.variance / s.mean : kNaN;
    return s;
}

} // namespace

std::uint64_t trialBits(std::uint64_t seed, std::uint64_t trial, std::uint64_t bin) {
    return binBits(trialKey(mix(seed), trial), bin);
}

double spikeProbability(double rate, double binDuration) {
    // 50 spikes/s in a bin of 0.3 time units gives 50 x 0.3 / 1000 = 0.015. Regrouping the factors
    // could round differently and change which bins spike.
    return rate * binDuration / kTimeUnitsPerSecond;
}

std::span<const std::int32_t> SpikeTrials::spikesOf(int trial) const {
    const auto k = static_cast<std::size_t>(trial);
    // The span points into spikeBins, so it must not outlive this object or a change to that
    // vector. The extra last entry of trialStart lets k + 1 work for the final trial.
    return std::span<const std::int32_t>(spikeBins).subspan(trialStart[k],
                                                            trialStart[k + 1] - trialStart[k]);
}

SpikeTrials spikeTrains(std::span<const double> rates, double binDuration, TrialSettings settings) {
    SpikeTrials result;
    // Clamped before it is stored, so that trialCount() agrees with the number of offsets written
    // below.
    settings.count = std::max(settings.count, 0);
    result.settings = settings;
    result.binDuration = binDuration;
    result.probability.resize(rates.size());

    // Only the bins that can spike are drawn: each has bits of its own, so skipping the others
    // changes nothing.
    std::vector<std::int32_t> drawn;
    std::vector<std::uint64_t> threshold;
    double expected = 0;
    for (std::size_t b = 0; b < rates.size(); ++b) {
        const double p = spikeProbability(rates[b], binDuration);
        // Counted ahead of the next test, which leaves the loop body for these bins; their
        // probability stays at the 0 that resize gave it.
        if (rates[b] < 0) ++result.negativeRateBins;
        if (!(p > 0)) continue; // 0, negative or not a number: no spike
        if (p > 1) ++result.overRateBins;
        result.probability[b] = std::min(p, 1.0);
        drawn.push_back(static_cast<std::int32_t>(b));
        threshold.push_back(p >= 1 ? kAlways : thresholdOf(p));
        expected += result.probability[b];
    }
    if (result.overRateBins > 0)
        result.messages.push_back(
            binsText(result.overRateBins) + " of the PSTH ask for more than one spike per bin " +
            "(a rate above " + formatNumber(kTimeUnitsPerSecond / binDuration) +
            " spikes/s): each spikes in every trial, below its rate.");

    result.trialStart.reserve(static_cast<std::size_t>(settings.count) + 1);
    // expected is the mean number of spikes per trial, so 2 per trial over 100 trials reserves 210
    // + 64 entries. This is only an estimate: the vector still grows if the draw exceeds it.
    result.spikeBins.reserve(static_cast<std::size_t>(expected * settings.count * 1.05) + 64);
    const std::uint64_t seedKey = mix(settings.seed);
    for (int trial = 0; trial < settings.count; ++trial) {
        // Written before the trial's spikes are added; a trial without spikes therefore has the
        // same offset as the one after it.
        result.trialStart.push_back(result.spikeBins.size());
        const std::uint64_t key = trialKey(seedKey, static_cast<std::uint64_t>(trial));
        // drawn was filled in ascending order, which keeps each trial's bins sorted as the binary
        // searches in spikeCountStatistics require.
        for (std::size_t i = 0; i < drawn.size(); ++i)
            if (binBits(key, static_cast<std::uint64_t>(drawn[i])) < threshold[i])
                result.spikeBins.push_back(drawn[i]);
    }
    result.trialStart.push_back(result.spikeBins.size());
    return result;
}

SpikeTrials trials(const PsthResult& psth, int trialCount, std::uint64_t seed) {
    // Limits the view to the stored bins, whatever binCount says; a negative binCount gives an
    // empty one.
    const auto bins = std::span<const double>(psth.bins).first(
        static_cast<std::size_t>(std::clamp<int>(psth.binCount, 0, int(psth.bins.size()))));
    SpikeTrials result =
        spikeTrains(bins, valueOf(psth.parameters, ParameterId::TimeScale), {trialCount, seed});
    result.parameters = psth.parameters;
    return result;
}

TrialPsth trialPsth(const SpikeTrials& trials) {
    const std::size_t bins = trials.probability.size();
    std::vector<double> spikes(bins, 0.0);
    for (const std::int32_t bin : trials.spikeBins)
        spikes[static_cast<std::size_t>(bin)] += 1;
    const double n = trials.trialCount();
    const double binSeconds = trials.binDuration / kTimeUnitsPerSecond;
    TrialPsth psth;
    psth.rate.resize(bins);
    psth.sem.resize(bins);
    psth.fano.resize(bins);
    for (std::size_t b = 0; b < bins; ++b) {
        // A bin holds one spike or none, so the sum of the squared counts is the sum itself.
        const SpikeCountStatistics s = statisticsOf(spikes[b], spikes[b], n);
        // Undoes spikeProbability: a mean of 0.015 spikes in 0.0003 s is 50 spikes/s again.
        psth.rate[b] = s.mean / binSeconds;
        psth.sem[b] = std::sqrt(s.variance / n) / binSeconds;
        psth.fano[b] = s.fano;
    }
    return psth;
}

SpikeCountStatistics spikeCountStatistics(const SpikeTrials& trials, int firstBin, int endBin) {
    double sum = 0;
    double sumOfSquares = 0;
    for (int trial = 0; trial < trials.trialCount(); ++trial) {
        const auto spikes = trials.spikesOf(trial);
        // Counts by position in the sorted list: spikes 2, 5, 9 with the range [2, 9) give 2 - 0 =
        // 2. firstBin must not exceed endBin, or the difference can turn negative.
        const double count =
            static_cast<double>(std::lower_bound(spikes.begin(), spikes.end(), endBin) -
                                std::lower_bound(spikes.begin(), spikes.end(), firstBin));
        sum += count;
        sumOfSquares += count * count;
    }
    return statisticsOf(sum, sumOfSquares, trials.trialCount());
}

} // namespace velmora
