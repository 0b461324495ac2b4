#include "parameter_set.h"

#include "experiment_run.h"
#include "geometry.h"
#include "headless_host.h"
#include "parameter_table.h"


namespace velmora {

ParameterValues parameterValues(const ModelState& state) {
    ParameterValues values;
    values.reserve(parameterTable().size());
    for (const ParameterInfo& info : parameterTable())
        values.push_back(info.value(state));
    return values;
}

void applyParameterValues(ModelState& state, const ParameterValues& values) {
    const auto table = parameterTable();
    for (std::size_t i = 0; i < table.size() && i < values.size(); ++i)
        table[i].setValue(state, values[i]);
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
