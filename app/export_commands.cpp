// The window's commands that hand data and figures to other programs: the PSTH and the
// experiment as CSV tables with the record of their parameters beside them, and the two plots as
// SVG or PDF figures. Each leaves by an exception on a failure; the menu's connection reports it.

#include "main_window.h"

#include "busy_cursor.h"
#include "csv_tables.h"
#include "experiment_comparison.h"
#include "file_names.h"
#include "parameter_json.h"
#include "vector_figure.h"

#include <QAction>
#include <QPainter>

namespace velmora {

namespace {

const QString kCsvFilter = QStringLiteral("CSV file (*.csv)|*.csv|");

} // namespace

void VelmoraMainForm::saveTable(const std::function<std::string()>& table, const char* caption,
                                ModelPicture recorded) {
    const auto choice = saveTarget(*m_dialogs, kCsvFilter);
    if (!choice) return;
    BusyCursor busy;
    const QString path = withExtension(choice->path, QStringLiteral(".csv"));
    const std::string text = table();
    const std::string record = recordedJson(recorded, std::string("File > ") + caption);
    // One save: a record beside a table it does not describe would reproduce other data.
    writeTableWithRecord(path, text, record);
}

void VelmoraMainForm::MenuSavePSTHdataCSVClick() {
    // The bins as "Save PSTH data" writes them: computed first when something has outdated them.
    saveTable(
        [this] {
            bringPsthUpToDate();
            return psthCsv(m_state);
        },
        "Save PSTH data as CSV", ModelPicture::PSTH);
}

void VelmoraMainForm::MenuSaveExperimentResultsClick() {
    // The last run as it ended, with the parameters it was computed with, whatever the model
    // holds now.
    const auto& run = m_comparison->lastRun();
    if (!run) return;
    saveTable([&run] { return experimentCsv(run->run.values); }, "Save experiment results",
              ModelPicture::Experiment);
}

void VelmoraMainForm::saveFigure(ModelPicture plot, const QString& chosenPath, bool pdf) {
    const VectorFormat format = pdf ? VectorFormat::Pdf : VectorFormat::Svg;
    const QString path = withExtension(chosenPath, pdf ? QStringLiteral(".pdf") : ".svg");
    const std::string action = plot == ModelPicture::Experiment ? "File > Save experiment image"
                                                                : "File > Save PSTH image";
    // The plot as its picture shows it, in the palette the window shows it in.
    const QRgb signalOn = paletteColours(palette()).signalOn;
    writeVectorFigure(
        path, format,
        [&](QPainter& painter) { m_host.drawer().paintPlot(plot, painter, signalOn); },
        {plotTitle(plot), action, recordedJson(plot, action)});
}

void VelmoraMainForm::showExperimentResultsAvailable() {
    // Results are there once a run has computed a radius; a new run starts without any.
    const bool available = m_state.ExperimentRow > 0;
    for (const char* name :
         {"MenuSaveExperimentResults", "MenuSaveExperimentImage", "MenuCopyExperimentImage"})
        if (QAction* action = menuAction(name)) action->setEnabled(available);
}

} // namespace velmora
