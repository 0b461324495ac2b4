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
        switch (info.rule) {
        case SanitiseRule::None:
            break;
        case SanitiseRule::NegativeBecomesOne:
            if (value < 0) info.setValue(state, 1);
            break;
        case SanitiseRule::NegativeBecomesZero:
            if (value < 0) info.setValue(state, 0);
            break;
        case SanitiseRule::NotPositiveBecomesZero:
            if (value <= 0) info.setValue(state, 0);
            break;
        case SanitiseRule::NotPositiveBecomesOne:
            if (value <= 0) info.setValue(state, 1);
            break;
        case SanitiseRule::OutsideOneTwoBecomesOne:
            if (value < 1 || value > 2) info.setValue(state, 1);
            break;
        }
    }
}

} // namespace velmora
