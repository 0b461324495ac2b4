#include "plots.h"

#include "number_format.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

constexpr int kPlotVerticalMargins = 70;
constexpr int kPlotHeight = kFieldHeight - kPlotVerticalMargins;
// Below this range the graph counts as flat: unit scale, zero line near the bottom.
constexpr double kFlatRange = 1e-10;
constexpr int kFlatZeroRow = kPlotHeight + 30;

const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kGray(128, 128, 128);
const QColor kSilver(192, 192, 192);

// Rows far outside the picture are kept within a range QPainter handles safely; every row
// clamped this way is off the picture anyway.
int clampRow(long long row) {
    return static_cast<int>(std::clamp(row, -(1LL << 20), 1LL << 20));
}

class PlotPainter {
  public:
    PlotPainter(QImage* picture, char separator) : m_painter(picture), m_separator(separator) {
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        m_painter.setRenderHint(QPainter::TextAntialiasing, false);
        // Without this the glyphs would still be smoothed: every pixel of a plot keeps one of
        // the plot's five colours.
        QFont font = m_painter.font();
        font.setStyleStrategy(QFont::NoAntialias);
        m_painter.setFont(font);
        m_painter.fillRect(QRect(0, 0, kFieldWidth, kFieldHeight), kWhite);
        m_painter.setBackground(kWhite);
    }

    std::string label(double value, int decimals) const {
        return plotLabel(value, decimals, m_separator);
    }

    void pen(const QColor& colour, int width) { m_painter.setPen(QPen(colour, width)); }
    void penColour(const QColor& colour) {
        QPen current = m_painter.pen();
        current.setColor(colour);
        m_painter.setPen(current);
    }
    void line(int x1, int y1, int x2, int y2) { m_painter.drawLine(x1, y1, x2, y2); }

    // Text with its top-left corner at (x, y), black, on a transparent or an opaque white
    // background.
    void text(int x, int y, const std::string& text, bool opaque) {
        const QPen outline = m_painter.pen();
        m_painter.setPen(kBlack);
        m_painter.setBackgroundMode(opaque ? Qt::OpaqueMode : Qt::TransparentMode);
        m_painter.drawText(QPoint(x, y + m_painter.fontMetrics().ascent()),
                           QString::fromStdString(text));
        m_painter.setPen(outline);
    }

    // The two axes with their arrow heads, 2 pixels wide: the horizontal one on the zero line to
    // the right edge, the vertical one at x = 35 over the whole height.
    void axes(int zeroRow) {
        pen(kBlack, 2);
        line(kPlotMargin, zeroRow, kFieldWidth, zeroRow);
        line(kFieldWidth, zeroRow, kFieldWidth - 20, zeroRow + 5);
        line(kFieldWidth, zeroRow, kFieldWidth - 20, zeroRow - 5);
        line(kPlotMargin, 0, kPlotMargin, kFieldHeight);
        line(kPlotMargin, 0, kPlotMargin - 5, 20);
        line(kPlotMargin, 0, kPlotMargin + 5, 20);
    }

    // "0" beside the zero line, the largest and smallest value with a tick each, in the current
    // pen width.
    void valueLabels(const PlotScale& scale) {
        text(kPlotMargin - 10, scale.zeroRow - 15, "0", true);
        for (const double value : {scale.max, scale.min}) {
            const int row = clampRow(scale.rowOf(value));
            text(kPlotMargin - 30, row - 15, label(value, 4), true);
            penColour(kBlack);
            line(kPlotMargin - 5, row, kPlotMargin + 5, row);
        }
    }

  private:
    QPainter m_painter;
    char m_separator;
};

// QPainter draws lines into RGB888 memory an order of magnitude slower than into 32-bit pixels,
// so a plot is painted on a 32-bit canvas, kept for the next plot, and then copied into the
// picture's rows. The plot covers every pixel, so the canvas never needs the picture's content.
// The pictures are always RGB888.
template <typename Draw> void paintPlot(QImage& picture, char separator, Draw draw) {
    Q_ASSERT(picture.format() == QImage::Format_RGB888);
    static thread_local QImage canvas;
    if (canvas.size() != picture.size()) canvas = QImage(picture.size(), QImage::Format_RGB32);
    {
        PlotPainter plot(&canvas, separator);
        draw(plot);
    }
    for (int y = 0; y < picture.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        std::uint8_t* to = picture.scanLine(y);
        for (int x = 0; x < picture.width(); ++x, to += 3) {
            to[0] = static_cast<std::uint8_t>(qRed(from[x]));
            to[1] = static_cast<std::uint8_t>(qGreen(from[x]));
            to[2] = static_cast<std::uint8_t>(qBlue(from[x]));
        }
    }
}

} // namespace

