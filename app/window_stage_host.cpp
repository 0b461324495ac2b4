#include "window_stage_host.h"

#include "control_rules.h"
#include "experiment_comparison.h"
#include "main_window.h"
#include "number_format.h"
#include "output_image.h"
#include "palette.h"
#include "parameter_table.h"
#include "string_grid.h"
#include "translations.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QSlider>

namespace velmora {

void WindowStageHost::showReceptiveFieldRadius(double radius) {
    ParameterControl& radiusControl = m_window.control(ParameterId::RadiusOfReceptiveField);
    const TrackBarRange range = receptiveFieldRadiusRange(radius);
    radiusControl.setRange(range);
    radiusControl.trackBar()->setTickInterval(10);
    {
        // Only shown: the model holds the exact radius, which the whole position is not.
        const QSignalBlocker quiet(radiusControl.trackBar());
        radiusControl.setPosition(range.maximum);
    }
    radiusControl.markApplied();
    radiusControl.showValue();
    m_window.parameterStored();
    // A field without a radius draws nothing: its page says why, rather than show a black picture
    // without a word.
    if (auto* note = m_window.findChild<QLabel*>(QStringLiteral("ReceptiveFieldNoteLabel"))) {
        note->setWordWrap(true);
        note->setVisible(radius <= 0);
        const double wave = m_state.Parameter1 * m_state.Parameter2;
        note->setText(
            radius > 0 ? QString()
                       : QCoreApplication::translate(
                             kTranslationContext,
                             "No receptive field: its weights do not change their sign twice "
                             "within the %1 pixels from the centre to the picture's edge (the "
                             "wave of Parameter #1 x Parameter #2 is %2 pixels long), so the "
                             "field's edge lies outside the picture, its radius is 0 and nothing "
                             "is drawn. A smaller Parameter #1 or Parameter #2 brings the field "
                             "back into the picture.")
                             .arg(m_state.FieldWidth / 2)
                             .arg(QString::fromStdString(
                                 formatNumber(wave, m_window.decimalSeparator()))));
    }
}

void WindowStageHost::drawReceptiveFieldPicture() {
    remember(ModelPicture::ReceptiveField);
    m_drawer.drawReceptiveFieldPicture(fieldWeights(m_state), pixelAccess(m_state),
                                       m_window.palette());
}

void WindowStageHost::plotPsth() {
    remember(ModelPicture::PSTH);
    m_drawer.plotPsth(psthPlotData(m_state), m_window.palette());
}

void WindowStageHost::showPicture(ModelPicture picture) {
    m_window.outputImage()->setImage(pictures().picture(picture), readablePlot(picture));
}

QImage WindowStageHost::readablePlot(ModelPicture picture) const {
    if (picture != ModelPicture::PSTH && picture != ModelPicture::Experiment) return {};
    PlotStyle style;
    style.readable = true;
    style.timeTitle = translated(style.timeTitle);
    style.frequencyTitle = translated(style.frequencyTitle);
    style.radiusTitle = translated(style.radiusTitle);
    style.averageTitle = translated(style.averageTitle);
    QImage shown(kFieldWidth, kFieldHeight, QImage::Format_RGB32);
    QPainter painter(&shown);
    m_drawer.paintPlot(picture, painter, paletteColours(m_window.palette()).signalOn, style);
    return shown;
}

void WindowStageHost::resetPsthOutput() {
    m_drawer.resetPsthPicture();
    m_window.psthGrid()->clearDataRows();
}

void WindowStageHost::setBinRangeMaximum(int maximum) {
    for (ParameterId bin : {ParameterId::BeginBin, ParameterId::EndBin})
        m_window.control(bin).setRange(averagedBinRange(maximum));
}

void WindowStageHost::fillPsthGrid() {
    StringGrid* grid = m_window.psthGrid();
    const char separator = m_window.decimalSeparator();
    grid->setUpdatesEnabled(false);
    // Bin 0 has no row; row r shows bin r.
    for (int row = 1; row < m_state.PSTHLength; ++row) {
        grid->setCell(0, row, QString::fromStdString(formatInteger(row)));
        grid->setCell(1, row,
                      QString::fromStdString(formatNumber(m_state.PSTHValues[row], separator)));
    }
    grid->setUpdatesEnabled(true);
}

void WindowStageHost::showMessage(const std::string& message) {
    m_window.showMessage(QString::fromStdString(message));
}

void WindowStageHost::showStimulusRadius(int radius) {
    // What the track bar's change handling shows, without the handling: the model holds the
    // radius already. The box shows it also where the track bar stood there before, under a
    // radius typed with a fraction.
    ParameterControl& radiusControl = m_window.control(ParameterId::RadiusOfStimulus);
    {
        const QSignalBlocker quiet(radiusControl.trackBar());
        radiusControl.setPosition(radius);
    }
    radiusControl.markApplied();
    radiusControl.showValue();
    m_window.previewStimulus();
}

void WindowStageHost::experimentStarted() {
    // Through the track bars, which preview the centred disc; a box whose track bar already
    // stood at the centre still showed a fraction.
    for (const ParameterId id : {ParameterId::StimulusXOffset, ParameterId::StimulusYOffset}) {
        ParameterControl& offset = m_window.control(id);
        offset.setPositionForValue(0);
        offset.showValue();
    }
    m_window.experimentComparison()->runStarted();
    m_window.experimentGrid()->clearDataRows();
    setExperimentProgress(0);
    m_window.showExperimentResultsAvailable();
}

void WindowStageHost::setExperimentProgress(int percent) {
    if (auto* bar = m_window.findChild<QProgressBar*>(QStringLiteral("ExperimentProgressBar")))
        bar->setValue(percent);
}

void WindowStageHost::experimentStepDone(int percent) {
    setExperimentProgress(percent);
    QCoreApplication::processEvents();
}

void WindowStageHost::showExperimentResults() {
    setExperimentProgress(100);
    fillExperimentGrid();
    m_drawer.plotExperiment(experimentPlotData(m_state));
    m_window.showExperimentResultsAvailable();
    // The curve is shown whatever the page.
    showPicture(ModelPicture::Experiment);
    m_window.experimentComparison()->runFinished();
}

void WindowStageHost::fillExperimentGrid() {
    StringGrid* grid = m_window.experimentGrid();
    const char separator = m_window.decimalSeparator();
    // Row i shows the result of radius i; radius 0 has no row, and the rows of radii a stopped
    // run did not compute stay empty.
    const int last =
        std::min({floorToInt(m_state.RadiusOfReceptiveField) - 1, m_state.ExperimentLength - 1,
                  grid->gridRowCount() - 1, m_state.ExperimentRow - 1});
    for (int row = 1; row <= last; ++row) {
        grid->setCell(0, row, QString::fromStdString(formatInteger(row)));
        grid->setCell(
            1, row, QString::fromStdString(formatNumber(m_state.ExperimentValues[row], separator)));
    }
}

void WindowStageHost::remember(ModelPicture picture) {
    m_drawnFrom[static_cast<std::size_t>(picture) - 1] = parameterValues(m_state);
}

const std::optional<ParameterValues>& WindowStageHost::drawnFrom(ModelPicture picture) const {
    return m_drawnFrom[static_cast<std::size_t>(picture) - 1];
}

void WindowStageHost::drawStimulusPicture() {
    remember(ModelPicture::Stimulus);
    m_drawer.drawStimulusPicture(m_state.StimulusSignal, pixelAccess(m_state));
}

} // namespace velmora
