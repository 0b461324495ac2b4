/*
 * Builds the table in memory by walking the trials in order and appending a row for each spike.
 */
#include "trial_tables.h"

#include "number_format.h"

namespace velmora {

std::string trialsCsv(const SpikeTrials& trials) {
    std::string text = "trial,bin,time\n";
    text.reserve(text.size() + trials.spikeBins.size() * 16);
    for (int trial = 0; trial < trials.trialCount(); ++trial) {
        // Formatted once per trial, since its rows all start with the same number and comma.
        const std::string trialText = formatInteger(trial) + ',';
        for (const std::int32_t bin : trials.spikesOf(trial)) {
            text += trialText;
            text += formatInteger(bin);
            text += ',';
            text += formatShortest(trials.timeOf(bin));
            text += '\n';
        }
    }
    return text;
}

} // namespace velmora
