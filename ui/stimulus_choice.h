#pragma once
// The stimulus-type radio buttons and the inverted check box: their click handlers.

#include "parameter_control.h"

class QWidget;

namespace velmora {

// The rotation label, edit box and track bar (found in the window by name) are shown only for
// the grating stimulus.
void showRotationControls(QWidget* window, bool visible);

// StimulusType = 1 and the rotation controls hidden; the stimulus stage runs.
void CircularStimulusRadioButtonClick(ModelState& state, ControlHost& host, QWidget* window);
// StimulusType = 2 and the rotation controls shown; the stimulus stage runs.
void GratingStimulusRadioButtonClick(ModelState& state, ControlHost& host, QWidget* window);
// InvertedStimulus follows the check box's new state; the stimulus stage runs.
void InvertedStimulusCheckBoxClick(ModelState& state, ControlHost& host, bool checked);

} // namespace velmora
