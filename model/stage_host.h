#pragma once
// What the recompute chain asks of whoever shows it: the main window implements this with its
// widgets, velmora-cli and the tests with pictures only (or nothing at all). The model holds every
// value it computes with; a host only shows what the model tells it.

#include <string>

namespace velmora {

enum class ModelPicture { ReceptiveField = 1, Stimulus = 2, PSTH = 3, Experiment = 4 };

class StageHost {
  public:
    virtual ~StageHost() = default;

    // The receptive field's radius, already in the model: a window shows it in
    // RadiusOfReceptiveFieldEdit and on its track bar (range 0..floor(radius), ticks 10, position
    // at the maximum).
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

    // The experiment. It has centred the stimulus (a window shows the offsets in their controls),
    // then starts: grid rows empty, progress 0.
    virtual void experimentStarted() = 0;
    // The run has put `radius` into RadiusOfStimulus, before the first step and after each one: a
    // window shows it in the radius's edit box and track bar and previews the disc.
    virtual void showStimulusRadius(int radius) = 0;
    // One radius has been computed: the progress shows `percent`, a window repaints and lets Stop
    // be clicked (StopExperimentRequested is asked right after).
    virtual void experimentStepDone(int percent) = 0;
    // The run has ended, completed or stopped: progress 100, the grid filled, the curve plotted
    // into ExperimentPicture and shown whatever the page.
    virtual void showExperimentResults() = 0;
};

} // namespace velmora
