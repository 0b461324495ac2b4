#pragma once
// The stage host of the window: the pictures as the chain draws them (PictureHost), plus the
// widgets around them: the neuron's edit boxes, the radius controls, the output image, the two
// grids, the bin-range track bars, the experiment's progress and the message box.

#include "picture_host.h"

namespace velmora {

class VelmoraMainForm;

class WindowStageHost : public PictureHost {
  public:
    WindowStageHost(ModelState& state, VelmoraMainForm& window)
        : PictureHost(state), m_window(window) {}

    void readNeuronEdits() override;
    void showReceptiveFieldRadius(double radius) override;
    void drawReceptiveFieldPicture() override; // in the window's palette
    void plotPsth() override;                  // in the window's palette
    void showPicture(ModelPicture picture) override;
    void resetPsthOutput() override;
    void setBinRangeMaximum(int maximum) override;
    void fillPsthGrid() override;
    void showMessage(const std::string& message) override;
    int stimulusRadiusPosition() override;
    void setStimulusRadiusPosition(int position) override;
    void clearExperimentOutput() override;
    void setExperimentProgress(int percent) override;
    void processEvents() override;
    void fillExperimentGrid() override;
    void plotExperiment() override;

  private:
    VelmoraMainForm& m_window;
};

} // namespace velmora
