#include "picture_drawer.h"

#include <QPainter>

namespace velmora {

void PictureDrawer::drawReceptiveFieldPicture() {
    velmora::drawReceptiveFieldPicture(m_state, m_pictures.ReceptiveFieldPicture);
}

void PictureDrawer::drawStimulusPicture() {
    velmora::drawStimulusPicture(m_state, m_pictures.ReceptiveFieldPicture,
                                 m_pictures.StimulusPicture);
}

void PictureDrawer::resetPsthPicture() {
    velmora::resetPsthPicture(m_pictures.PSTHPicture);
    m_psthPlot.reset();
}

void PictureDrawer::plotPsth() {
    m_psthPlot = velmora::plotPsth(m_state, m_pictures.PSTHPicture, m_separator);
}

void PictureDrawer::plotExperiment() {
    m_experimentPlot =
        velmora::plotExperiment(m_state, m_pictures.ExperimentPicture, m_separator, m_keptRuns);
}

void PictureDrawer::replotExperiment() {
    if (!m_experimentPlot) return;
    m_experimentPlot->kept = m_keptRuns;
    velmora::plotExperiment(*m_experimentPlot, m_pictures.ExperimentPicture, m_separator);
}

bool PictureDrawer::paintPlot(ModelPicture which, QPainter& painter, QRgb signalOnColour,
                              const PlotStyle& style) const {
    if (which != ModelPicture::PSTH && which != ModelPicture::Experiment) return false;
    const bool psth = which == ModelPicture::PSTH;
    if (psth && m_psthPlot) {
        PsthPlotData plot = *m_psthPlot;
        plot.signalOnColour = signalOnColour;
        paintPsthPlot(painter, plot, m_separator, style);
    } else if (!psth && m_experimentPlot) {
        paintExperimentPlot(painter, *m_experimentPlot, m_separator, style);
    } else {
        painter.fillRect(QRect(0, 0, kFieldWidth, kFieldHeight), Qt::white);
    }
    return true;
}

} // namespace velmora
