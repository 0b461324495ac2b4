#pragma once
// The variable-radius experiment at the cost of about one chain. A centred, non-inverted disc of
// radius k lights exactly the points within k of the centre, and when the delay order is also
// the distance order those lit points are a prefix of it. Every "on" bin of every step is then a
// prefix sum of the one sorted weight list, made with the very additions, in the very order, a
// step-by-step run makes, so the averages are the same to the last bit.

#include "headless_host.h"
#include "model_state.h"
#include "stages.h"

namespace velmora {

// Runs the experiment on `state` (straight after the chain ran once with the parameters and the
// averaged range was put in order) from prefix sums, with the same steps, progress, stop
// requests, messages and final model state as `stages.runExperiment()`. Returns false, having
// changed nothing, where prefix sums would not give the same numbers: a grating, an inverted
// stimulus, an averaged bin after the switch-off, a delay order that is not the distance order,
// no usable time scale, or weights so large that a sum could leave the range of numbers.
// `averagesOnly`: the last step's chain is not run again, so the PSTH, stimulus and sorted arrays
// are not those of the last step (for a caller that reads only the averages and parameters).
bool runExperimentFromPrefixSums(ModelState& state, HeadlessHost& host, Stages& stages,
                                 bool averagesOnly = false);

} // namespace velmora
