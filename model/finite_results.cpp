#include "finite_results.h"

#include "computations.h"
#include "number_format.h"
#include "parameter_table.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace velmora {

namespace {

bool finite(double value) {
    return std::isfinite(value);
}

// The chain from the receptive field to the bins on a copy of the model, without any output.
void computePsthQuietly(ModelState& state) {
    if (state.Parameter1 == 0 || state.Parameter2 == 0) return; // refused before any number
    state.DelayOrderValid = false;
    computeReceptiveFieldRadius(state);
    computeReceptiveFieldPoints(state);
    computeStimulus(state);
    findMinimalLitDelay(state);
    sortByDelay(state);
    if (state.TimeScale > 0 && finite(state.TimeScale)) {
        computeTimeAxis(state);
    } else {
        state.StimulusOnDuration = state.MaximalDelay * 6;
        state.RecordingDuration = state.StimulusOnDuration * 2;
        state.PSTHBinCount = 0;
    }
    computeBins(state);
}

const ParameterInfo* parameterBeyondRange(const ModelState& state) {
    auto trial = std::make_unique<ModelState>(state);
    for (const ParameterInfo& info : parameterTable()) {
        // The radius of the field is a result of the stage, the integers cannot be the cause.
        if (info.type != ParameterType::Real || info.id == ParameterId::RadiusOfReceptiveField)
            continue;
        const double value = info.value(state);
        if (value == info.defaultValue(state)) continue;
        *trial = state;
        info.setValue(*trial, info.defaultValue(state));
        computePsthQuietly(*trial);
        if (psthResultsFinite(*trial)) return &info;
    }
    return nullptr;
}

} // namespace

bool psthResultsFinite(const ModelState& state) {
    if (!finite(state.RadiusOfReceptiveField) || !finite(state.MaximalDelay) ||
        !finite(state.StimulusOnDuration) || !finite(state.RecordingDuration))
        return false;
    // Not only every bin: every average the experiment may take over them must be a number too.
    // A sum of magnitudes that stays finite holds both (a NaN or infinite bin makes it so too).
    const auto bins = state.PSTHValues.begin();
    double magnitudes = 0;
    std::for_each(bins, bins + std::min<std::size_t>(state.PSTHLength, state.PSTHValues.size()),
                  [&](double bin) { magnitudes += std::abs(bin); });
    return finite(magnitudes);
}

std::string beyondRangeMessage(const ModelState& state) {
    const std::string what = "beyond the range of numbers; the PSTH was not computed.";
    if (const ParameterInfo* info = parameterBeyondRange(state))
        return std::string(info->key) + " = " + formatNumber(info->value(state)) +
               " takes the model " + what + " Please enter a value nearer its default, " +
               formatNumber(info->defaultValue(state)) + ".";
    return "These parameters together take the model " + what;
}

} // namespace velmora
