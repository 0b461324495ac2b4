// Kept experiment runs in the experiment plot: without any, the picture is exactly the plain
// plot (checked against pictures of the plain plot kept in tests/data/experiment); with some,
// each curve is drawn in its colour on one shared scale, with a legend naming what differs.

#include "experiment_curves.h"
#include "picture_difference.h"
#include "plots.h"
#include "stages.h"
#include "support/picture_host.h"
#include "test_helpers.h"

#include <QtTest>

#include <functional>
#include <memory>

using namespace velmora;

Q_DECLARE_METATYPE(std::function<void(velmora::ModelState&)>)

namespace {

using Setup = std::function<void(ModelState&)>;

// The plot's own colours; kept curves add theirs.
const QRgb kPaper = qRgb(255, 255, 255);
const QRgb kInk = qRgb(0, 0, 0);

// The model with its pictures, for a run as the window makes it.
struct PlottingModel {
    std::unique_ptr<ModelState> state = std::make_unique<ModelState>();
    PictureHost host{*state};
    bool runExperiment() { return Stages(*state, host).runExperiment(); }
};

// A finished run whose averages are `level` at every radius from 1 to 105 (0 at radius 0 and
// beyond), with the default parameters and field.
ExperimentRun flatRun(double level, int radii = 106) {
    const auto state = std::make_unique<ModelState>();
    ExperimentRun run = experimentRun(*state);
    run.values.assign(std::size_t(radii), level);
    run.values[0] = 0;
    return run;
}

// The model state as a finished run of these averages leaves it.
void finishRun(ModelState& state, const std::vector<double>& averages) {
    state.ExperimentValues.assign(kExperimentLength, 0);
    std::copy(averages.begin(), averages.end(), state.ExperimentValues.begin());
    state.ExperimentRow = int(averages.size());
}

// The pixels of one colour in row y, from x = first on.
int runLength(const QImage& picture, int first, int y, QRgb colour) {
    int x = first;
    while (x < picture.width() && picture.pixel(x, y) == colour)
        ++x;
    return x - first;
}

// The start of the first horizontal stretch of at least `length` pixels of the colour outside
// the rows skipped, or (-1, -1).
QPoint stretch(const QImage& picture, QRgb colour, int length, int skipFrom, int skipTo) {
    for (int y = 0; y < picture.height(); ++y) {
        if (y >= skipFrom && y <= skipTo) continue;
        for (int x = 0; x < picture.width(); ++x)
            if (runLength(picture, x, y, colour) >= length) return {x, y};
    }
    return {-1, -1};
}

int inkIn(const QImage& picture, const QRect& area) {
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ink += picture.valid(x, y) && picture.pixel(x, y) == qRgb(0, 0, 0);
    return ink;
}

// The model's run plotted with these runs kept behind it.
void plotWithKept(const ModelState& state, QImage& plot, std::vector<ExperimentRun> kept) {
    ExperimentPlotData data = experimentPlotData(state);
    data.kept = std::move(kept);
    plotExperiment(data, plot);
}

} // namespace

class ExperimentComparisonTest : public QObject {
    Q_OBJECT
  private slots:
    void withoutKeptRunsThePlotIsUnchanged_data() {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QString>("expected");
        QTest::newRow("defaults") << Setup([](ModelState&) {}) << "default.png";
        QTest::newRow("distance to soma 30")
            << Setup([](ModelState& s) { s.DistanceToSoma = 30; }) << "distance-to-soma-30.png";
    }
    void withoutKeptRunsThePlotIsUnchanged() {
        QFETCH(Setup, setup);
        QFETCH(QString, expected);
        const QImage plain(QStringLiteral(VELMORA_TEST_DATA "/experiment/") + expected);
        QVERIFY(!plain.isNull());
        PlottingModel chain;
        setup(*chain.state);
        QVERIFY(chain.runExperiment());
        const QImage& plot = chain.host.pictures().ExperimentPicture;
        QCOMPARE(velmora::pictureDifference(plot.convertToFormat(QImage::Format_RGB32),
                                            plain.convertToFormat(QImage::Format_RGB32)),
                 QString());
        // Drawn again later, after the model has moved on: still the run's own plot.
        chain.state->RadiusOfReceptiveField = 50;
        chain.state->ExperimentValues.assign(kExperimentLength, 7.0);
        chain.host.replotExperiment();
        QCOMPARE(velmora::pictureDifference(plot.convertToFormat(QImage::Format_RGB32),
                                            plain.convertToFormat(QImage::Format_RGB32)),
                 QString());
    }

