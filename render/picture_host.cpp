#include "picture_host.h"

#include "plots.h"

namespace velmora {

void PictureHost::drawReceptiveFieldPicture() {
    velmora::drawReceptiveFieldPicture(m_state, m_pictures.ReceptiveFieldPicture);
}

void PictureHost::drawStimulusPicture() {
    velmora::drawStimulusPicture(m_state, m_pictures.ReceptiveFieldPicture,
                                 m_pictures.StimulusPicture);
}

void PictureHost::resetPsthOutput() {
    resetPsthPicture(m_pictures.PSTHPicture);
}

void PictureHost::plotPsth() {
    velmora::plotPsth(m_state, m_pictures.PSTHPicture, m_separator);
}

void PictureHost::plotExperiment() {
    velmora::plotExperiment(m_state, m_pictures.ExperimentPicture, m_separator);
}

} // namespace velmora
