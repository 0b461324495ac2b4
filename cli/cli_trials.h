#pragma once
// velmora-cli trials: spike trains drawn from the PSTH's rate, as a tidy CSV of spike times.

#include "cli_options.h"
#include "trials.h"

namespace velmora::cli {

extern const char* const kTrialsHelp;

// The --trials and --seed of the command line; throws UsageError when --trials is missing or
// either is not a whole number in its range.
TrialSettings trialSettings(const Options& options);

// `trials --trials N [--seed S] [--output FILE]`: one row per spike, the record beside a .csv.
int trials(const Options& options);

} // namespace velmora::cli