    // Three flat curves at 300 (current), 200 and 100 (kept): the shared scale puts them at
    // rows 35, 178 and 322 with the zero line at 465.
    void keptCurvesInTheirColoursWithALegend() {
        auto state = std::make_unique<ModelState>();
        finishRun(*state, flatRun(300).values);
        std::vector<ExperimentRun> kept{flatRun(200), flatRun(100)};
        kept[0].parameters = experimentRun(*state).parameters;
        kept[1].parameters = kept[0].parameters;
        kept[1].parameters[1] = 30; // distance to soma
        QImage plot(500, 500, QImage::Format_RGB888);
        plotWithKept(*state, plot, kept);

        const PlotScale scale = plotScale(std::vector<double>{0, 300, 200, 100});
        QCOMPARE(scale.zeroRow, 465);
        const auto colours = keptCurveColours();
        const double xScale = 500.0 / 106;
        for (int k = 0; k < 2; ++k) {
            const int row = scale.rowOf(kept[k].values[1]);
            int inColour = 0;
            // Every radius from 2 on, up to the picture's edge, ends in the curve's colour.
            for (int i = 2; i < 106; ++i) {
                const int x = int(std::floor(i * xScale)) + 35;
                if (x >= 500) break;
                QVERIFY2(plot.pixel(x, row) == colours[k],
                         qPrintable(QString("curve %1, radius %2 at (%3, %4): %5")
                                        .arg(k)
                                        .arg(i)
                                        .arg(x)
                                        .arg(row)
                                        .arg(plot.pixel(x, row), 8, 16)));
                ++inColour;
            }
            QCOMPARE(inColour, 97); // radii 2 to 98; radius 99 lies at x = 502
            // The legend's line for this curve, away from the curve itself, with its text
            // after it.
            const QPoint line = stretch(plot, colours[k], 20, row - 1, row + 1);
            QVERIFY2(line.x() >= 0, qPrintable(QString("no legend line in colour %1").arg(k)));
            QVERIFY(inkIn(plot, QRect(line.x() + 24, line.y() - 6, 60, 12)) > 10);
        }
        // The current curve in black on top.
        QCOMPARE(plot.pixel(200, scale.rowOf(300)), kInk);
        // Nothing but the plot's colours: no smoothing.
        for (int y = 0; y < 500; ++y)
            for (int x = 0; x < 500; ++x) {
                const QRgb pixel = plot.pixel(x, y);
                QVERIFY(pixel == kPaper || pixel == kInk || pixel == colours[0] ||
                        pixel == colours[1]);
            }
    }

    // A kept run of a larger field and larger responses sets the scale of both axes.
    void sharedScale() {
        PlottingModel chain;
        QVERIFY(chain.runExperiment());
        ExperimentRun wide = flatRun(500, 212);
        wide.radiusOfReceptiveField = 212;
        chain.host.setKeptRuns({wide});
        chain.host.plotExperiment();
        const QImage& plot = chain.host.pictures().ExperimentPicture;
        const PlotScale scale = plotScale(wide.values);
        // The peak of the current run (radius 31, 248.85) now lies halfway down.
        const int x = int(std::floor(31 * 500.0 / 212)) + 35;
        QCOMPARE(plot.pixel(x, scale.rowOf(chain.state->ExperimentValues[31])), kInk);
        QCOMPARE(plot.pixel(x, 35), keptCurveColours()[0]);
    }

