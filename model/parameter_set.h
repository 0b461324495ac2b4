#pragma once
// One parameter set as plain numbers, so that a sweep or another program can hand a model any
// number of sets: the value of every parameter, in the order of ParameterId, integers held
// exactly as doubles.

#include "model_state.h"
#include "parameter_table.h"
#include "tuning.h"

#include <array>
#include <optional>
#include <string>

namespace velmora {

using ParameterValues = std::array<double, kParameterCount>;

inline double& valueOf(ParameterValues& values, ParameterId id) {
    return values[static_cast<std::size_t>(id)];
}
inline double valueOf(const ParameterValues& values, ParameterId id) {
    return values[static_cast<std::size_t>(id)];
}

// The parameters that `state` holds now.
ParameterValues parameterValues(const ModelState& state);

// Sets every parameter from `values`, exactly as they are.
void setParameterValues(ModelState& state, const ParameterValues& values);

// Sets every parameter from `values`, then prepares them for the chain as
// the program's start does: sanitised, with the rotation in radians derived from the angle.
void applyParameterValues(ModelState& state, const ParameterValues& values);

// The preparation alone, for a state whose parameters were set one by one.
void prepareParameters(ModelState& state);

// What the variable-radius experiment of one parameter set comes to: its size-tuning metrics, or
// a message saying why there are none (the model refused the parameters, or the curve has no
// metrics).
struct ParameterSetResult {
    std::optional<TuningMetrics> metrics;
    std::string message;  // empty when there are metrics
    bool refused = false; // the model refused the parameters: there is no curve at all
};

} // namespace velmora
