#include "reset_commands.h"

#include "control_rules.h"
#include "geometry.h"
#include "parameter_table.h"
#include "stimulus_choice.h"

#include <vector>

namespace velmora {

namespace {

using Pairs = std::vector<ParameterControl*>;

void setDefault(ModelState& state, ParameterId id) {
    const ParameterInfo& info = parameterInfo(id);
    info.setValue(state, info.defaultValue(state));
}

void setDefaults(ModelState& state, const Pairs& pairs) {
    for (ParameterControl* pair : pairs)
        setDefault(state, pair->row().id);
}

void showValues(const Pairs& pairs) {
    for (ParameterControl* pair : pairs)
        pair->showValue();
}

// In the order given; each track bar that moves runs its change handling before the next moves.
void moveTrackBars(const ModelState& state, const Pairs& pairs) {
    for (ParameterControl* pair : pairs)
        pair->setPositionForValue(pair->row().info().value(state));
}

// The edit boxes, then the track bars, then the PSTH stage.
void resetAndRecompute(ModelState& state, ControlHost& host, const Pairs& pairs) {
    setDefaults(state, pairs);
    showValues(pairs);
    moveTrackBars(state, pairs);
    host.runStage(StageId::Psth);
}

} // namespace

void ResetNeuronButtonClick(ModelState& state, ControlHost& host, ParameterControls& controls) {
    // The stage then replaces the radius of the receptive field by the one it finds.
    resetAndRecompute(state, host, controls.onPage(ControlPage::ReceptiveField));
}

void ResetPSTHButtonClick(ModelState& state, ControlHost& host, ParameterControls& controls) {
    resetAndRecompute(state, host, controls.onPage(ControlPage::Psth));
}

void ResetStimulusButtonClick(ModelState& state, ControlHost& host, ParameterControls& controls) {
    // The rotation is put back on its own, after the stimulus type.
    const Pairs rotation = {&controls.control(ParameterId::StimulusRotationAngle)};
    Pairs shape = controls.onPage(ControlPage::Stimulus);
    std::erase(shape, rotation.front());
    setDefaults(state, shape);
    for (ParameterId id : {ParameterId::StimulusType, ParameterId::StimulusRotationAngle,
                           ParameterId::InvertedStimulus})
        setDefault(state, id);

    // A radio button or the check box that changes runs its click handler, and with it the
    // stimulus stage, right here.
    const bool grating = state.StimulusType == 2;
    showRotationControls(controls.window(), grating);
    host.checkStimulusTypeButton(grating ? 2 : 1);
    host.setInvertedCheckBox(state.InvertedStimulus != 0);

    showValues(shape);
    moveTrackBars(state, shape);

    setDefaults(state, rotation);
    showValues(rotation);
    moveTrackBars(state, rotation);
    deriveRotationRadians(state);

    host.runStage(StageId::Psth);
}

void ResetCircularExperimentButtonClick(ModelState& state, ControlHost& /*host*/,
                                        ParameterControls& controls) {
    const Pairs bins = controls.onPage(ControlPage::Experiment);
    setDefaults(state, bins);
    showValues(bins);
    // The range ends at the turn-off bin; lowering a position to it is not a change, so a bin
    // whose track bar cannot reach its default keeps the default while the track bar shows less.
    for (ParameterControl* bin : bins)
        bin->setRange(averagedBinRange(state.turn_off_signal_PSTH_response));
    moveTrackBars(state, bins);
    // No stage runs: the next experiment uses the new range.
}

} // namespace velmora
