/*
 * Follows one experiment run at a time, from its start through its end to the moment the model's
 * parameters move away from it. The end of a run takes a snapshot of its values and parameters,
 * and the metrics, the outdated mark, the kept curves and the exported text all rest on that
 * snapshot instead of the live model. Each event first updates the members, then calls the show
 * and update methods, which rebuild the labels and buttons from them. Curves reach the picture
 * through the host.
 */
#include "experiment_comparison.h"

#include "failure_report.h"
#include "main_window.h"
#include "number_format.h"
#include "output_image.h"
#include "parameter_listing.h"
#include "parameter_table.h"
#include "plots.h"
#include "translations.h"
#include "tuning.h"

#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

// The group box and both buttons must already exist in the window under these names, as they are
// used without a check.
ExperimentComparison::ExperimentComparison(VelmoraMainForm& window, WindowStageHost& host)
    : QObject(&window), m_window(window), m_host(host) {
    auto* box = window.findChild<QGroupBox*>(QStringLiteral("TuningMetricsGroupBox"));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(8, 0, 4, 2);
    layout->setSpacing(0);
    for (const TuningMetricDescription& metric : kTuningMetricDescriptions) {
        const QString name = QString::fromUtf8(metric.name.data(), qsizetype(metric.name.size()));
        auto* caption = new QLabel(QString::fromUtf8(metric.caption.data()), box);
        caption->setObjectName(name + QStringLiteral("Caption"));
        auto* value = new QLabel(box);
        value->setObjectName(name + QStringLiteral("Label"));
        QFont bold = value->font();
        bold.setBold(true);
        value->setFont(bold);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        caption->setBuddy(value);
        for (QLabel* label : {caption, value})
            label->setToolTip(translated(QString::fromUtf8(metric.explanation.data())));
        layout->addWidget(caption);
        layout->addWidget(value);
        // The position in m_values is the metric's index in kTuningMetricDescriptions; showMetrics
        // relies on the two orders matching.
        m_values.push_back(value);
    }
    m_note = new QLabel(box);
    m_note->setObjectName(QStringLiteral("TuningMetricsNoteLabel"));
    m_note->setWordWrap(true);
    layout->addWidget(m_note);
    m_status = new QLabel(box);
    m_status->setObjectName(QStringLiteral("ExperimentStatusLabel"));
    m_status->setWordWrap(true);
    m_status->setVisible(false);
    layout->addWidget(m_status);
    layout->addStretch();

    m_keep = window.findChild<QPushButton*>(QStringLiteral("KeepExperimentCurveButton"));
    m_clear = window.findChild<QPushButton*>(QStringLiteral("ClearKeptCurvesButton"));
    m_keep->setToolTip(translated(QStringLiteral("Keep this run's curve in the picture to compare "
                                                 "it with the next runs (up to %1 curves)."))
                           .arg(kMaxKeptCurves));
    m_clear->setToolTip(translated(QStringLiteral("Remove every kept curve from the picture.")));
    connect(m_keep, &QPushButton::clicked, this, [this] { guarded([this] { keepCurve(); }); });
    connect(m_clear, &QPushButton::clicked, this,
            [this] { guarded([this] { clearKeptCurves(); }); });
    // Brings labels and buttons to the state before any run: blank values, no note, both buttons
    // disabled.
    showMetrics();
    updateCommands();
}

namespace {

QProgressBar* progressBar(const VelmoraMainForm& window) {
    return window.findChild<QProgressBar*>(QStringLiteral("ExperimentProgressBar"));
}

// The parameters that do not shape a run's curve: every run sets the stimulus itself, the
// switch-off bin follows from the neuron, and the page is where the window stands.
bool shapesTheCurve(ParameterId id) {
    using P = ParameterId;
    return id != P::RadiusOfStimulus && id != P::StimulusXOffset && id != P::StimulusYOffset &&
           id != P::ActivePage && id != P::TurnOffBin;
}

} // namespace

// The previous run stays in m_lastRun until the new one ends, so m_running has to be set before
// the calls below: it keeps that run from being kept or described as stopped meanwhile.
void ExperimentComparison::runStarted() {
    m_running = true;
    m_outdated = false;
    m_metrics.reset();
    m_noMetricsReason.clear();
    m_metricsText.clear();
    if (QProgressBar* bar = progressBar(m_window)) {
        // Drops the "Stopped at radius" text that an earlier, stopped run may have left in the
        // bar.
        bar->resetFormat();
        bar->setTextVisible(false);
    }
    showMetrics();
    showStatus();
    updateCommands();
}

