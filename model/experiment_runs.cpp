/*
 * Reduces a finished experiment to what its curve needs and words the difference between two runs.
 * Both experimentRun overloads, from a result or from a live state, take their parameters through
 * curveParameters, which fills an array in the order of kCurveParameters. curveLabel walks the
 * same order, so an index means the same parameter in each array.
 */
#include "experiment_runs.h"

#include "number_format.h"
#include "parameter_descriptions.h"
#include "tuning.h"

namespace velmora {

namespace {

std::string stimulusTypeText(double type) {
    return type == 2 ? "Grating stimulus" : "Circular stimulus";
}

std::string invertedText(double inverted) {
    return inverted != 0 ? "Inverted stimulus" : "Stimulus not inverted";
}

// The text a legend gives a value that it names without a caption.
std::string valueText(ParameterId id, double value) {
    // Every parameter other than StimulusType gets the inverted wording, so a further one with
    // LegendName::ValueText needs its own case here.
    return id == ParameterId::StimulusType ? stimulusTypeText(value) : invertedText(value);
}

// The parameters the legend names, in the order of their descriptions (the order of the pages).
constexpr std::array<const ParameterDescription*, kCurveParameterCount> curveDescriptions() {
    // The array's size and the filter below must agree: one description too many fails to compile
    // in the constexpr evaluation, one too few leaves a null pointer that curveParameters would
    // dereference.
    std::array<const ParameterDescription*, kCurveParameterCount> named{};
    std::size_t next = 0;
    for (const ParameterDescription& description : parameterDescriptions())
        if (description.legend != LegendName::None) named[next++] = &description;
    return named;
}
constexpr auto kCurveParameters = curveDescriptions();

} // namespace

CurveParameters curveParameters(const ParameterValues& values) {
    CurveParameters parameters;
    for (int i = 0; i < kCurveParameterCount; ++i)
        parameters[i] = valueOf(values, kCurveParameters[i]->id);
    return parameters;
}

CurveParameters curveParameters(const ModelState& state) {
    return curveParameters(parameterValues(state));
}

ExperimentRun experimentRun(const ExperimentResult& result) {
    return {result.averages, valueOf(result.parameters, ParameterId::RadiusOfReceptiveField),
            curveParameters(result.parameters)};
}

ExperimentRun experimentRun(const ModelState& state) {
    const auto computed = computedExperimentValues(state);
    // The averages are copied into the run's own vector, so a later run on the same state leaves a
    // kept curve as it was.
    return {
        {computed.begin(), computed.end()}, state.RadiusOfReceptiveField, curveParameters(state)};
}

std::string curveLabel(const CurveParameters& kept, const CurveParameters& current,
                       char separator) {
    std::string label;
    for (int i = 0; i < kCurveParameterCount; ++i) {
        // The comparison is exact, so a difference too small to show in the formatted number still
        // names the parameter.
        if (kept[i] == current[i]) continue;
        const ParameterDescription& parameter = *kCurveParameters[i];
        if (!label.empty()) label += ", ";
        label +=
            parameter.legend == LegendName::ValueText
                ? valueText(parameter.id, kept[i])
                : std::string(parameter.legendCaption) + " " + formatNumber(kept[i], separator);
    }
    return label.empty() ? "Same parameters" : label;
}

} // namespace velmora
