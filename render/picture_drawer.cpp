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

void PictureDrawer::setExperimentOutdated(bool outdated) {
    if (!m_experimentPlot || m_experimentPlot->outdated == outdated) return;
    m_experimentPlot->outdated = outdated;
    replotExperiment();
}

QImage PictureDrawer::experimentPictureAsComputed() const {
    if (!m_experimentPlot || !m_experimentPlot->outdated) return m_pictures.ExperimentPicture;
    ExperimentPlotData computed = *m_experimentPlot;
    computed.outdated = false;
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
