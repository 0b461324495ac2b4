#pragma once
// The four pictures of the chain and the passes that draw them. Every stage host that shows
// pictures uses one: the window, and the picture host of the command line and the tests, so the
// same calls draw the same pixels in both.

#include "model_state.h"
#include "pictures.h"
#include "plots.h"

#include <optional>
#include <vector>

class QPainter;

namespace velmora {

class PictureDrawer {
  public:
    explicit PictureDrawer(ModelState& state) : m_state(state) {}

    void drawReceptiveFieldPicture(); // from the arrays, in the pixel access mode
    void drawStimulusPicture();       // copy of the field picture, lit points brighter
    void resetPsthPicture();          // PSTHPicture white
    void plotPsth();                  // into PSTHPicture
    void plotExperiment();            // into ExperimentPicture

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
    ModelState& m_state;
    Pictures m_pictures;
    std::optional<PsthPlotData> m_psthPlot;             // what PSTHPicture shows
    std::optional<ExperimentPlotData> m_experimentPlot; // what ExperimentPicture shows
    std::vector<ExperimentRun> m_keptRuns;
    char m_separator = '.';
};

} // namespace velmora
