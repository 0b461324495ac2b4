#include "parameter_set.h"

#include "experiment_run.h"
#include "geometry.h"
#include "headless_host.h"
#include "parameter_table.h"

namespace velmora {

ParameterValues parameterValues(const ModelState& state) {
    ParameterValues values{};
    for (const ParameterInfo& info : parameterTable())
        valueOf(values, info.id) = info.value(state);
    return values;
}

void setParameterValues(ModelState& state, const ParameterValues& values) {
    for (const ParameterInfo& info : parameterTable())
        info.setValue(state, valueOf(values, info.id));
}

void applyParameterValues(ModelState& state, const ParameterValues& values) {
    setParameterValues(state, values);
    prepareParameters(state);
}

void prepareParameters(ModelState& state) {
    sanitiseParameters(state);
    deriveRotationRadians(state);
}

ParameterSetResult computeParameterSet(ModelState& state, const ParameterValues& values) {
    applyParameterValues(state, values);
    HeadlessHost host(state);
    const ExperimentOutcome outcome = runVariableRadiusExperiment(state, host);
    if (!outcome.completed()) return {std::nullopt, outcome.message, true};
    const auto averages = computedExperimentValues(state);
    auto metrics = tuningMetrics(averages, state.SpontaneousActivity);
    if (!metrics) return {std::nullopt, noTuningMetricsReason(averages), false};
    return {metrics, {}, false};
}

} // namespace velmora
