/*
 * Draws the four pictures and keeps the data of the last PSTH and experiment plots, so that either
 * can be painted again later without a new computation. The field picture has to be drawn before
 * the stimulus picture, which starts from it. Changes to the kept runs or the outdated mark reach
 * the experiment picture through replotExperiment.
 */
#include "picture_drawer.h"

#include <QPainter>

namespace velmora {

void PictureDrawer::drawReceptiveFieldPicture(const FieldWeights& field, PixelAccess access,
                                              PaletteChoice palette) {
    velmora::drawReceptiveFieldPicture(field, m_pictures.ReceptiveFieldPicture, access);
    recolourFieldPicture(m_pictures.ReceptiveFieldPicture, palette);
}

void PictureDrawer::drawStimulusPicture(std::span<const double> signal, PixelAccess access) {
    velmora::drawStimulusPicture(signal, m_pictures.ReceptiveFieldPicture,
                                 m_pictures.StimulusPicture, access);
}

void PictureDrawer::resetPsthPicture() {
    velmora::resetPsthPicture(m_pictures.PSTHPicture);
    // Without stored data paintPlot fills white, in step with the picture just cleared.
    m_psthPlot.reset();
}

void PictureDrawer::plotPsth(PsthPlotData plot, PaletteChoice palette) {
    m_psthPlot = std::move(plot);
    // Draws from the stored data, since the argument has been moved from.
    velmora::plotPsth(*m_psthPlot, m_pictures.PSTHPicture, m_separator);
    recolourPlot(m_pictures.PSTHPicture, palette);
}

void PictureDrawer::plotExperiment(ExperimentPlotData plot) {
    m_experimentPlot = std::move(plot);
    replotExperiment();
}

void PictureDrawer::replotExperiment() {
    if (!m_experimentPlot) return;
    // Replaces whatever runs came with the plot data: the drawer's own list decides what is drawn
    // behind.
    m_experimentPlot->kept = m_keptRuns;
    velmora::plotExperiment(*m_experimentPlot, m_pictures.ExperimentPicture, m_separator);
}

void PictureDrawer::setExperimentOutdated(bool outdated) {
    if (!m_experimentPlot || m_experimentPlot->outdated == outdated) return;
    m_experimentPlot->outdated = outdated;
    replotExperiment();
}

QImage PictureDrawer::experimentPictureAsComputed() const {
    if (!m_experimentPlot || !m_experimentPlot->outdated) return m_pictures.ExperimentPicture;
    // The mark is cleared on a copy, so the stored plot and the picture on show stay outdated.
    ExperimentPlotData computed = *m_experimentPlot;
    computed.outdated = false;
    // The deep copy supplies an image of the right size and format; the plot then covers every
    // pixel of it.
    QImage picture = m_pictures.ExperimentPicture.copy();
    velmora::plotExperiment(computed, picture, m_separator);
    return picture;
}

bool PictureDrawer::paintPlot(ModelPicture which, QPainter& painter, QRgb signalOnColour,
                              const PlotStyle& style) const {
    if (which != ModelPicture::PSTH && which != ModelPicture::Experiment) return false;
    const bool psth = which == ModelPicture::PSTH;
    if (psth && m_psthPlot) {
        PsthPlotData plot = *m_psthPlot;
        // Changes only the local copy, so one caller's colour does not carry over to the next.
        plot.signalOnColour = signalOnColour;
        paintPsthPlot(painter, plot, m_separator, style);
    } else if (!psth && m_experimentPlot) {
        // Saved and copied, the experiment is drawn as its run computed it; the window's readable
        // plot keeps the mark of a run computed for other parameters.
        ExperimentPlotData shown = *m_experimentPlot;
        if (!style.readable) shown.outdated = false;
        paintExperimentPlot(painter, shown, m_separator, style);
    } else {
        painter.fillRect(QRect(0, 0, kFieldWidth, kFieldHeight), Qt::white);
    }
    return true;
}

} // namespace velmora
