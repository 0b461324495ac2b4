#pragma once
// The stage host of the chain without a window that draws the pictures: the headless host (no
// edit boxes, messages collected) with a picture drawer, so it draws the same four pictures as
// the window.

#include "headless_host.h"
#include "picture_drawer.h"

namespace velmora {

class PictureHost : public HeadlessHost {
  public:
    explicit PictureHost(ModelState& state) : m_drawer(state) {}

    void drawReceptiveFieldPicture() override { m_drawer.drawReceptiveFieldPicture(); }
    void drawStimulusPicture() override { m_drawer.drawStimulusPicture(); }
    void resetPsthOutput() override { m_drawer.resetPsthPicture(); }
    void plotPsth() override { m_drawer.plotPsth(); }
    void showExperimentResults() override {
        HeadlessHost::showExperimentResults();
        plotExperiment();
    }
    void plotExperiment() { m_drawer.plotExperiment(); }

    Pictures& pictures() { return m_drawer.pictures(); }
    const Pictures& pictures() const { return m_drawer.pictures(); }
    bool paintPlot(ModelPicture which, QPainter& painter,
                   QRgb signalOnColour = qRgb(255, 255, 0)) const {
        return m_drawer.paintPlot(which, painter, signalOnColour);
    }
    void setDecimalSeparator(char separator) { m_drawer.setDecimalSeparator(separator); }
    void setKeptRuns(std::vector<ExperimentRun> runs) { m_drawer.setKeptRuns(std::move(runs)); }
    void replotExperiment() { m_drawer.replotExperiment(); }

  private:
    PictureDrawer m_drawer;
};

} // namespace velmora
