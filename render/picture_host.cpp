/*
 * Draws the pictures from the model state and keeps the data behind the two plots. Each plot
 * method updates both the picture and its stored data, and paintPlot repaints from that data on
 * any painter.
 */
#include "picture_host.h"

#include <QPainter>

namespace velmora {

void PictureHost::drawReceptiveFieldPicture() {
    velmora::drawReceptiveFieldPicture(m_state, m_pictures.ReceptiveFieldPicture);
}

void PictureHost::drawStimulusPicture() {
    // Reads the field picture, so drawReceptiveFieldPicture has to run first.
    velmora::drawStimulusPicture(m_state, m_pictures.ReceptiveFieldPicture,
                                 m_pictures.StimulusPicture);
}

void PictureHost::resetPsthOutput() {
    resetPsthPicture(m_pictures.PSTHPicture);
    // Clears the stored plot with the picture; otherwise paintPlot would still paint the old bars.
    m_psthPlot.reset();
}

void PictureHost::plotPsth() {
    velmora::plotPsth(m_state, m_pictures.PSTHPicture, m_separator);
    m_psthPlot = psthPlotData(m_state);
}

void PictureHost::plotExperiment() {
    velmora::plotExperiment(m_state, m_pictures.ExperimentPicture, m_separator);
    m_experimentPlot = experimentPlotData(m_state);
}

bool PictureHost::paintPlot(ModelPicture which, QPainter& painter) const {
    // Only the two plots can be painted anew; the caller learns from false that nothing was drawn.
    if (which != ModelPicture::PSTH && which != ModelPicture::Experiment) return false;
    const bool psth = which == ModelPicture::PSTH;
    if (psth && m_psthPlot)
        paintPsthPlot(painter, *m_psthPlot, m_separator);
    else if (!psth && m_experimentPlot)
        paintExperimentPlot(painter, *m_experimentPlot, m_separator);
    else
        painter.fillRect(QRect(0, 0, kFieldWidth, kFieldHeight), Qt::white);
    return true;
}

} // namespace velmora
