// The PSTH and experiment plots: the vertical scale, the label texts, and the pixels that matter
// on the default neuron's plots (zero line, peak, bar colours, markers, axes and tick widths).

#include "plots.h"
#include "stages.h"
#include "support/picture_host.h"
#include "test_helpers.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

using namespace velmora;
using velmora::testing::countPixels;

namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kYellow = qRgb(255, 255, 0);
const QRgb kGray = qRgb(128, 128, 128);
const QRgb kSilver = qRgb(192, 192, 192);

struct Chain {
    std::unique_ptr<ModelState> state = std::make_unique<ModelState>();
    PictureHost host{*state};
    Stages stages{*state, host};
};

QString at(int x, int y) {
    return QString("pixel (%1, %2)").arg(x).arg(y);
}

#define COMPARE_PIXEL(picture, x, y, expected)                                                     \
    QVERIFY2((picture).pixel((x), (y)) == (expected),                                              \
             qPrintable(at((x), (y)) + QString(" is %1").arg((picture).pixel((x), (y)), 8, 16)))

// A PSTH of constant bins, as after the coverage message, with markers inside the picture.
std::unique_ptr<ModelState> flatPsth(double value) {
    auto state = std::make_unique<ModelState>();
    state->PSTHValues.assign(kPSTHLength, value);
    state->TimeScale = 0.3;
    state->StimulusOnDuration = 30;
    state->RecordingDuration = 60;
    state->turn_off_signal_PSTH_response = 100;
    state->PSTHBinCount = 200;
    return state;
}

} // namespace

class PlotsTest : public QObject {
    Q_OBJECT
  private slots:
    void scale_data() {
        QTest::addColumn<QVector<double>>("values");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("zeroRow");
        QTest::newRow("mixed signs") << QVector<double>{-10, 33, 11.5} << -10.0 << 10.0 << 365;
        QTest::newRow("all positive: min is 0")
            << QVector<double>{30, 30, 30} << 0.0 << 430.0 / 30 << 465;
        QTest::newRow("all negative") << QVector<double>{-43, -8.6} << -43.0 << 12.5 << -73;
        QTest::newRow("all zero: flat") << QVector<double>{0, 0} << 0.0 << 1.0 << 460;
        QTest::newRow("equal negatives: flat") << QVector<double>{-5, -5} << -5.0 << 1.0 << 460;
        QTest::newRow("range at the flat limit") << QVector<double>{1e-10, 0} << 0.0 << 1.0 << 460;
    }
    void scale() {
        QFETCH(QVector<double>, values);
        QFETCH(double, min);
        QFETCH(double, scale);
        QFETCH(int, zeroRow);
        const PlotScale s = plotScale(values);
        QCOMPARE(s.min, min);
        QCOMPARE(s.scale, scale);
        QCOMPARE(s.zeroRow, zeroRow);
        QCOMPARE(s.rowOf(s.max), s.scale == 1 ? zeroRow - int(std::floor(s.max)) : 35);
    }

