#pragma once
// A stage host without a window that draws the pictures: the headless host (messages collected)
// with a picture drawer fed from the model as each stage leaves it, as the window's host feeds
// its own, in either of the window's palettes. The tests and the benchmarks draw through it
// beside the stages they run; the program itself draws from results.

#include "headless_host.h"
#include "palette.h"
#include "picture_drawer.h"

namespace velmora {

class PictureHost : public HeadlessHost {
  public:
    explicit PictureHost(const ModelState& state, PaletteChoice palette = PaletteChoice::Standard)
        : m_state(state), m_palette(palette) {}

    void drawReceptiveFieldPicture() override {
        m_drawer.drawReceptiveFieldPicture(fieldWeights(m_state), pixelAccess(m_state), m_palette);
    }
    void drawStimulusPicture() override {
        m_drawer.drawStimulusPicture(m_state.StimulusSignal, pixelAccess(m_state));
    }
    void resetPsthOutput() override { m_drawer.resetPsthPicture(); }
    void plotPsth() override { m_drawer.plotPsth(psthPlotData(m_state), m_palette); }
    void showExperimentResults() override {
        HeadlessHost::showExperimentResults();
        plotExperiment();
    }
    void plotExperiment() { m_drawer.plotExperiment(experimentPlotData(m_state)); }

    Pictures& pictures() { return m_drawer.pictures(); }
    const Pictures& pictures() const { return m_drawer.pictures(); }
    // A plot painted anew (for a vector figure), its bars in the palette's colours.
    bool paintPlot(ModelPicture which, QPainter& painter) const {
        return m_drawer.paintPlot(which, painter, paletteColours(m_palette).signalOn);
    }
    void setDecimalSeparator(char separator) { m_drawer.setDecimalSeparator(separator); }
    void setKeptRuns(std::vector<ExperimentRun> runs) { m_drawer.setKeptRuns(std::move(runs)); }
    void replotExperiment() { m_drawer.replotExperiment(); }

  private:
    const ModelState& m_state;
    PictureDrawer m_drawer;
    PaletteChoice m_palette;
};

} // namespace velmora
