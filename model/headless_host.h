#pragma once
// A StageHost without a window: no edit boxes, no pictures; the stimulus radius "track bar" is a
// plain number. Messages are collected (and handed to an optional callback) instead of shown.

#include "model_state.h"
#include "stage_host.h"

#include <functional>
#include <string>
#include <vector>

namespace velmora {

class HeadlessHost : public StageHost {
  public:
    explicit HeadlessHost(ModelState& state) : m_state(state) {}

    void readNeuronEdits() override {}
    void showReceptiveFieldRadius(double) override {}
    void drawReceptiveFieldPicture() override {}
    void drawStimulusPicture() override {}
    void showPicture(ModelPicture) override {}
    void resetPsthOutput() override {}
    void setBinRangeMaximum(int) override {}
    void plotPsth() override {}
    void fillPsthGrid() override {}
    void showMessage(const std::string& message) override {
        messages.push_back(message);
        if (onMessage) onMessage(message);
    }
    int stimulusRadiusPosition() override { return m_radiusPosition; }
    void setStimulusRadiusPosition(int position) override {
        m_radiusPosition = position;
        m_state.RadiusOfStimulus = position;
    }
    void clearExperimentOutput() override { progress = 0; }
    void setExperimentProgress(int percent) override { progress = percent; }
    void processEvents() override {
        if (onStep) onStep();
    }
    void fillExperimentGrid() override {}
    void plotExperiment() override {}

    std::vector<std::string> messages;
    std::function<void(const std::string&)> onMessage;
    std::function<void()> onStep; // called once per experiment step
    int progress = 0;

  private:
    ModelState& m_state;
    int m_radiusPosition = 0;
};

} // namespace velmora
