#pragma once
// What the recompute chain asks of whoever shows it: the main window implements this with its
// widgets, velmora-cli and the tests with pictures only (or nothing at all).

#include <string>

namespace velmora {

enum class ModelPicture { ReceptiveField = 1, Stimulus = 2, PSTH = 3, Experiment = 4 };

class StageHost {
  public:
    virtual ~StageHost() = default;

    // The receptive-field stage takes DistanceToSoma, Parameter1 and Parameter2 from the neuron's
    // edit boxes; a window reads (and strictly converts) their texts here, throwing on a text that
    // is not a number. Hosts without edit boxes leave the model's values as they are.
    virtual void readNeuronEdits() = 0;
    // RadiusOfReceptiveFieldTrackBar: range 0..floor(radius), ticks 10, position at the maximum
    // (its change handling runs if the position moves); RadiusOfReceptiveFieldEdit shows radius.
    virtual void showReceptiveFieldRadius(double radius) = 0;

    virtual void drawReceptiveFieldPicture() = 0; // from the arrays, in the pixel access mode
    virtual void drawStimulusPicture() = 0;       // copy of the field picture, lit points brighter
    virtual void showPicture(ModelPicture picture) = 0; // into the output image, as a copy
    virtual void resetPsthOutput() = 0; // PSTHPicture white, every data row of the grid empty
    virtual void setBinRangeMaximum(int maximum) = 0; // both range track bars, no change handling
    virtual void plotPsth() = 0;                      // into PSTHPicture
    virtual void fillPsthGrid() = 0;

    // A failure the user must see: the coverage message, a parameter the computation cannot use,
    // a refused experiment. Modal in the window; the computation waits for it.
    virtual void showMessage(const std::string& message) = 0;

    // The experiment: the stimulus radius is carried by RadiusOfStimulusTrackBar, whose change
    // handling copies the position into RadiusOfStimulus (and previews it in a window). After
    // setStimulusRadiusPosition(p), stimulusRadiusPosition() and RadiusOfStimulus are both p,
    // whatever the radius was before and wherever the position stood.
    virtual int stimulusRadiusPosition() = 0;
    virtual void setStimulusRadiusPosition(int position) = 0;
    virtual void clearExperimentOutput() = 0; // grid rows empty, progress 0
    // The run has centred the stimulus: a window shows the offsets it set in their controls.
    virtual void showStimulusOffsets() {}
    virtual void setExperimentProgress(int percent) = 0;
    virtual void processEvents() = 0; // repaint, let Stop be clicked
    virtual void fillExperimentGrid() = 0;
    virtual void plotExperiment() = 0; // into ExperimentPicture, then shown whatever the page
};

} // namespace velmora
