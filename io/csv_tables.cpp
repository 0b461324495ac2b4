#include "csv_tables.h"

#include "number_format.h"

#include <algorithm>

namespace velmora {

std::string psthCsv(const ModelState& state) {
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
    const int rows =
        std::clamp<int>(state.ExperimentRow, 0, static_cast<int>(state.ExperimentValues.size()));
    std::string text = "radius_px,average_spike_frequency\n";
    for (int radius = 0; radius < rows; ++radius) {
        text += formatInteger(radius);
        text += ',';
        text += formatShortest(state.ExperimentValues[static_cast<std::size_t>(radius)]);
        text += '\n';
    }
    return text;
}

} // namespace velmora
