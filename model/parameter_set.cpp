/*
 * Copies parameters between a model state and a set of values by walking the parameter table, so
 * both directions cover the same rows.
 */
#include "parameter_set.h"

#include "geometry.h"
#include "parameter_table.h"

namespace velmora {

ParameterValues parameterValues(const ModelState& state) {
    ParameterValues values{};
    for (const ParameterInfo& info : parameterTable())
        valueOf(values, info.id) = info.value(state);
    return values;
}

// Leaves out prepareParameters, which applyParameterValues runs afterwards.
void setParameterValues(ModelState& state, const ParameterValues& values) {
    for (const ParameterInfo& info : parameterTable())
        info.setValue(state, valueOf(values, info.id));
}

void applyParameterValues(ModelState& state, const ParameterValues& values) {
    setParameterValues(state, values);
    prepareParameters(state);
}

void prepareParameters(ModelState& state) {
    // Goes first, so the radians are derived from the values it leaves.
    sanitiseParameters(state);
    deriveRotationRadians(state);
}

} // namespace velmora
