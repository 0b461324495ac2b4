/*
 * Reads the chain's results out of a ModelState as a keyed list, and carries parameters from one
 * state to another. derivedValuesFor runs the chain in a Simulation of its own, so no caller's
 * state is touched.
 */
#include "derived_values.h"

#include "parameter_set.h"
#include "parameter_table.h"
#include "simulation.h"

namespace velmora {

std::vector<DerivedValue> derivedValues(const ModelState& state) {
    // The keys are string literals and the numbers are copies, so the list stays valid after the
    // state is gone; derivedValuesFor relies on that.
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
    // Only parameters are written: whatever `to` had derived from its old ones stays until its
    // chain runs again.
    for (const ParameterInfo& info : parameterTable())
        info.setValue(to, info.value(from));
}

std::vector<DerivedValue> derivedValuesFor(const ParameterValues& parameters) {
    // A refused chain still has values to list: those it reached before it stopped.
    Simulation simulation;
    simulation.psth(parameters);
    return derivedValues(simulation.state());
}

} // namespace velmora
