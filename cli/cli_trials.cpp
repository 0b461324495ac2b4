/*
 * Draws random spike trains from the rate of one PSTH run and writes them as a CSV table. The
 * trial count and seed are checked before the model is set up; the chain then runs once, and its
 * PSTH serves all trials. Messages go to standard error, so the table can be piped. An output
 * ending in .csv also gets a record of the parameters and trial settings, from which the same draw
 * can be repeated.
 */
#include "cli_trials.h"

#include "cli_model.h"
#include "number_format.h"
#include "parameter_record.h"
#include "simulation.h"
#include "trial_tables.h"

#include <charconv>
#include <iostream>
#include <string>

namespace velmora::cli {

// The header's extern declaration gives this constant external linkage, which the command table
// needs to refer to it. As an example of the rule in the text, a rate of 50 with a TimeScale of 2
// gives p = 50 x 2 / 1000 = 0.1 for a bin, and a spike in bin 10 has time 20.
const char* const kTrialsHelp = R"(usage: velmora-cli trials --trials N [--seed S] [options]

Runs the chain and draws N trials of spikes from the PSTH's rate: in each trial every bin of the
recording (0 to PSTHBinCount - 1) spikes once or not at all, with the chance
p = rate x TimeScale / 1000 (the rate in spikes/s, one time unit taken as one millisecond). The
draw is an integer comparison against a counter-based generator (SplitMix64 on seed, trial and
bin), so the same seed gives the same spikes on every machine and in every program of Velmora.
A bin whose rate asks for more than one spike (p above 1) spikes in every trial, and standard
error says how many bins did; a negative rate never spikes.
Writes a table: the header "trial,bin,time", one row per spike (trials from 0, each trial's bins
ascending; time = bin x TimeScale in time units), "," between fields, "." in numbers, LF line
ends. With --output FILE.csv it writes FILE.csv.json beside it, the record of the parameters with
the trial count and the seed (accepted by --params).

  --trials N   the number of trials, 1 to 1000000
  --seed S     the seed, a whole number from 0 to 9007199254740991 (default 1)
)";

namespace {

// A whole decimal number from 0 to `largest`, digits only.
std::optional<std::uint64_t> wholeNumber(const std::string& text, std::uint64_t largest) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars skips no spaces and takes no sign here, so " 5", "+5" and "-5" fail. "12x" stops
    // before the end, and a number too large for 64 bits sets the error, so it cannot wrap round
    // to a small one. Leading zeros are accepted.
    if (text.empty() || error != std::errc() || stop != end || value > largest) return {};
    return value;
}

} // namespace

TrialSettings trialSettings(const Options& options) {
    if (options.trials.empty()) throw UsageError("trials needs --trials N");
    const auto count = wholeNumber(options.trials, kMostTrials);
    // wholeNumber allows 0, which is right for a seed but not for a count, so 0 is refused here.
    if (!count || *count == 0)
        throw UsageError("--trials takes a whole number from 1 to " + formatInteger(kMostTrials) +
                         ", not \"" + options.trials + "\"");
    // The cast comes after the check against kMostTrials. The 1 is the seed used without --seed,
    // and the help text states it as well.
    TrialSettings settings{static_cast<int>(*count), 1};
    if (!options.seed.empty()) {
        const auto seed = wholeNumber(options.seed, kLargestSeed);
        if (!seed)
            throw UsageError("--seed takes a whole number from 0 to " +
                             formatInteger(static_cast<long long>(kLargestSeed)) + ", not \"" +
                             options.seed + "\"");
        settings.seed = *seed;
    }
    return settings;
}

int trials(const Options& options) {
    const TrialSettings settings = trialSettings(options);
    const ParameterValues given = parametersFromOptions(options);
    Simulation simulation;
    const PsthResult psth = simulation.psth(given);
    for (const std::string& message : psth.messages)
        std::cerr << message << '\n';
    // Checked before drawing, since a refused model has no rate to draw from; its messages are
    // already out and give the details.
    if (!psth.computed()) throw UsageError(std::string(kModelRefusal));
    // Qualified to name the function that draws the spikes, not the command it is called from.
    const SpikeTrials drawn = velmora::trials(psth, settings.count, settings.seed);
    for (const std::string& message : drawn.messages)
        std::cerr << "velmora-cli: " << message << '\n';
    // The record is saved beside a named file, so this path is taken only when --output has the
    // .csv extension. Other names get the table alone.
    if (hasExtension(options.outputFile, ".csv"))
        writeOutputWithRecord(options, trialsCsv(drawn),
                              parameterRecord(given, "velmora-cli trials", settings));
    else
        writeOutput(options, trialsCsv(drawn));
    return 0;
}

} // namespace velmora::cli
