#pragma once
// velmora-cli map: one metric over a plane of two varied parameters, on every core, as a tidy CSV
// table, a PNG heat map or an SVG/PDF figure.

#include "cli_options.h"

namespace velmora::cli {

extern const char* const kMapHelp;

// `map --x KEY=FROM:TO:STEP --y KEY=FROM:TO:STEP --metric NAME [--output FILE]`; throws
// UsageError on bad input before anything is computed or written.
int map(const Options& options);

} // namespace velmora::cli
