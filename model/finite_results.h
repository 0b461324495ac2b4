#pragma once
// Parameters that take the model beyond the range of numbers: a decay of -1E12 makes every
// weight infinite and the PSTH NaN, a soma 1E300 away makes the delays infinite, a spontaneous
// activity of 1E307 makes the averages of the bins infinite. Such a
// parameter set is refused with a message that names the parameter, so that no NaN or INF
// reaches a picture, a table or a file.

#include "model_state.h"

#include <string>

namespace velmora {

// Whether what the PSTH stage hands on (the radius, the delays and durations, every bin) is a
// finite number, and so is the sum of any of the bins, so that the experiment's averages over
// them are numbers too (a spontaneous activity of 1E307 gives finite bins, but not their sum).
bool psthResultsFinite(const ModelState& state);

// For results that are not finite: which parameter takes them there, found as the first one whose
// default (every other value kept) makes them finite again, and what the user can do.
std::string beyondRangeMessage(const ModelState& state);

} // namespace velmora
