#pragma once
// Spike trains as a tidy table for other programs, written as the PSTH's table is: one header
// row, "," between fields, "." in numbers whatever the locale, each value as the shortest text
// that reads back to the same double, LF line ends, no comment lines.

#include "trials.h"

#include <string>

namespace velmora {

// "trial,bin,time", then one row per spike: trials from 0 in order, each trial's bins ascending;
// time is bin x TimeScale in time units, the instant the bin samples (as the PSTH table has it).
// A trial without a spike has no row.
std::string trialsCsv(const SpikeTrials& trials);

} // namespace velmora
