// Keeping what the window shows, saves and copies in step with the model: the PSTH is computed
// again before it is shown, saved or copied whenever something has outdated it, and an
// experiment's leftovers are marked for recomputing.

#include "main_window.h"
#include "parameter_controls.h"
#include "parameter_table.h"

#include <QLabel>

namespace velmora {

bool VelmoraMainForm::bringPsthUpToDate() {
    // A run between two steps averages instead of plotting; it is its own end that draws.
    if (!m_state.PSTHOutdated || m_experimentRunning || !m_startupDone) return true;
    return m_stages.CalculatePeriStimulusTimeHistogramButtonClick();
}

void VelmoraMainForm::bringShownPsthUpToDate() {
    // The output image shows the PSTH plot while its page is the active one, also while the
    // About page lies on top: a stage that cleared the PSTH under it computes it again.
    if (m_state.ActivePage == static_cast<int>(ModelPicture::PSTH)) bringPsthUpToDate();
}

void VelmoraMainForm::showPictureOverPreview() {
    // A stage that refused its parameters drew nothing over what the output image held (a track
    // bar's preview, or the picture of the page before); the active page's picture, as it was
    // last computed, is shown instead.
    const int page = m_state.ActivePage;
    if (page >= 1 && page <= 4) m_host.showPicture(static_cast<ModelPicture>(page));
}

void VelmoraMainForm::outdateWhatTheRunLeftBehind() {
    // The run leaves the stimulus at the first radius it did not compute and PSTHValues from its
    // last step, neither of which the stimulus and PSTH pictures show: the pages compute them
    // again when they are shown, and the PSTH before it is saved or copied.
    m_state.StimulusOutdated = true;
    m_state.PSTHOutdated = true;
}

QString VelmoraMainForm::controlCaption(ParameterId id) const {
    // The label beside an edit box names it as the user sees it.
    const ParameterInfo& info = parameterInfo(id);
    const auto* label = findChild<QLabel*>(pairLabelName(info));
    return label ? label->text() : QString::fromUtf8(info.editName);
}

} // namespace velmora
