// Keeping what the window shows, saves and copies in step with the model: the PSTH is computed
// again before it is shown, saved or copied whenever something has outdated it, and an
// experiment's leftovers are marked for recomputing.

#include "experiment_comparison.h"
#include "main_window.h"
#include "parameter_controls.h"
#include "parameter_descriptions.h"
#include "parameter_json.h"
#include "parameter_listing.h"
#include "parameter_table.h"

#include <QLabel>

#include <memory>
#include <optional>

namespace velmora {

void VelmoraMainForm::completeExperimentStep() {
    // A step from prefix sums wrote its average alone: the arrays are made those of its radius.
    if (m_experimentRunning && m_completeExperimentStep) m_completeExperimentStep();
}

bool VelmoraMainForm::bringPsthUpToDate() {
    completeExperimentStep();
    // A run between two steps averages instead of plotting; it is its own end that draws.
    if (!m_state.PSTHOutdated || m_experimentRunning || !m_startupDone) return true;
    return stagesReadingNeuronEdits().CalculatePeriStimulusTimeHistogramButtonClick();
}

void VelmoraMainForm::bringShownPsthUpToDate() {
    // The output image shows the PSTH plot while its page is the active one, also while the
    // About page lies on top: a stage that cleared the PSTH under it computes it again.
    if (m_state.ActivePage == static_cast<int>(ModelPicture::PSTH)) bringPsthUpToDate();
}

namespace {

// Whether the parameters whose change makes the stage stale hold the same values in both sets:
// the receptive-field picture is drawn from those of the receptive field, the stimulus picture
// from those of the stimulus as well.
bool sameValues(const ParameterValues& a, const ParameterValues& b, ChainStage stage) {
    for (const ParameterDescription& description : parameterDescriptions())
        if (description.invalidates == stage &&
            valueOf(a, description.id) != valueOf(b, description.id))
            return false;
    return true;
}

} // namespace

bool VelmoraMainForm::bringFieldPictureUpToDate(ModelPicture picture) {
    completeExperimentStep();
    if (m_experimentRunning || !m_startupDone) return true;
    const bool stimulus = picture == ModelPicture::Stimulus;
    const std::optional<ParameterValues>& drawn = m_host.drawnFrom(picture);
    const ParameterValues now = parameterValues(m_state);
    const bool outdated = stimulus ? m_state.StimulusOutdated : m_state.ReceptiveFieldOutdated;
    if (!outdated && drawn && sameValues(*drawn, now, ChainStage::ReceptiveField) &&
        (!stimulus || sameValues(*drawn, now, ChainStage::Stimulus)))
        return true;
    if (!stagesReadingNeuronEdits().computeStageOf(picture)) {
        showPictureOverPreview();
        return false;
    }
    bringShownPsthUpToDate();
    return true;
}

ParameterValues VelmoraMainForm::recordedParameters(ModelPicture picture) const {
    ParameterValues values = parameterValues(m_state);
    const auto& run = m_comparison->lastRun();
    if (picture != ModelPicture::Experiment || !run) return values;
    // The page the window stands on is no part of the result.
    const double page = valueOf(values, ParameterId::ActivePage);
    values = run->parameters;
    valueOf(values, ParameterId::ActivePage) = page;
    return values;
}

std::string VelmoraMainForm::recordedListing(ModelPicture picture) const {
    return parameterListing(recordedParameters(picture));
}

std::string VelmoraMainForm::recordedJson(ModelPicture picture, std::string_view action) const {
    // A stopped run's output holds only the radii it computed: its record says so, and a replay
    // of the record computes those radii and no more.
    std::optional<PartialRun> partial;
    const auto& run = m_comparison->lastRun();
    if (picture == ModelPicture::Experiment && run && !run->complete())
        partial = PartialRun{run->computed(), run->radii};
    return parameterRecord(recordedParameters(picture), action, partial);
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
