#pragma once
// A StageHost without a window: no edit boxes, no pictures. Messages are collected (and handed to
// an optional callback) instead of shown.

#include "model_state.h"
#include "stage_host.h"

#include <functional>
#include <string>
#include <vector>

namespace velmora {

class HeadlessHost : public StageHost {
  public:
    HeadlessHost() = default;
    // Made as the hosts that draw are, from the model they draw; this one reads nothing of it.
    explicit HeadlessHost(const ModelState&) {}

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
    void experimentStarted() override { progress = 0; }
    void showStimulusRadius(int) override {}
    void experimentStepDone(int percent) override {
        progress = percent;
        if (onStep) onStep();
    }
    void showExperimentResults() override { progress = 100; }

    std::vector<std::string> messages;
    std::function<void(const std::string&)> onMessage;
    std::function<void()> onStep; // called once per experiment step, after its progress
    int progress = 0;
};

} // namespace velmora
