#pragma once
// The four pictures of the chain and the passes that draw them, from what was computed (a result,
// or the window's model as its last computation left it) in a palette. The drawer reads only what
// it is given and writes nothing back. The window, velmora-cli, the Python module and the tests
// all draw through one, so the same calls draw the same pixels everywhere.

#include "palette.h"
#include "pictures.h"
#include "plots.h"

#include <span>

#include <optional>
#include <vector>

class QPainter;

namespace velmora {

class PictureDrawer {
  public:
    // ReceptiveFieldPicture, recoloured to the palette before the stimulus picture copies it.
    void drawReceptiveFieldPicture(const FieldWeights& field, PixelAccess access,
                                   PaletteChoice palette = PaletteChoice::Standard);
    // StimulusPicture: a copy of the field picture with the lit points brighter.
    void drawStimulusPicture(std::span<const double> signal, PixelAccess access);
    void resetPsthPicture(); // PSTHPicture white
    // PSTHPicture, its bars in the palette's colours.
    void plotPsth(PsthPlotData plot, PaletteChoice palette = PaletteChoice::Standard);
    // ExperimentPicture, with the kept runs behind.
    void plotExperiment(ExperimentPlotData plot);

    // Runs drawn behind the current curve of every experiment plot from now on (none at first).
    void setKeptRuns(std::vector<ExperimentRun> runs) { m_keptRuns = std::move(runs); }
    const std::vector<ExperimentRun>& keptRuns() const { return m_keptRuns; }
    // Draws the last experiment plot again with the kept runs as they now are: the same run,
    // whatever the model has computed since. Nothing before the first plot.
    void replotExperiment();
    // Draws the last experiment plot again with its curve marked as computed for other
    // parameters than the model's (paler) or not; nothing when that is already so.
    void setExperimentOutdated(bool outdated);
    // The experiment picture as its run computed it, never paler: what is saved and copied
    // beside the record of the run's own parameters.
    QImage experimentPictureAsComputed() const;

    Pictures& pictures() { return m_pictures; }
    const Pictures& pictures() const { return m_pictures; }

    // Paints the PSTH or experiment plot as its picture holds it onto another device (500 x 500
    // units), through the same drawing routine; a plot that has not been drawn since the picture
    // was last made white paints white. False for the two pictures that are not plots. The
    // experiment is painted as its run computed it, except in the readable style, which keeps
    // the mark of a run computed for other parameters.
    // signalOnColour: the PSTH bars while the stimulus is on, in the window's palette.
    bool paintPlot(ModelPicture which, QPainter& painter, QRgb signalOnColour = qRgb(255, 255, 0),
                   const PlotStyle& style = {}) const;

    // The decimal separator of the plot labels (the locale's in the window).
    void setDecimalSeparator(char separator) { m_separator = separator; }
    char decimalSeparator() const { return m_separator; }

  private:
    Pictures m_pictures;
    std::optional<PsthPlotData> m_psthPlot;             // what PSTHPicture shows
    std::optional<ExperimentPlotData> m_experimentPlot; // what ExperimentPicture shows
    std::vector<ExperimentRun> m_keptRuns;
    char m_separator = '.';
};

} // namespace velmora
