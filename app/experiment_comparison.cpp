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
    showMetrics(std::nullopt);
    updateCommands();
}

namespace {

QProgressBar* progressBar(const VelmoraMainForm& window) {
    return window.findChild<QProgressBar*>(QStringLiteral("ExperimentProgressBar"));
}

} // namespace

void ExperimentComparison::runStarted() {
    m_session.experimentStarted();
    m_outdated = false;
    m_metricsText.clear();
    if (QProgressBar* bar = progressBar(m_window)) {
        bar->resetFormat();
        bar->setTextVisible(false);
    }
    const auto run = judgedRun();
    showMetrics(run);
    showStatus(run);
    updateCommands();
}

void ExperimentComparison::runFinished() {
    const ModelState& state = m_window.state();
    const auto computed = computedExperimentValues(state);
    m_session.setValues(parameterValues(state));
    m_session.experimentFinished(parameterValues(state),
                                 std::vector<double>(computed.begin(), computed.end()));
    m_outdated = false;
    const auto run = judgedRun();
    if (run->complete()) {
        m_metricsText = tuningMetricsText(run->run.values, state.SpontaneousActivity,
                                          m_window.decimalSeparator());
    } else {
        // The exported text says why in English, as files do; the page in the user's language.
        m_metricsText = englishText(*run->noMetrics) + "\n";
        if (QProgressBar* bar = progressBar(m_window)) {
            bar->setValue(run->computed() * 100 / std::max(1, run->radii));
            bar->setFormat(sessionMessageText(*run->progress));
            bar->setTextVisible(true);
        }
    }
    showMetrics(run);
    showStatus(run);
    updateCommands();
}

std::optional<ExperimentView> ExperimentComparison::judgedRun() {
    m_session.setDecimalSeparator(m_window.decimalSeparator());
    m_session.setValues(parameterValues(m_window.state()));
    return m_session.experiment();
}

void ExperimentComparison::parametersChanged() {
    if (m_session.running() || !m_session.experiment()) return;
    const auto run = judgedRun();
    const bool outdated = run->outdated.has_value();
    if (outdated == m_outdated) {
        if (outdated) showStatus(run); // the note names what differs now
        return;
    }
    m_outdated = outdated;
    m_host.setExperimentOutdated(outdated);
    if (m_window.state().ActivePage == static_cast<int>(ModelPicture::Experiment))
        m_host.showPicture(ModelPicture::Experiment);
    showMetrics(run);
    showStatus(run);
}

void ExperimentComparison::showStatus(const std::optional<ExperimentView>& run) {
    const bool outdated = m_outdated && run && run->outdated;
    m_status->setVisible(outdated);
    m_status->setText(outdated ? sessionMessageText(*run->outdated) : QString());
}

void ExperimentComparison::showMetrics(const std::optional<ExperimentView>& run) {
    const char separator = m_window.decimalSeparator();
    const bool metrics = run && run->metrics;
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        QString text;
        if (metrics)
            text =
                QString::fromStdString(plotLabel(namedTuningMetrics(*run->metrics)[i].value,
                                                 kTuningMetricDescriptions[i].decimals, separator));
        m_values[i]->setText(text);
        // Metrics of other parameters than the model's are grayed, as the curve is.
        m_values[i]->setEnabled(!m_outdated);
    }
    const bool note = run && run->noMetrics;
    m_note->setText(note ? sessionMessageText(*run->noMetrics) : QString());
    m_note->setVisible(note);
}

void ExperimentComparison::updateCommands() {
    m_keep->setEnabled(m_session.canKeep());
    m_clear->setEnabled(m_session.canClearKept());
}

void ExperimentComparison::keepCurve() {
    if (m_session.keepRun()) replot();
}

void ExperimentComparison::clearKeptCurves() {
    m_session.clearKeptRuns();
    replot();
}

// The picture of the last run again, with the kept curves as they now are; the model may have
// moved on since the run, so the run taken at its end is drawn, not the model.
void ExperimentComparison::replot() {
    m_host.setKeptRuns(m_session.keptRuns());
    if (m_session.experiment()) {
        m_host.replotExperiment();
        m_host.showPicture(ModelPicture::Experiment);
    }
    updateCommands();
}

std::string ExperimentComparison::exportText() const {
    std::string text = m_metricsText;
    const auto run = m_session.experiment();
    if (!run) return text;
    const std::vector<ExperimentRun>& kept = m_session.keptRuns();
    for (std::size_t k = 0; k < kept.size(); ++k)
        text += "Kept curve " + formatInteger(static_cast<long long>(k) + 1) + " (" +
                QColor::fromRgb(keptCurveColour(k)).name().toStdString() + "): " +
                curveLabel(kept[k].parameters, run->run.parameters, m_window.decimalSeparator()) +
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
    clipboardData->setImageData(m_host.drawer().experimentPictureAsComputed().copy());
    const std::string text = m_comparison->exportText() + recordedListing(ModelPicture::Experiment);
    clipboardData->setText(QString::fromStdString(text));
    QApplication::clipboard()->setMimeData(clipboardData);
}

} // namespace velmora