void ExperimentComparison::runFinished() {
    m_running = false;
    const ModelState& state = m_window.state();
    m_lastRun = FinishedExperiment{experimentRun(state), parameterValues(state),
                                   experimentRadiusCount(state)};
    m_lastRunKept = false;
    m_outdated = false;
    const FinishedExperiment& run = *m_lastRun;
    // A run stopped before its first radius has no curve, so there is nothing to keep.
    m_lastRunHasCurve = run.computed() > 0;
    if (run.complete()) {
        m_metrics = tuningMetrics(run.run.values, state.SpontaneousActivity);
        // Even a complete run can lack metrics; then the reason takes their place, so one of the
        // two is always set here.
        m_noMetricsReason = m_metrics ? std::string() : noTuningMetricsReason(run.run.values);
        m_metricsText = tuningMetricsText(run.run.values, state.SpontaneousActivity,
                                          m_window.decimalSeparator());
    } else {
        // A part of the curve has no peak or suppression to speak of: the metrics wait for a
        // whole run.
        m_metrics.reset();
        m_noMetricsReason = stoppedRunReason(run.computed(), run.radii);
        m_metricsText = m_noMetricsReason + "\n";
        if (QProgressBar* bar = progressBar(m_window)) {
            // Integer percent, rounded down: 3 of 8 radii give 300 / 8 = 37. The max avoids a
            // division by zero when there are no radii.
            bar->setValue(run.computed() * 100 / std::max(1, run.radii));
            bar->setFormat(
                QCoreApplication::translate(kTranslationContext, "Stopped at radius %1 of %2")
                    .arg(run.computed())
                    .arg(run.radii));
            bar->setTextVisible(true);
        }
    }
    showMetrics();
    showStatus();
    updateCommands();
}

// Compares the model with the snapshot afresh each time, so setting a parameter back to the run's
// value removes the mark again. During a run, or before the first one, there is nothing to judge.
void ExperimentComparison::parametersChanged() {
    if (m_running || !m_lastRun) return;
    const ParameterValues now = parameterValues(m_window.state());
    bool outdated = false;
    for (const ParameterInfo& info : parameterTable())
        if (shapesTheCurve(info.id) &&
            valueOf(now, info.id) != valueOf(m_lastRun->parameters, info.id))
            outdated = true;
    if (outdated == m_outdated) {
        if (outdated) showStatus(); // the note names what differs now
        return;
    }
    // The host learns the new state before the picture is shown, so that the curve appears in the
    // matching shade. On another page the picture is left alone.
    m_outdated = outdated;
    m_host.setExperimentOutdated(outdated);
    if (m_window.state().ActivePage == static_cast<int>(ModelPicture::Experiment))
        m_host.showPicture(ModelPicture::Experiment);
    showMetrics();
    showStatus();
}

// Needs a last run. showStatus asks for the note only while m_outdated is set, and
// parametersChanged sets it only when there is a run.
QString ExperimentComparison::outdatedNote() const {
    const FinishedExperiment& run = *m_lastRun;
    const ModelState& state = m_window.state();
    QStringList differences;
    const CurveParameters current = curveParameters(state);
    if (current != run.run.parameters)
        differences << QString::fromStdString(
            curveLabel(run.run.parameters, current, m_window.decimalSeparator()));
    // The field's radius follows from the neuron; it is named only when nothing else differs.
    if (differences.isEmpty() && run.run.radiusOfReceptiveField != state.RadiusOfReceptiveField)
        differences << QCoreApplication::translate(kTranslationContext, "Receptive field radius %1")
                           .arg(QString::fromStdString(formatNumber(run.run.radiusOfReceptiveField,
                                                                    m_window.decimalSeparator())));
    // Reached when the parameter that differs is neither part of CurveParameters nor visible in
    // the field's radius.
    if (differences.isEmpty())
        return QCoreApplication::translate(kTranslationContext,
                                           "Computed for other parameters — run again");
    return QCoreApplication::translate(kTranslationContext, "Computed for %1 — run again")
        .arg(differences.join(QStringLiteral(", ")));
}

void ExperimentComparison::showStatus() {
    m_status->setVisible(m_outdated);
    m_status->setText(m_outdated ? outdatedNote() : QString());
}

