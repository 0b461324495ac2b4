#include "experiment_comparison.h"

#include "failure_report.h"
#include "main_window.h"
#include "number_format.h"
#include "output_image.h"
#include "plots.h"
#include "translations.h"
#include "tuning.h"

#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// How each metric is shown on the page: a plain caption, what it means, and how many decimals
// a reader needs (the full value goes into the exported text).
struct MetricView {
    const char* caption;
    const char* explanation;
    int decimals;
};

constexpr MetricView kMetricViews[] = {
    {"Preferred radius",
     "The stimulus radius with the strongest response, counted away from the spontaneous "
     "activity (below it for an OFF centre).",
     0},
    {"Peak response", "The average spike frequency at the preferred radius.", 2},
    {"Summation radius",
     "The smallest radius that already gives 95 % of the peak's evoked response: how far the "
     "centre sums light.",
     0},
    {"Response at largest radius",
     "The average spike frequency of the largest radius of the run: the whole field lit.", 2},
    {"Suppression index",
     "How far the response falls back from the peak as the disc covers the surround: 0 not at "
     "all, 1 back to the spontaneous activity, above 1 below it.",
     3},
};

} // namespace

ExperimentComparison::ExperimentComparison(VelmoraMainForm& window, WindowStageHost& host)
    : QObject(&window), m_window(window), m_host(host) {
    auto* box = window.findChild<QGroupBox*>(QStringLiteral("TuningMetricsGroupBox"));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(8, 0, 4, 2);
    layout->setSpacing(0);
    const auto names = namedTuningMetrics({});
    for (std::size_t i = 0; i < names.size(); ++i) {
        const QString name =
            QString::fromUtf8(names[i].name.data(), qsizetype(names[i].name.size()));
        auto* caption = new QLabel(QString::fromUtf8(kMetricViews[i].caption), box);
        caption->setObjectName(name + QStringLiteral("Caption"));
        auto* value = new QLabel(box);
        value->setObjectName(name + QStringLiteral("Label"));
        QFont bold = value->font();
        bold.setBold(true);
        value->setFont(bold);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        caption->setBuddy(value);
        for (QLabel* label : {caption, value})
            label->setToolTip(translated(QString::fromUtf8(kMetricViews[i].explanation)));
        layout->addWidget(caption);
        layout->addWidget(value);
        m_values.push_back(value);
    }
    m_note = new QLabel(box);
    m_note->setObjectName(QStringLiteral("TuningMetricsNoteLabel"));
    m_note->setWordWrap(true);
    layout->addWidget(m_note);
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
    showMetrics();
    updateCommands();
}

void ExperimentComparison::runStarted() {
    m_running = true;
    m_metrics.reset();
    m_noMetricsReason.clear();
    m_metricsText.clear();
    showMetrics();
    updateCommands();
}

void ExperimentComparison::runFinished() {
    m_running = false;
    const ModelState& state = m_window.state();
    m_lastRun = experimentRun(state);
    const auto averages = computedExperimentValues(state);
    m_lastRunHasCurve = !averages.empty();
    m_metrics = tuningMetrics(averages, state.SpontaneousActivity);
    m_noMetricsReason = m_metrics ? std::string() : noTuningMetricsReason(averages);
    m_metricsText =
        tuningMetricsText(averages, state.SpontaneousActivity, m_window.decimalSeparator());
    showMetrics();
    updateCommands();
}

void ExperimentComparison::showMetrics() {
    const char separator = m_window.decimalSeparator();
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        QString text;
        if (m_metrics)
            text = QString::fromStdString(plotLabel(namedTuningMetrics(*m_metrics)[i].value,
                                                    kMetricViews[i].decimals, separator));
        m_values[i]->setText(text);
    }
    m_note->setText(translatedMessage(QString::fromStdString(m_noMetricsReason)));
    m_note->setVisible(!m_noMetricsReason.empty());
}

void ExperimentComparison::updateCommands() {
    m_keep->setEnabled(!m_running && m_lastRunHasCurve && int(m_kept.size()) < kMaxKeptCurves);
    m_clear->setEnabled(!m_running && !m_kept.empty());
}

void ExperimentComparison::keepCurve() {
    if (!m_lastRunHasCurve || int(m_kept.size()) >= kMaxKeptCurves) return;
    m_kept.push_back(*m_lastRun);
    replot();
}

void ExperimentComparison::clearKeptCurves() {
    m_kept.clear();
    replot();
}

// The picture of the last run again, with the kept curves as they now are; the model may have
// moved on since the run, so the run taken at its end is drawn, not the model.
void ExperimentComparison::replot() {
    m_host.setKeptRuns(m_kept);
    if (m_lastRun) {
        m_host.replotExperiment();
        m_host.showPicture(ModelPicture::Experiment);
    }
    updateCommands();
}

std::string ExperimentComparison::exportText() const {
    std::string text = m_metricsText;
    if (!m_lastRun) return text;
    for (std::size_t k = 0; k < m_kept.size(); ++k)
        text +=
            "Kept curve " + formatInteger(static_cast<long long>(k) + 1) + " (" +
            QColor::fromRgb(keptCurveColour(k)).name().toStdString() + "): " +
            curveLabel(m_kept[k].parameters, m_lastRun->parameters, m_window.decimalSeparator()) +
            "\n";
    return text;
}

// The experiment picture's commands: it goes out as drawn, kept curves and legend included, with
// the metrics as text beside it.
void VelmoraMainForm::MenuSaveExperimentImageClick() {
    savePicture(ModelPicture::Experiment, m_comparison->exportText());
}

void VelmoraMainForm::MenuCopyExperimentImageClick() {
    auto* clipboardData = new QMimeData;
    clipboardData->setImageData(pictures().ExperimentPicture.copy());
    if (const std::string text = m_comparison->exportText(); !text.empty())
        clipboardData->setText(QString::fromStdString(text));
    QApplication::clipboard()->setMimeData(clipboardData);
}

} // namespace velmora