int PlotScale::rowOf(double value) const {
    return clampRow(static_cast<long long>(zeroRow) - floorToInt(scale * value));
}

PlotScale plotScale(std::span<const double> values) {
    PlotScale result;
    if (values.empty()) return result;
    result.max = values.front();
    result.min = values.front();
    for (const double value : values) {
        if (value > result.max) result.max = value;
        if (value < result.min) result.min = value;
    }
    if (result.min > 0) result.min = 0;
    const double range = result.max - result.min;
    if (range > kFlatRange) {
        result.scale = kPlotHeight / range;
        result.zeroRow = floorToInt(result.max * result.scale) + kPlotMargin;
    } else {
        result.scale = 1;
        result.zeroRow = kFlatZeroRow;
    }
    return result;
}

std::string plotLabel(double value, int decimals, char separator) {
    return formatNumber(roundToDecimals(value, decimals), separator);
}

namespace {

void drawPsth(ModelState& state, PlotPainter& plot) {
    const PlotScale scale = plotScale(state.PSTHValues);
    const int zeroRow = scale.zeroRow;

    plot.pen(kBlack, 1);
    int previous = zeroRow;
    for (int i = 1; i < state.FieldWidth; ++i) {
        const int y = scale.rowOf(state.PSTHValues[i]);
        const int x = kPlotMargin + i;
        state.BinTime = i * state.TimeScale;
        // Bins from 465 on are right of the picture; their lines would only be clipped.
        if (x - 1 < kFieldWidth) {
            plot.penColour(state.BinTime <= state.StimulusOnDuration ? kYellow : kGray);
            plot.line(x, zeroRow, x, y);
            plot.penColour(kBlack);
            plot.line(x - 1, previous, x, y);
        }
        previous = y;
    }

    plot.pen(kSilver, 1);
    const auto marker = [&](int bin, double duration) {
        const int x = kPlotMargin + bin;
        plot.line(x, 0, x, kFieldHeight);
        plot.text(x - 15, zeroRow + 5, plot.label(duration, 2), false);
    };
    marker(state.turn_off_signal_PSTH_response, state.StimulusOnDuration);
    marker(state.PSTHBinCount, state.RecordingDuration);

    plot.axes(zeroRow);
    plot.valueLabels(scale); // with the axes' pen: 2-pixel ticks
}

void drawExperiment(ModelState& state, PlotPainter& plot) {
    const PlotScale scale = plotScale(state.ExperimentValues);
    const int zeroRow = scale.zeroRow;

    plot.pen(kBlack, 1);
    const double radius = state.RadiusOfReceptiveField;
    state.ExperimentXScale = radius > 0.00001 ? state.FieldWidth / radius : 1;
    state.ExperimentBarWidth = floorToInt(state.ExperimentXScale) + 1;
    const int barWidth = state.ExperimentBarWidth;

    int previous = zeroRow;
    for (int i = 1; i < state.FieldWidth; ++i) {
        const int y = scale.rowOf(state.ExperimentValues[i]);
        const double x = std::floor(i * state.ExperimentXScale) + kPlotMargin;
        // x only grows with i: once a segment starts right of the picture, all later ones do.
        if (x - barWidth >= kFieldWidth) break;
        plot.line(static_cast<int>(x) - barWidth, previous, static_cast<int>(x), y);
        previous = y;
    }

    plot.axes(zeroRow);
    plot.pen(kBlack, 1);
    plot.text(state.FieldWidth - 25, zeroRow + 5, plot.label(radius, 2), false);
    plot.valueLabels(scale); // 1-pixel ticks here
}

} // namespace

void plotPsth(ModelState& state, QImage& picture, char separator) {
    paintPlot(picture, separator, [&](PlotPainter& plot) { drawPsth(state, plot); });
}

void plotExperiment(ModelState& state, QImage& picture, char separator) {
    paintPlot(picture, separator, [&](PlotPainter& plot) { drawExperiment(state, plot); });
}
} // namespace velmora
