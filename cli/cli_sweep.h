#pragma once
// velmora-cli sweep: the variable-radius experiment for every parameter set of a grid, on every
// core, as one CSV table of the size-tuning metrics.

#include "cli_options.h"
#include "sweep_grid.h"

namespace velmora::cli {

extern const char* const kSweepHelp;

// The grid of the --vary options; throws UsageError when there is none or one cannot be used.
sweep::SweepGrid sweepGrid(const Options& options);

// `sweep --vary KEY=FROM:TO:STEP|KEY=V1,V2,... [--jobs N] [--output FILE.csv]`; throws UsageError
// on bad input before anything is computed or written.
int sweep(const Options& options);

} // namespace velmora::cli
