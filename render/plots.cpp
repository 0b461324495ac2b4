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
const QColor kGray(128, 128, 128);
const QColor kSilver(192, 192, 192);

// Rows far outside the picture are kept within a range QPainter handles safely; every row
// clamped this way is off the picture anyway.
int clampRow(long long row) {
    return static_cast<int>(std::clamp(row, -(1LL << 20), 1LL << 20));
}

class PlotPainter {
  public:
    PlotPainter(QPainter& painter, char separator)
        : m_painter(painter), m_separator(separator),
          m_vector(painter.device()->devType() != QInternal::Image) {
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
    void line(int x1, int y1, int x2, int y2) {
        if (!m_vector) {
            m_painter.drawLine(x1, y1, x2, y2);
            return;
        }
        // A picture's line of odd width covers the pixels right of and below its coordinates,
        // one of even width lies on them: the vector line goes through the middle of those
        // pixels.
        const double shift = m_painter.pen().width() % 2 == 1 ? 0.5 : 0;
        m_painter.drawLine(QLineF(x1 + shift, y1 + shift, x2 + shift, y2 + shift));
    }

    // Text with its top-left corner at (x, y), black, on a transparent or an opaque white
    // background.
    void text(int x, int y, const std::string& text, bool opaque) {
        const QPen outline = m_painter.pen();
        const QString words = QString::fromStdString(text);
        const QPoint baseline(x, y + m_painter.fontMetrics().ascent());
        m_painter.setPen(kBlack);
        if (m_vector && opaque) {
            // Not every vector format knows opaque text: the white behind it is a rectangle.
            const QFontMetrics metrics = m_painter.fontMetrics();
            m_painter.fillRect(QRect(x, y, metrics.horizontalAdvance(words), metrics.height()),
                               kWhite);
            opaque = false;
        }
        m_painter.setBackgroundMode(opaque ? Qt::OpaqueMode : Qt::TransparentMode);
        m_painter.drawText(baseline, words);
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
    QPainter& m_painter;
    char m_separator;
    bool m_vector; // an SVG or PDF page rather than a picture's pixels
};

// QPainter draws lines into RGB888 memory an order of magnitude slower than into 32-bit pixels,
// so a plot is painted on a 32-bit canvas, kept for the next plot, and then copied into the
// picture's rows. The plot covers every pixel, so the canvas never needs the picture's content.
// The pictures are always RGB888.
template <typename Paint> void paintPicture(QImage& picture, Paint paint) {
    Q_ASSERT(picture.format() == QImage::Format_RGB888);
    static thread_local QImage canvas;
    if (canvas.size() != picture.size()) canvas = QImage(picture.size(), QImage::Format_RGB32);
    {
        QPainter painter(&canvas);
        paint(painter);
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

double experimentXScale(double radius) {
    return radius > 0.00001 ? kFieldWidth / radius : 1;
}

} // namespace

PsthPlotData psthPlotData(const ModelState& state) {
    return {state.PSTHValues,
            state.TimeScale,
            state.StimulusOnDuration,
            state.RecordingDuration,
            state.turn_off_signal_PSTH_response,
            state.PSTHBinCount};
}

ExperimentPlotData experimentPlotData(const ModelState& state) {
    return {state.ExperimentValues, state.RadiusOfReceptiveField};
}

void paintPsthPlot(QPainter& painter, const PsthPlotData& data, char separator) {
    PlotPainter plot(painter, separator);
    const PlotScale scale = plotScale(data.values);
    const int zeroRow = scale.zeroRow;
    const int bins = std::min<int>(kFieldWidth, static_cast<int>(data.values.size()));

    plot.pen(kBlack, 1);
    int previous = zeroRow;
    for (int i = 1; i < bins; ++i) {
        const int y = scale.rowOf(data.values[i]);
        const int x = kPlotMargin + i;
        // Bins from 465 on are right of the picture; their lines would only be clipped.
        if (x - 1 < kFieldWidth) {
            const double binTime = i * data.timeScale;
            plot.penColour(binTime <= data.stimulusOnDuration ? QColor(data.signalOnColour)
                                                              : kGray);
            plot.line(x, zeroRow, x, y);
            plot.penColour(kBlack);
            plot.line(x - 1, previous, x, y);
        }
        previous = y;
    }

    plot.pen(kSilver, 1);
    const auto marker = [&](int bin, double duration) {
        // A bin far outside the picture (extreme parameters put the turn-off bin near INT_MAX)
        // is clamped first, to a place just as far outside: the sum cannot overflow.
        const int x = kPlotMargin + std::clamp(bin, -kFieldWidth, kFieldWidth);
        plot.line(x, 0, x, kFieldHeight);
        plot.text(x - 15, zeroRow + 5, plot.label(duration, 2), false);
    };
    marker(data.turnOffBin, data.stimulusOnDuration);
    marker(data.binCount, data.recordingDuration);

    plot.axes(zeroRow);
    plot.valueLabels(scale); // with the axes' pen: 2-pixel ticks
}

void paintExperimentPlot(QPainter& painter, const ExperimentPlotData& data, char separator) {
    PlotPainter plot(painter, separator);
    const PlotScale scale = plotScale(data.values);
    const int zeroRow = scale.zeroRow;
    const int entries = std::min<int>(kFieldWidth, static_cast<int>(data.values.size()));

    plot.pen(kBlack, 1);
    const double xScale = experimentXScale(data.radius);
    const int barWidth = floorToInt(xScale) + 1;

    int previous = zeroRow;
    for (int i = 1; i < entries; ++i) {
        const int y = scale.rowOf(data.values[i]);
        const double x = std::floor(i * xScale) + kPlotMargin;
        // x only grows with i: once a segment starts right of the picture, all later ones do.
        if (x - barWidth >= kFieldWidth) break;
        plot.line(static_cast<int>(x) - barWidth, previous, static_cast<int>(x), y);
        previous = y;
    }

    plot.axes(zeroRow);
    plot.pen(kBlack, 1);
    plot.text(kFieldWidth - 25, zeroRow + 5, plot.label(data.radius, 2), false);
    plot.valueLabels(scale); // 1-pixel ticks here
}

void plotPsth(ModelState& state, QImage& picture, char separator) {
    const PsthPlotData data = psthPlotData(state);
    paintPicture(picture, [&](QPainter& painter) { paintPsthPlot(painter, data, separator); });
    // The time of the last bin the plot coloured.
    state.BinTime = (state.FieldWidth - 1) * state.TimeScale;
}

void plotExperiment(ModelState& state, QImage& picture, char separator) {
    const ExperimentPlotData data = experimentPlotData(state);
    paintPicture(picture,
                 [&](QPainter& painter) { paintExperimentPlot(painter, data, separator); });
    state.ExperimentXScale = experimentXScale(state.RadiusOfReceptiveField);
    state.ExperimentBarWidth = floorToInt(state.ExperimentXScale) + 1;
}

} // namespace velmora
