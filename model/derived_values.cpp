#include "derived_values.h"

#include "headless_host.h"
#include "parameter_set.h"
#include "parameter_table.h"
#include "stages.h"

#include <memory>

namespace velmora {

std::vector<DerivedValue> derivedValues(const ModelState& state) {
    return {
        {"RadiusOfReceptiveField", state.RadiusOfReceptiveField},
        {"MaximalDelay", state.MaximalDelay},
        {"MinimalLitDelay", state.MinimalLitDelay},
        {"StimulusOnDuration", state.StimulusOnDuration},
        {"RecordingDuration", state.RecordingDuration},
        {"turn_off_signal_PSTH_response", double(state.turn_off_signal_PSTH_response), true},
        {"PSTHBinCount", double(state.PSTHBinCount), true},
        {"FirstTimedPoint", double(state.FirstTimedPoint), true},
    };
}

void copyParameters(const ModelState& from, ModelState& to) {
    for (const ParameterInfo& info : parameterTable())
        info.setValue(to, info.value(from));
}

std::vector<DerivedValue> derivedValuesFor(const ModelState& parameters) {
    // The arrays are large: on the heap, and only for the length of this run.
    const auto state = std::make_unique<ModelState>();
    copyParameters(parameters, *state);
    prepareParameters(*state);
    HeadlessHost host(*state);
    Stages stages(*state, host);
    stages.CalculatePeriStimulusTimeHistogramButtonClick();
    return derivedValues(*state);
}

} // namespace velmora
