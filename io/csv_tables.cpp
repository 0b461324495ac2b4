/*
 * Builds the CSV text in memory; the experiment overload taking a state only picks the computed
 * averages and leaves the formatting to the span overload.
 */
#include "csv_tables.h"

#include "number_format.h"
#include "tuning.h"

namespace velmora {

std::string psthCsv(const ModelState& state) {
    // The smaller count wins: a PSTHLength of 100 with 80 stored values gives 80 rows.
    const int bins = std::min<int>(state.PSTHLength, static_cast<int>(state.PSTHValues.size()));
    std::string text = "bin,time,spike_frequency\n";
    for (int bin = 0; bin < bins; ++bin) {
        text += formatInteger(bin);
        text += ',';
        text += formatShortest(bin * state.TimeScale);
        text += ',';
        text += formatShortest(state.PSTHValues[static_cast<std::size_t>(bin)]);
        text += '\n';
    }
    return text;
}

std::string experimentCsv(const ModelState& state) {
    return experimentCsv(computedExperimentValues(state));
}

std::string experimentCsv(std::span<const double> averages) {
    std::string text = "radius_px,average_spike_frequency\n";
    // The index is the radius; an empty span yields just the header.
    for (std::size_t radius = 0; radius < averages.size(); ++radius) {
        text += formatInteger(static_cast<long long>(radius));
        text += ',';
        text += formatShortest(averages[radius]);
        text += '\n';
    }
    return text;
}

} // namespace velmora
