#pragma once
// The PSTH and the experiment as tidy tables for other programs: one header row naming every
// column with its unit, "," between fields, "." in numbers whatever the locale, each value as the
// shortest text that reads back to the same double, LF line ends, no comment lines.

#include "model_state.h"

#include <span>
#include <string>

namespace velmora {

// "bin,time,spike_frequency", then all PSTHLength bins of PSTHValues as they stand, bin 0 first;
// time is bin x TimeScale, the instant the bin samples (as the plot colours it).
std::string psthCsv(const ModelState& state);

// "radius_px,average_spike_frequency", then one row per radius the last experiment computed
// (0 to ExperimentRow - 1).
std::string experimentCsv(const ModelState& state);
// The same table of these averages (entry r: radius r).
std::string experimentCsv(std::span<const double> averages);

} // namespace velmora