void ExperimentComparison::showMetrics() {
    const char separator = m_window.decimalSeparator();
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        QString text;
        // Without metrics the text stays empty, which also clears the values of the run before.
        if (m_metrics)
            text =
                QString::fromStdString(plotLabel(namedTuningMetrics(*m_metrics)[i].value,
                                                 kTuningMetricDescriptions[i].decimals, separator));
        m_values[i]->setText(text);
        // Metrics of other parameters than the model's are grayed, as the curve is.
        m_values[i]->setEnabled(!m_outdated);
    }
    QString note = translatedMessage(QString::fromStdString(m_noMetricsReason));
    // The stored reason already has its numbers filled in, so the template is translated here and
    // given the numbers afterwards. While a new run is going, m_lastRun is still the old one and
    // must not be described.
    if (m_lastRun && !m_lastRun->complete() && !m_running)
        note = QCoreApplication::translate(kTranslationContext, kStoppedRunReason)
                   .arg(m_lastRun->computed())
                   .arg(m_lastRun->radii);
    m_note->setText(note);
    m_note->setVisible(!m_noMetricsReason.empty());
}

// Call after any change to m_running, the last run or the kept list. The conditions for Keep match
// the guard in keepCurve, which also holds for callers other than the button.
void ExperimentComparison::updateCommands() {
    m_keep->setEnabled(!m_running && m_lastRunHasCurve && !m_lastRunKept &&
                       int(m_kept.size()) < kMaxKeptCurves);
    m_clear->setEnabled(!m_running && !m_kept.empty());
}

void ExperimentComparison::keepCurve() {
    // A run is kept once: a second copy would hide under the first.
    if (!m_lastRunHasCurve || m_lastRunKept || int(m_kept.size()) >= kMaxKeptCurves) return;
    // The run goes in with its own parameters, from which exportText later writes its legend line.
    m_kept.push_back(m_lastRun->run);
    m_lastRunKept = true;
    replot();
}

void ExperimentComparison::clearKeptCurves() {
    m_kept.clear();
    replot();
}

// The picture of the last run again, with the kept curves as they now are; the model may have
// moved on since the run, so the run taken at its end is drawn, not the model.
void ExperimentComparison::replot() {
    // The kept runs are handed over first because the replot draws them. Before the first run
    // there is no picture to redraw, and only the list is passed on.
    m_host.setKeptRuns(m_kept);
    if (m_lastRun) {
        m_host.replotExperiment();
        m_host.showPicture(ModelPicture::Experiment);
    }
    updateCommands();
}

// The metrics come first, then one line per kept curve, numbered from 1 and with its colour as
// #rrggbb. Each label is worded against the last run's parameters, not the model's, so the text
// fits the exported picture after the model has changed.
std::string ExperimentComparison::exportText() const {
    std::string text = m_metricsText;
    if (!m_lastRun) return text;
    for (std::size_t k = 0; k < m_kept.size(); ++k)
        text += "Kept curve " + formatInteger(static_cast<long long>(k) + 1) + " (" +
                QColor::fromRgb(keptCurveColour(k)).name().toStdString() + "): " +
                curveLabel(m_kept[k].parameters, m_lastRun->run.parameters,
                           m_window.decimalSeparator()) +
                "\n";
    return text;
}

// The experiment picture's commands: it goes out as drawn, kept curves and legend included, with
// the metrics as text beside it.
void VelmoraMainForm::MenuSaveExperimentImageClick() {
    savePicture(ModelPicture::Experiment, m_comparison->exportText());
}

// The clipboard's text is the metrics and the legend, then the parameters the run was computed
// with, as a saved PNG carries them.
void VelmoraMainForm::MenuCopyExperimentImageClick() {
    if (!m_comparison->lastRun()) return; // nothing to copy before the first run
    auto* clipboardData = new QMimeData;
    // The copy gives the clipboard its own pixels, independent of later drawing.
    clipboardData->setImageData(m_host.drawer().experimentPictureAsComputed().copy());
    const std::string text = m_comparison->exportText() + recordedListing(ModelPicture::Experiment);
    clipboardData->setText(QString::fromStdString(text));
    // The clipboard takes ownership of the data object, so it is not deleted here.
    QApplication::clipboard()->setMimeData(clipboardData);
}

} // namespace velmora
