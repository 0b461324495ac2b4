/*
 * Applies the choice of stimulus type and inversion. Each click handler writes the model first and
 * runs the stimulus stage last, so the state already holds the new choice when the stage starts.
 */
#include "stimulus_choice.h"

#include "parameter_controls.h"

#include <QWidget>

namespace velmora {

void showRotationControls(QWidget* window, bool visible) {
    const ParameterInfo& rotation = parameterInfo(ParameterId::StimulusRotationAngle);
    // A name without a widget is skipped, so a window lacking the label still switches the other
    // two.
    for (const QString& name : {pairLabelName(rotation), QString::fromUtf8(rotation.editName),
                                QString::fromUtf8(rotation.trackBarName)})
        if (auto* control = window->findChild<QWidget*>(name)) control->setVisible(visible);
}

void CircularStimulusRadioButtonClick(ModelState& state, ControlHost& host, QWidget* window) {
    state.StimulusType = 1;
    showRotationControls(window, false);
    host.runStage(StageId::Stimulus);
}

void GratingStimulusRadioButtonClick(ModelState& state, ControlHost& host, QWidget* window) {
    state.StimulusType = 2;
    showRotationControls(window, true);
    host.runStage(StageId::Stimulus);
}

void InvertedStimulusCheckBoxClick(ModelState& state, ControlHost& host, bool checked) {
    state.InvertedStimulus = checked ? 1 : 0;
    host.runStage(StageId::Stimulus);
}

} // namespace velmora
