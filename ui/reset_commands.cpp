#include "reset_commands.h"

#include "parameter_table.h"
#include "stimulus_choice.h"

#include <initializer_list>
#include <numbers>
#include <string_view>

namespace velmora {

namespace {

using Keys = std::initializer_list<std::string_view>;

constexpr std::string_view kBeginBin = "begin_PSTH_circular_stimulus_of_variable_radius_experiment";
constexpr std::string_view kEndBin = "end_PSTH_circular_stimulus_of_variable_radius_experiment";

void setDefaults(ModelState& state, Keys keys) {
    for (auto key : keys) {
        const ParameterInfo* info = findParameter(key);
        info->setValue(state, info->defaultValue(state));
    }
}

void showValues(const ParameterControls& controls, Keys keys) {
    for (auto key : keys)
        if (ParameterControl* control = controls.find(key)) control->showValue();
}

// In the order given; each track bar that moves runs its change handling before the next moves.
void moveTrackBars(const ModelState& state, const ParameterControls& controls, Keys keys) {
    for (auto key : keys)
        if (ParameterControl* control = controls.find(key))
            control->setPositionForValue(findParameter(key)->value(state));
}

// The edit boxes, then the track bars, then the PSTH stage.
void resetAndRecompute(ModelState& state, ControlHost& host, ParameterControls& controls,
                       Keys keys) {
    setDefaults(state, keys);
    showValues(controls, keys);
    moveTrackBars(state, controls, keys);
    host.runStage(StageId::Psth);
}

} // namespace

void ResetNeuronButtonClick(ModelState& state, ControlHost& host, ParameterControls& controls) {
    // The stage then replaces the radius of the receptive field by the one it finds.
    resetAndRecompute(state, host, controls,
                      {"RadiusOfReceptiveField", "ExponentialDecay", "DistanceToSoma", "Parameter1",
                       "Parameter2"});
}

void ResetPSTHButtonClick(ModelState& state, ControlHost& host, ParameterControls& controls) {
    resetAndRecompute(state, host, controls, {"SpontaneousActivity", "TimeScale"});
}

void ResetStimulusButtonClick(ModelState& state, ControlHost& host, ParameterControls& controls) {
    const Keys shapeKeys = {"RadiusOfStimulus", "StimulusXOffset", "StimulusYOffset"};
    setDefaults(state, shapeKeys);
    setDefaults(state, {"StimulusType", "StimulusRotationAngle", "InvertedStimulus"});

    // A radio button or the check box that changes runs its click handler, and with it the
    // stimulus stage, right here.
    const bool grating = state.StimulusType == 2;
    showRotationControls(controls.window(), grating);
    host.checkStimulusTypeButton(grating ? 2 : 1);
    host.setInvertedCheckBox(state.InvertedStimulus != 0);

    showValues(controls, shapeKeys);
    moveTrackBars(state, controls, shapeKeys);

    const Keys rotationKeys = {"StimulusRotationAngle"};
    setDefaults(state, rotationKeys);
    showValues(controls, rotationKeys);
    moveTrackBars(state, controls, rotationKeys);
    state.StimulusRotationRadians = state.StimulusRotationAngle * std::numbers::pi / 180;

    host.runStage(StageId::Psth);
}

void ResetCircularExperimentButtonClick(ModelState& state, ControlHost& /*host*/,
                                        ParameterControls& controls) {
    const Keys bins = {kBeginBin, kEndBin};
    setDefaults(state, bins);
    showValues(controls, bins);
    // The range ends at the turn-off bin; lowering a position to it is not a change, so a bin
    // whose track bar cannot reach its default keeps the default while the track bar shows less.
    for (auto key : bins)
        if (ParameterControl* control = controls.find(key))
            control->setMaximum(state.turn_off_signal_PSTH_response);
    moveTrackBars(state, controls, bins);
    // No stage runs: the next experiment uses the new range.
}

} // namespace velmora