    // A curve ends at the last radius it has: a kept run of a smaller field, or a run stopped
    // early, drops to no false line down to 0 spikes/s after it. Every curve lies at 100 on a
    // scale up to 300, on the radius axis of the field of radius 106.
    void curvesEndAtTheirLastRadius_data() {
        QTest::addColumn<int>("currentRadii");
        QTest::addColumn<int>("keptRadii"); // 0: no kept run
        QTest::addColumn<QRgb>("colour");   // of the curve that ends early
        QTest::addColumn<int>("lastRadius");
        QTest::newRow("kept run of a field of radius 50")
            << 106 << 50 << keptCurveColours()[0] << 49;
        QTest::newRow("run stopped at radius 40") << 40 << 0 << kInk << 39;
    }
    void curvesEndAtTheirLastRadius() {
        QFETCH(int, currentRadii);
        QFETCH(int, keptRadii);
        QFETCH(QRgb, colour);
        QFETCH(int, lastRadius);
        auto state = std::make_unique<ModelState>();
        std::vector<double> current = flatRun(keptRadii ? 300 : 100, currentRadii).values;
        current[1] = 300; // the scale's top, for the stopped run too
        finishRun(*state, current);
        std::vector<ExperimentRun> kept;
        if (keptRadii) {
            kept.push_back(flatRun(100, keptRadii));
            kept[0].radiusOfReceptiveField = keptRadii;
        }
        QImage plot(500, 500, QImage::Format_RGB888);
        plotWithKept(*state, plot, kept);

        const PlotScale scale = plotScale(std::vector<double>{0, 300});
        const double xScale = 500.0 / state->RadiusOfReceptiveField;
        const int lastX = int(std::floor(lastRadius * xScale)) + 35;
        QCOMPARE(plot.pixel(lastX, scale.rowOf(100)), colour); // the curve reaches its end
        // Right of it, down to the zero line, nothing of its colour.
        for (int x = lastX + 1; x <= lastX + 20; ++x)
            for (int y = scale.rowOf(100) + 3; y < scale.zeroRow - 2; ++y)
                QVERIFY2(plot.pixel(x, y) != colour,
                         qPrintable(QString("a line at (%1, %2)").arg(x).arg(y)));
    }

    void legendTexts_data() {
        QTest::addColumn<Setup>("change");
        QTest::addColumn<char>("separator");
        QTest::addColumn<QString>("label");
        QTest::newRow("same") << Setup([](ModelState&) {}) << '.' << "Same parameters";
        QTest::newRow("distance") << Setup([](ModelState& s) { s.DistanceToSoma = 30; }) << '.'
                                  << "Distance to soma 30";
        QTest::newRow("two, in page order") << Setup([](ModelState& s) {
            s.TimeScale = 0.5;
            s.ExponentialDecay = 0.1;
        }) << ',' << "Dendritic attenuation 0,1, Time scale 0,5";
        QTest::newRow("grating, inverted") << Setup([](ModelState& s) {
            s.StimulusType = 2;
            s.InvertedStimulus = 1;
        }) << '.' << "Grating stimulus, Inverted stimulus";
        QTest::newRow("range") << Setup([](ModelState& s) {
            s.end_PSTH_circular_stimulus_of_variable_radius_experiment = 40;
        }) << '.' << "End bin 40";
        // The experiment sets the stimulus radius and offsets itself: they never differ.
        QTest::newRow("stimulus place") << Setup([](ModelState& s) {
            s.RadiusOfStimulus = 3;
            s.StimulusYOffset = 0;
        }) << '.' << "Same parameters";
    }
    void legendTexts() {
        QFETCH(Setup, change);
        QFETCH(char, separator);
        QFETCH(QString, label);
        auto state = std::make_unique<ModelState>();
        const CurveParameters current = experimentRun(*state).parameters;
        change(*state);
        const CurveParameters kept = experimentRun(*state).parameters;
        QCOMPARE(QString::fromStdString(curveLabel(kept, current, separator)), label);
    }
};

QTEST_MAIN(ExperimentComparisonTest)
#include "test_experiment_comparison.moc"
