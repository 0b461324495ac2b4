#pragma once
// A stage host that draws the pictures: the chain without a window draws the same four pictures
// as the window, which derives from this host and adds its widgets around the picture calls.

#include "headless_host.h"
#include "pictures.h"
#include "plots.h"

#include <optional>

class QPainter;

namespace velmora {

class PictureHost : public HeadlessHost {
  public:
    explicit PictureHost(ModelState& state) : HeadlessHost(state) {}

    void drawReceptiveFieldPicture() override;
    void drawStimulusPicture() override;
    void resetPsthOutput() override; // the picture half: PSTHPicture white
    void plotPsth() override;
    void plotExperiment() override;

    Pictures& pictures() { return m_pictures; }
    const Pictures& pictures() const { return m_pictures; }

    // Paints the PSTH or experiment plot as its picture holds it onto another device (500 x 500
    // units), through the same drawing routine; a plot that has not been drawn since the picture
    // was last made white paints white. False for the two pictures that are not plots.
    bool paintPlot(ModelPicture which, QPainter& painter) const;

    // The decimal separator of the plot labels (the locale's in the window).
    void setDecimalSeparator(char separator) { m_separator = separator; }
    char decimalSeparator() const { return m_separator; }

  private:
    Pictures m_pictures;
    std::optional<PsthPlotData> m_psthPlot;             // what PSTHPicture shows
    std::optional<ExperimentPlotData> m_experimentPlot; // what ExperimentPicture shows
    char m_separator = '.';
};

} // namespace velmora
