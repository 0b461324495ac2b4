/*
 * Gives a model state its zeroed working arrays and passes its parameters through the table's
 * sanitising rules.
 */
#include "model_state.h"

#include "parameter_table.h"

namespace velmora {

ModelState::ModelState(StateArrays arrays) {
    // The arrays stay empty although PointCount still reads 250000, so such a state must not be
    // indexed.
    if (arrays == StateArrays::Omitted) return;
    PropagationDelay.assign(kPointCount, 0.0);
    ReceptiveFieldWeight.assign(kPointCount, 0.0);
    ReceptiveFieldProfile.assign(kFieldWidth, 0.0);
    StimulusSignal.assign(kPointCount, 0.0);
    SortedPointIndex.assign(kPointCount, 0);
    SortedStimulusWeight.assign(kPointCount, 0.0);
    SortedStimulusSignal.assign(kPointCount, 0.0);
    PSTHValues.assign(kPSTHLength, 0.0);
    ExperimentValues.assign(kExperimentLength, 0.0);
    DelayScratch.assign(kPointCount, 0.0);
    // Pixel (0, 0) lies farthest from the centre: 250 * 250 + 250 * 250 = 125000, itself an index,
    // hence the + 1 below.
    constexpr int maxR2 =
        (kFieldWidth / 2) * (kFieldWidth / 2) + (kFieldHeight / 2) * (kFieldHeight / 2);
    Radial.delay.assign(maxR2 + 1, 0.0);
    Radial.weight.assign(maxR2 + 1, 0.0);
    Radial.known.assign(maxR2 + 1, 0);
}

void sanitiseParameters(ModelState& state) {
    for (const auto& info : parameterTable()) {
        const double value = info.value(state);
        // A NaN compares unequal even to itself, so it always takes this branch.
        if (const double sanitised = sanitisedValue(info, value); sanitised != value)
            info.setValue(state, sanitised);
    }
}

} // namespace velmora
