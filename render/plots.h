#pragma once
// The PSTH plot and the experiment plot: line graphs on white, drawn with QPainter without
// antialiasing into 500 x 500 pictures. A value v is drawn at row y0 - floor(s * v), where the
// scale s and the zero line y0 put the largest value at row 35 and the smallest near row 465.

#include "experiment_curves.h"
#include "model_state.h"
#include "simulation.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <span>
#include <string>
#include <vector>

class QPainter;

namespace velmora {

// The vertical placing shared by both plots.
struct PlotScale {
    double min = 0; // the smallest value, or 0 when every value is above 0
    double max = 0;
    double scale = 1; // pixels per unit of spike frequency
    int zeroRow = 0;  // picture row of the value 0
    int rowOf(double value) const;
};
PlotScale plotScale(std::span<const double> values);

// A plot label: the value rounded to `decimals` decimals, halves to the even neighbour, in the
// general number format with the given decimal separator.
std::string plotLabel(double value, int decimals, char separator = '.');

// What a plot is drawn from. A copy is kept with the picture, so that the same plot can be painted
// again on another device (an SVG or PDF page) exactly as the picture shows it, whatever the model
// has computed since.
struct PsthPlotData {
    std::vector<double> values; // PSTHValues
    double timeScale = 0;       // TimeScale: a bin is yellow while bin x timeScale is on
    double stimulusOnDuration = 0;
    double recordingDuration = 0;
    int turnOffBin = 0;                      // turn_off_signal_PSTH_response
    int binCount = 0;                        // PSTHBinCount
    QRgb signalOnColour = qRgb(255, 255, 0); // the bars while the stimulus is on
};
PsthPlotData psthPlotData(const PsthResult& result);
PsthPlotData psthPlotData(const ModelState& state); // as the model's last computation left it

struct ExperimentPlotData {
    std::vector<double> values;   // the radii computed of ExperimentValues: the curve's extent
    double radius = 0;            // RadiusOfReceptiveField: the radius axis spans it
    CurveParameters parameters{}; // of this run, which the legend compares the kept runs with
    // Runs kept for comparison, drawn behind this one in their colours (keptCurveColours, in
    // order), all on one scale: the vertical range covers every curve and the radius axis
    // reaches the largest receptive field; a legend in a corner names them. None: the plain plot.
    std::vector<ExperimentRun> kept;
    // The curve belongs to other parameters than the model's now: it is drawn in gray.
    bool outdated = false;
};
ExperimentPlotData experimentPlotData(const ExperimentResult& result);
ExperimentPlotData experimentPlotData(const ModelState& state); // as the model's run left it

// How a plot is drawn. The default is the picture that files and the clipboard get. The readable
// style is the window's, for a projector: texts 13 pixels high on white, a title with its unit on
// each axis, every text where it covers no other (one that finds no such place is left out), and
// the current run as thick as the kept ones. Lines and bars lie where the default puts them.
struct PlotStyle {
    bool readable = false;
    QString timeTitle = QStringLiteral("Time (time units)");
    QString frequencyTitle = QStringLiteral("Spike frequency (spikes/s)");
    QString radiusTitle = QStringLiteral("Radius of stimulus (pixels)");
    QString averageTitle = QStringLiteral("Average spike frequency (spikes/s)");
    std::vector<QRect>* labelBoxes = nullptr; // receives the readable style's text boxes
};

// The two plots on any device whose drawing area is 500 x 500 in its own units: a picture, an
// SVG or a PDF page. This is the one drawing routine of each plot; the raster pictures, the
// vector files and the window all go through it. On a vector device a line lies where the
// picture's pixels of that line are.
void paintPsthPlot(QPainter& painter, const PsthPlotData& plot, char separator = '.',
                   const PlotStyle& style = {});
void paintExperimentPlot(QPainter& painter, const ExperimentPlotData& plot, char separator = '.',
                         const PlotStyle& style = {});

// The PSTH as one bin per column from x = 35: yellow bars while the stimulus is on, gray after,
// a black outline, silver markers at the switch-off bin and the end bin.
void plotPsth(const PsthPlotData& data, QImage& picture, char separator = '.');

// The experiment's averages against the stimulus radius, stretched to the picture's width, with
// the kept runs behind.
void plotExperiment(const ExperimentPlotData& data, QImage& picture, char separator = '.');

} // namespace velmora
