#include "model_state.h"

#include "parameter_table.h"

namespace velmora {

ModelState::ModelState()
    : PropagationDelay(kPointCount, 0.0), ReceptiveFieldWeight(kPointCount, 0.0),
      ReceptiveFieldProfile(kFieldWidth, 0.0), StimulusSignal(kPointCount, 0.0),
      SortedPointIndex(kPointCount, 0), SortedStimulusWeight(kPointCount, 0.0),
      SortedStimulusSignal(kPointCount, 0.0), PSTHValues(kPSTHLength, 0.0),
      ExperimentValues(kExperimentLength, 0.0), DelayScratch(kPointCount, 0.0) {
    constexpr int maxR2 =
        (kFieldWidth / 2) * (kFieldWidth / 2) + (kFieldHeight / 2) * (kFieldHeight / 2);
    Radial.delay.assign(maxR2 + 1, 0.0);
    Radial.weight.assign(maxR2 + 1, 0.0);
    Radial.known.assign(maxR2 + 1, 0);
}

void sanitiseParameters(ModelState& state) {
    for (const auto& info : parameterTable()) {
        const double value = info.value(state);
        if (const double sanitised = sanitisedValue(info, value); sanitised != value)
            info.setValue(state, sanitised);
    }
}

} // namespace velmora
