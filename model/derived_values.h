#pragma once
// The values the recompute chain derives from the parameters: the receptive field's radius, the
// delays, the durations and the bins of the PSTH. velmora-cli info lists them, and every record of
// an output carries them so that a reader sees what the parameters meant without running the model.

#include "model_state.h"
#include "parameter_set.h"

#include <string_view>
#include <vector>

namespace velmora {

struct DerivedValue {
    std::string_view key; // the name of the ModelState field
    double value = 0;
    bool isInteger = false; // a bin or a position, written as a plain integer
};

// The derived values as the state holds them now, in a fixed order.
std::vector<DerivedValue> derivedValues(const ModelState& state);

// Runs the whole chain without a window on the parameters (sanitised as at start) and returns its
// derived values.
std::vector<DerivedValue> derivedValuesFor(const ParameterValues& parameters);

// Copies every settings-file parameter from one state to another.
void copyParameters(const ModelState& from, ModelState& to);

} // namespace velmora