    void label_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole number") << 106.0 << 2 << "."
                                      << "106";
        QTest::newRow("half to even, down") << 0.125 << 2 << "."
                                            << "0.12";
        QTest::newRow("negative half to even") << -0.25 << 1 << "."
                                               << "-0.2";
        QTest::newRow("four decimals") << 211.27312 << 4 << "."
                                       << "211.2731";
        QTest::newRow("locale separator") << 58.6527 << 2 << ","
                                          << "58,65";
        QTest::newRow("rounds to zero") << 0.004 << 2 << "."
                                        << "0";
    }
    void label() {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, separator);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(plotLabel(value, decimals, separator.at(0).toLatin1())),
                 text);
    }

    void defaultPsthPlot() {
        Chain chain;
        QVERIFY(chain.stages.CalculatePeriStimulusTimeHistogramButtonClick());
        const ModelState& state = *chain.state;
        const QImage& plot = chain.host.pictures().PSTHPicture;
        const PlotScale scale = plotScale(state.PSTHValues);
        QCOMPARE(scale.zeroRow, 364);
        QCOMPARE(scale.rowOf(scale.max), 35);
        QCOMPARE(scale.rowOf(scale.min), 465);
        QCOMPARE(state.turn_off_signal_PSTH_response, 195);
        QCOMPARE(state.PSTHBinCount, 390);

        // Axes 2 pixels wide: the zero line takes rows 363 and 364, the vertical axis columns
        // 34 and 35.
        COMPARE_PIXEL(plot, 300, 362, kGray);
        COMPARE_PIXEL(plot, 300, 363, kBlack);
        COMPARE_PIXEL(plot, 300, 364, kBlack);
        COMPARE_PIXEL(plot, 300, 365, kWhite);
        COMPARE_PIXEL(plot, 33, 250, kWhite);
        COMPARE_PIXEL(plot, 34, 250, kBlack);
        COMPARE_PIXEL(plot, 35, 250, kBlack);
        COMPARE_PIXEL(plot, 36, 250, kWhite);
        // The peak (bin 11) reaches row 35 and nothing above it.
        COMPARE_PIXEL(plot, 46, 35, kBlack);
        COMPARE_PIXEL(plot, 46, 34, kWhite);
        // Bins 1 to 5 hold the spontaneous activity alone, at row 318.
        COMPARE_PIXEL(plot, 38, 318, kBlack);
        COMPARE_PIXEL(plot, 38, 317, kWhite);
        // The tick of the largest value is 2 pixels wide, rows 34 and 35, right of the axis.
        COMPARE_PIXEL(plot, 38, 33, kWhite);
        COMPARE_PIXEL(plot, 38, 34, kBlack);
        COMPARE_PIXEL(plot, 38, 35, kBlack);
        COMPARE_PIXEL(plot, 38, 36, kWhite);
        // Silver markers over the whole height at the switch-off bin and the end bin.
        for (const int x : {230, 425})
            for (const int y : {5, 490})
                COMPARE_PIXEL(plot, x, y, kSilver);

        // Each bar runs from the zero line towards its value, yellow while the stimulus is on
        // (bins 1 to 195), gray after; probed next to the zero line where no outline passes.
        int yellow = 0, gray = 0;
        for (int bin = 1; bin < 440; ++bin) { // right of bin 440 the arrow head starts
            const int x = 35 + bin;
            if (x == 230 || x == 425) continue; // under a marker
            const int y = scale.rowOf(state.PSTHValues[bin]);
            // The outline segments on both sides of the column pass through it too.
            const int previous = scale.rowOf(state.PSTHValues[bin - 1]);
            const int next = scale.rowOf(state.PSTHValues[bin + 1]);
            const bool up = y < 364;
            const int probe = up ? 360 : 368;
            const auto beyond = [&](int row) { return up ? row < probe - 2 : row > probe + 2; };
            if (!beyond(y) || !beyond(previous) || !beyond(next)) continue;
            const QRgb expected = bin <= 195 ? kYellow : kGray;
            COMPARE_PIXEL(plot, x, probe, expected);
            (bin <= 195 ? yellow : gray) += 1;
        }
        QVERIFY2(yellow > 150 && gray > 200, qPrintable(QString("%1 %2").arg(yellow).arg(gray)));

        // The end marker's label stands below the zero line at (410, 369), where the plot
        // itself leaves the picture white.
        const auto blackIn = [&](QRect area) {
            int count = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    count += plot.pixel(x, y) == kBlack;
            return count;
        };
        QVERIFY(blackIn(QRect(410, 369, 40, 20)) > 10);
        QCOMPARE(blackIn(QRect(300, 369, 40, 20)), 0);
        // Every pixel is one of the plot's colours: no smoothing of lines or texts.
        const int palette = countPixels(plot, kWhite) + countPixels(plot, kBlack) +
                            countPixels(plot, kYellow) + countPixels(plot, kGray) +
                            countPixels(plot, kSilver);
        QCOMPARE(palette, 500 * 500);
    }

    void flatPsthPlot_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("zeroRow");
        QTest::addColumn<int>("lineRow");
        QTest::addColumn<int>("probeRow"); // in column 300, bin 265: after the switch-off
        QTest::addColumn<QRgb>("probeColour");
        QTest::newRow("all at the spontaneous activity") << 30.0 << 465 << 35 << 200 << kGray;
        QTest::newRow("all zero") << 0.0 << 460 << 460 << 200 << kWhite;
        QTest::newRow("all equal and negative") << -5.0 << 460 << 465 << 463 << kGray;
    }
    void flatPsthPlot() {
        QFETCH(double, value);
        QFETCH(int, zeroRow);
        QFETCH(int, lineRow);
        QFETCH(int, probeRow);
        QFETCH(QRgb, probeColour);
        auto state = flatPsth(value);
        QImage plot(500, 500, QImage::Format_RGB888);
        plotPsth(psthPlotData(*state), plot);
        COMPARE_PIXEL(plot, 300, zeroRow - 1, kBlack);
        COMPARE_PIXEL(plot, 300, zeroRow, kBlack);
        COMPARE_PIXEL(plot, 300, lineRow, kBlack);
        COMPARE_PIXEL(plot, 300, probeRow, probeColour);
        COMPARE_PIXEL(plot, 300, 20, kWhite);
        // The switch-off marker stands at bin 100, the end marker at bin 200.
        COMPARE_PIXEL(plot, 135, 10, kSilver);
        COMPARE_PIXEL(plot, 235, 10, kSilver);
    }

    void markersBeyondTheRightEdgeAreNotDrawn() {
        auto state = flatPsth(30);
        state->turn_off_signal_PSTH_response = 465;
        state->PSTHBinCount = 700;
        QImage plot(500, 500, QImage::Format_RGB888);
        plotPsth(psthPlotData(*state), plot);
        QCOMPARE(countPixels(plot, kSilver), 0);
    }

    void markersFarOutsideThePicture_data() {
        QTest::addColumn<int>("turnOffBin");
        QTest::addColumn<int>("binCount");
        constexpr int kLargest = std::numeric_limits<int>::max();
        constexpr int kSmallest = std::numeric_limits<int>::min();
        QTest::newRow("both at the largest int") << kLargest << kLargest;
        QTest::newRow("switch-off just below the largest int") << kLargest - 10 << 700;
        QTest::newRow("both at the smallest int") << kSmallest << kSmallest;
    }
    // Extreme parameters (a tiny TimeScale, a far soma) put the bins near the ends of the int
    // range; the plot stays the plot without markers, and computing their place does not
    // overflow (the sanitizer build stops on that).
    void markersFarOutsideThePicture() {
        QFETCH(int, turnOffBin);
        QFETCH(int, binCount);
        auto offPicture = flatPsth(30);
        offPicture->turn_off_signal_PSTH_response = 600;
        offPicture->PSTHBinCount = 700;
        QImage expected(500, 500, QImage::Format_RGB888);
        plotPsth(psthPlotData(*offPicture), expected);

        auto state = flatPsth(30);
        state->turn_off_signal_PSTH_response = turnOffBin;
        state->PSTHBinCount = binCount;
        QImage plot(500, 500, QImage::Format_RGB888);
        plotPsth(psthPlotData(*state), plot);
        QCOMPARE(plot, expected);
    }

    void defaultExperimentPlot() {
        Chain chain;
        QVERIFY(chain.stages.runExperiment());
        const ModelState& state = *chain.state;
        const QImage& plot = chain.host.pictures().ExperimentPicture;
        QCOMPARE(state.ExperimentRow, 106);
        const PlotScale scale = plotScale(state.ExperimentValues);
        QCOMPARE(scale.zeroRow, 465);
        // The largest average is the one of radius 31, drawn at x = floor(31 * 4.72) + 35.
        const auto peak =
            std::max_element(state.ExperimentValues.begin(), state.ExperimentValues.end());
        QCOMPARE(peak - state.ExperimentValues.begin(), 31);
        COMPARE_PIXEL(plot, 181, 35, kBlack);
        for (int x = 100; x < 300; ++x)
            COMPARE_PIXEL(plot, x, 34, kWhite);
        // Radius 1 at x = 39.
        COMPARE_PIXEL(plot, 39, scale.rowOf(state.ExperimentValues[1]), kBlack);
        // Zero line 2 pixels wide (rows 464 and 465), no bars above it.
        COMPARE_PIXEL(plot, 300, 463, kWhite);
        COMPARE_PIXEL(plot, 300, 464, kBlack);
        COMPARE_PIXEL(plot, 300, 465, kBlack);
        COMPARE_PIXEL(plot, 300, 466, kWhite);
        // The largest value's tick is 1 pixel wide here.
        COMPARE_PIXEL(plot, 38, 34, kWhite);
        COMPARE_PIXEL(plot, 38, 35, kBlack);
        COMPARE_PIXEL(plot, 38, 36, kWhite);
        // The radius label "106" near the right end, below the zero line.
        int labelInk = 0;
        for (int y = 470; y < 490; ++y)
            for (int x = 475; x < 500; ++x)
                labelInk += plot.pixel(x, y) == kBlack;
        QVERIFY(labelInk > 10);
        QCOMPARE(countPixels(plot, kWhite) + countPixels(plot, kBlack), 500 * 500);
    }

    void experimentPlotScales_data() {
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("xScale");
        QTest::addColumn<int>("barWidth");
        QTest::newRow("radius 0") << 0.0 << 1.0 << 2;
        QTest::newRow("radius 250") << 250.0 << 2.0 << 3;
        QTest::newRow("radius 1000") << 1000.0 << 0.5 << 1;
    }
    void experimentPlotScales() {
        QFETCH(double, radius);
        QFETCH(double, xScale);
        QFETCH(int, barWidth);
        auto state = std::make_unique<ModelState>();
        state->RadiusOfReceptiveField = radius;
        for (int i = 0; i < 1024; ++i)
            state->ExperimentValues[i] = i % 2 ? 10 : 0;
        state->ExperimentRow = 1024; // a run that computed every entry
        QImage plot(500, 500, QImage::Format_RGB888);
        plotExperiment(experimentPlotData(*state), plot);
        // Radius 3 (value 10, row 35) ends at x = floor(3 * xScale) + 35.
        COMPARE_PIXEL(plot, int(std::floor(3 * xScale)) + 35, 35, kBlack);

        // A single peak at radius 50: its rising segment starts barWidth columns left of the
        // peak, on the zero line, and is the first ink right of the axis a few rows above it.
        std::fill(state->ExperimentValues.begin(), state->ExperimentValues.end(), 0.0);
        state->ExperimentValues[50] = 10;
        plotExperiment(experimentPlotData(*state), plot);
        const int peak = int(std::floor(50 * xScale)) + 35;
        COMPARE_PIXEL(plot, peak, 35, kBlack);
        const int row = plotScale(state->ExperimentValues).zeroRow - 3;
        int firstInk = 36;
        while (firstInk < 500 && plot.pixel(firstInk, row) != kBlack)
            ++firstInk;
        QCOMPARE(firstInk, peak - barWidth);
    }
};

QTEST_MAIN(PlotsTest)
#include "test_plots.moc"
