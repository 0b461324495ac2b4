#pragma once
// The four reset buttons: each puts its page's parameters back to their defaults, shows them in
// the page's controls and (except on the experiment page) recomputes through the PSTH stage.

#include "parameter_controls.h"

namespace velmora {

// Each sets its parameters before any control, an edit box before its track bar, and runs the
// stage last: moving a track bar runs its change handling, which copies the track bar's value
// back into the parameter, and the receptive-field stage reads its parameters from the boxes.
void ResetNeuronButtonClick(ModelState& state, ControlHost& host, ParameterControls& controls);
void ResetStimulusButtonClick(ModelState& state, ControlHost& host, ParameterControls& controls);
void ResetCircularExperimentButtonClick(ModelState& state, ControlHost& host,
                                        ParameterControls& controls);
void ResetPSTHButtonClick(ModelState& state, ControlHost& host, ParameterControls& controls);

} // namespace velmora
