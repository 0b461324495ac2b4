#pragma once
// The variable-radius experiment at the cost of about one chain. A centred, non-inverted disc of
// radius k lights exactly the points within k of the centre, and when the delay order is also
// the distance order those lit points are a prefix of it. Every "on" bin of every step is then a
// prefix sum of the one sorted weight list, made with the very additions, in the very order, a
// step-by-step run makes, so the averages are the same to the last bit.

#include "model_state.h"
#include "stages.h"

#include <functional>

namespace velmora {

// Runs the experiment on `state` (straight after the chain ran once with the parameters and the
// averaged range was put in order) from prefix sums, with the same steps, progress, stop
// requests, messages and final model state as `stages.runExperiment()`. Returns false, having
// changed nothing, where prefix sums would not give the same numbers: a grating, an inverted
// stimulus, an averaged bin after the switch-off, a delay order that is not the distance order,
// no usable time scale, or weights so large that a sum could leave the range of numbers.
// `averagesOnly`: the last step's chain is not run again, so the PSTH, stimulus and sorted arrays
// are not those of the last step (for a caller that reads only the averages and parameters).
bool runExperimentFromPrefixSums(ModelState& state, Stages& stages, bool averagesOnly = false);

// The experiment where the chain has not run with the parameters yet (a window's run): radius 0
// goes through `chain`, and every radius after it comes from prefix sums where they give the same
// numbers. A radius goes through `chain` again where they do not, and while the stimulus page is
// the active one, whose picture a chain draws anew at every radius. Steps, progress, stop
// requests, messages, the pictures shown and the final model state are those of
// `stages.runExperiment()`; returns what it returns. While the run lasts, `completeStep` makes the
// model whole at the radius just computed, as a chain at that radius leaves it, so that whatever
// reads the arrays between two steps (a save, a copy, a page or palette change) finds that step;
// it is empty again once the run has ended.
bool runExperimentAfterFirstChain(Stages& stages, const std::function<bool()>& chain,
                                  std::function<void()>& completeStep);

} // namespace velmora
