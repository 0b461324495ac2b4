#pragma once
// The sweep as a CSV table: one header row, then one row per parameter set in grid order: the
// varied keys, the five size-tuning metrics and a message. Comma separated, "." as the decimal
// separator, numbers in full precision (the shortest text that reads back to the same double),
// LF line ends. A set without metrics has its metric fields empty and says why in the message.

#include "parameter_set.h"
#include "sweep_grid.h"

#include <cstddef>
#include <string>

namespace velmora::sweep {

std::string csvHeader(const SweepGrid& grid);

// The row of set `index`, with its line end.
std::string csvRow(const SweepGrid& grid, std::size_t index, const ParameterSetResult& result);

} // namespace velmora::sweep
