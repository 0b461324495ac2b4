#pragma once
// The stage host of the chain without a window that draws the pictures: the headless host (no
// edit boxes, messages collected) with a picture drawer, so it draws the same four pictures as
// the window, in either of the window's palettes.

#include "headless_host.h"
#include "palette.h"
#include "picture_drawer.h"

namespace velmora {

class PictureHost : public HeadlessHost {
  public:
    explicit PictureHost(ModelState& state, PaletteChoice palette = PaletteChoice::Standard)
        : m_drawer(state), m_palette(palette) {}

    // The field is recoloured as soon as it is drawn, before the stimulus picture copies it.
    void drawReceptiveFieldPicture() override {
        m_drawer.drawReceptiveFieldPicture();
        recolourFieldPicture(pictures().ReceptiveFieldPicture, m_palette);
    }
    void drawStimulusPicture() override { m_drawer.drawStimulusPicture(); }
    void resetPsthOutput() override { m_drawer.resetPsthPicture(); }
    void plotPsth() override {
        m_drawer.plotPsth();
        recolourPlot(pictures().PSTHPicture, m_palette);
    }
    void showExperimentResults() override {
        HeadlessHost::showExperimentResults();
        plotExperiment();
    }
    void plotExperiment() { m_drawer.plotExperiment(); }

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
    PictureDrawer m_drawer;
    PaletteChoice m_palette;
};

} // namespace velmora
