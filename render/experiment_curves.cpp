#include "experiment_curves.h"

#include "number_format.h"
#include "parameter_table.h"
#include "tuning.h"

namespace velmora {

namespace {

struct CurveParameter {
    const char* caption;
    ParameterId id;
    // How the value reads in a legend; null for a number after the caption.
    std::string (*text)(double value);
};

std::string stimulusTypeText(double type) {
    return type == 2 ? "Grating stimulus" : "Circular stimulus";
}

std::string invertedText(double inverted) {
    return inverted != 0 ? "Inverted stimulus" : "Stimulus not inverted";
}

// Captions as the window's controls show them, shortened where the control's caption is a
// sentence. The order is the order of the pages.
const CurveParameter kCurveParameters[kCurveParameterCount] = {
    {"Dendritic attenuation", ParameterId::ExponentialDecay, nullptr},
    {"Distance to soma", ParameterId::DistanceToSoma, nullptr},
    {"Parameter #1", ParameterId::Parameter1, nullptr},
    {"Parameter #2", ParameterId::Parameter2, nullptr},
    {"", ParameterId::StimulusType, stimulusTypeText},
    {"Rotation", ParameterId::StimulusRotationAngle, nullptr},
    {"", ParameterId::InvertedStimulus, invertedText},
    {"Spontaneous activity", ParameterId::SpontaneousActivity, nullptr},
    {"Time scale", ParameterId::TimeScale, nullptr},
    {"Begin bin", ParameterId::BeginBin, nullptr},
    {"End bin", ParameterId::EndBin, nullptr},
};

const std::array<QRgb, kMaxKeptCurves> kKeptColours = {
    qRgb(230, 159, 0),   // orange
    qRgb(86, 180, 233),  // sky blue
    qRgb(0, 158, 115),   // bluish green
    qRgb(204, 121, 167), // reddish purple
    qRgb(0, 114, 178),   // blue
    qRgb(213, 94, 0),    // vermilion
};

} // namespace

CurveParameters curveParameters(const ModelState& state) {
    CurveParameters parameters;
    for (int i = 0; i < kCurveParameterCount; ++i)
        parameters[i] = parameterInfo(kCurveParameters[i].id).value(state);
    return parameters;
}

ExperimentRun experimentRun(const ModelState& state) {
    const auto computed = computedExperimentValues(state);
    return {
        {computed.begin(), computed.end()}, state.RadiusOfReceptiveField, curveParameters(state)};
}

std::string curveLabel(const CurveParameters& kept, const CurveParameters& current,
                       char separator) {
    std::string label;
    for (int i = 0; i < kCurveParameterCount; ++i) {
        if (kept[i] == current[i]) continue;
        const CurveParameter& parameter = kCurveParameters[i];
        if (!label.empty()) label += ", ";
        label += parameter.text
                     ? parameter.text(kept[i])
                     : std::string(parameter.caption) + " " + formatNumber(kept[i], separator);
    }
    return label.empty() ? "Same parameters" : label;
}

std::span<const QRgb> keptCurveColours() {
    return kKeptColours;
}

QRgb keptCurveColour(std::size_t k) {
    return kKeptColours[k % kKeptColours.size()];
}

} // namespace velmora
