#include "plots.h"

#include "number_format.h"
#include "plot_labels.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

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

struct LegendEntry {
    QRgb colour;
    std::string text;
};

class PlotPainter {
  public:
    PlotPainter(QPainter& painter, char separator, const PlotStyle& style)
        : m_painter(painter), m_separator(separator),
          m_vector(painter.device()->devType() != QInternal::Image), m_style(style),
          m_labels(QRect(0, 0, kFieldWidth, kFieldHeight)) {
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        m_painter.setRenderHint(QPainter::TextAntialiasing, style.readable);
        // Without this the glyphs would still be smoothed: every pixel of a plot keeps one of
        // the plot's five colours.
        QFont font = m_painter.font();
        if (style.readable)
            font.setPixelSize(kReadableTextPixels);
        else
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

    // The size of a legend box: one row per entry, a short line in the entry's colour before
    // its text; texts too long for the picture are shortened with an ellipsis.
    QSize legendSize(const std::vector<LegendEntry>& entries) const {
        const QFontMetrics metrics = m_painter.fontMetrics();
        int textWidth = 0;
        for (const LegendEntry& entry : entries)
            textWidth = std::max(textWidth, metrics.horizontalAdvance(legendText(entry)));
        return {kLegendPadding * 2 + kLegendSwatch + kLegendGap + textWidth,
                kLegendPadding * 2 + metrics.height() * static_cast<int>(entries.size())};
    }

    // The legend on white in a black frame, its top-left corner at `corner`.
    void legend(QPoint corner, QSize size, const std::vector<LegendEntry>& entries) {
        const QRect box(corner, size);
        m_painter.fillRect(box, kWhite);
        pen(kBlack, 1);
        line(box.left(), box.top(), box.right(), box.top());
        line(box.right(), box.top(), box.right(), box.bottom());
        line(box.right(), box.bottom(), box.left(), box.bottom());
        line(box.left(), box.bottom(), box.left(), box.top());
        const QFontMetrics metrics = m_painter.fontMetrics();
        int top = box.top() + kLegendPadding;
        for (const LegendEntry& entry : entries) {
            const int middle = top + metrics.height() / 2;
            const int left = box.left() + kLegendPadding;
            pen(QColor::fromRgb(entry.colour), 2);
            line(left, middle, left + kLegendSwatch - 1, middle);
            m_painter.setPen(kBlack);
            m_painter.setBackgroundMode(Qt::TransparentMode);
            m_painter.drawText(QPoint(left + kLegendSwatch + kLegendGap, top + metrics.ascent()),
                               legendText(entry));
            top += metrics.height();
        }
    }

    bool readable() const { return m_style.readable; }
    const PlotStyle& style() const { return m_style; }
    LabelPlacer& labels() { return m_labels; }

    // The readable style's text at the first free of the corners given relative to the text's
    // size (see corner()); left out where none is free.
    template <typename Corners> void placedText(const QString& text, Corners corners) {
        const QFontMetrics metrics = m_painter.fontMetrics();
        const QSize size(metrics.horizontalAdvance(text) + 2, metrics.height());
        const auto at = corners(size);
        const auto box = m_labels.place(size, at);
        if (!box) return;
        m_painter.fillRect(*box, kWhite);
        const QPen outline = m_painter.pen();
        m_painter.setPen(kBlack);
        m_painter.setBackgroundMode(Qt::TransparentMode);
        m_painter.drawText(box->adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
        m_painter.setPen(outline);
    }

    // The readable style's value labels: "0" left of the axis above the zero line, the largest
    // and smallest value right of the axis beside their ticks, left out where they would read as
    // the zero label; the ticks as in the default style.
    void readableValueLabels(const PlotScale& scale) {
        const int height = m_painter.fontMetrics().height();
        placedText(QStringLiteral("0"), [&](QSize size) {
            return std::array{QPoint(kPlotMargin - 3 - size.width(), scale.zeroRow - size.height()),
                              QPoint(kPlotMargin - 3 - size.width(), scale.zeroRow + 2)};
        });
        for (const double value : {scale.max, scale.min}) {
            const int row = clampRow(scale.rowOf(value));
            penColour(kBlack);
            line(kPlotMargin - 5, row, kPlotMargin + 5, row);
            if (std::abs(row - scale.zeroRow) < height) continue;
            placedText(QString::fromStdString(label(value, 4)), [&](QSize size) {
                return std::array{QPoint(kPlotMargin + 8, row - size.height() / 2),
                                  QPoint(kPlotMargin + 8, row + 2),
                                  QPoint(kPlotMargin + 8, row - size.height() - 2)};
            });
        }
    }

    // The readable style's axis titles: the vertical one right of the arrow at the top, the
    // horizontal one at the right end, below the axis where there is room.
    void axisTitles(int zeroRow, const QString& horizontal, const QString& vertical) {
        placedText(vertical, [&](QSize size) {
            return std::array{QPoint(kPlotMargin + 10, 1),
                              QPoint(kPlotMargin + 10, kFieldHeight - size.height() - 1)};
        });
        placedText(horizontal, [&](QSize size) {
            const int left = kFieldWidth - 4 - size.width();
            return std::array{QPoint(left, zeroRow + 7), QPoint(left, zeroRow + 7 + size.height()),
                              QPoint(left, zeroRow - 8 - size.height()),
                              QPoint(left, kFieldHeight - size.height() - 1)};
        });
    }

  private:
    static constexpr int kReadableTextPixels = 13;
    static constexpr int kLegendPadding = 4;
    static constexpr int kLegendSwatch = 20;
    static constexpr int kLegendGap = 6;
    // Room for the longest text inside the picture, clear of the vertical axis.
    static constexpr int kLegendTextWidth =
        kFieldWidth - kPlotMargin - 20 - kLegendPadding * 2 - kLegendSwatch - kLegendGap;

    QString legendText(const LegendEntry& entry) const {
        return m_painter.fontMetrics().elidedText(QString::fromStdString(entry.text),
                                                  Qt::ElideRight, kLegendTextWidth);
    }

    QPainter& m_painter;
    char m_separator;
    bool m_vector; // an SVG or PDF page rather than a picture's pixels
    const PlotStyle& m_style;
    LabelPlacer m_labels;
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

// The radius the x axis spans: the largest receptive field among the run and the kept runs, so
// radius r lies at the same x on every curve.
double axisRadius(const ExperimentPlotData& data) {
    double radius = data.radius;
    for (const ExperimentRun& run : data.kept)
        radius = std::max(radius, run.radiusOfReceptiveField);
    return radius;
}

// The horizontal placing of the experiment plot: radius r at x = floor(r * xScale) + 35, each
// segment ending there and starting barWidth pixels to the left.
struct RadiusAxis {
    double xScale = 1;
    int barWidth = 2;
    // x of radius i, or nothing once the segment ending there starts right of the picture: x
    // only grows with i, so all later segments would be off the picture too.
    std::optional<int> column(int i) const {
        const double x = std::floor(i * xScale) + kPlotMargin;
        if (x - barWidth >= kFieldWidth) return std::nullopt;
        return static_cast<int>(x);
    }
};

RadiusAxis radiusAxis(double radius) {
    const double xScale = experimentXScale(radius);
    return {xScale, floorToInt(xScale) + 1};
}

// Calls point(x, y) for every radius from 1 on that the picture's width still shows.
template <typename Point>
void forEachCurvePoint(std::span<const double> values, const PlotScale& scale,
                       const RadiusAxis& axis, Point point) {
    const int entries = std::min<int>(kFieldWidth, static_cast<int>(values.size()));
    for (int i = 1; i < entries; ++i) {
        const auto x = axis.column(i);
        if (!x) return;
        point(*x, scale.rowOf(values[i]));
    }
}

void drawCurve(PlotPainter& plot, std::span<const double> values, const PlotScale& scale,
               const RadiusAxis& axis) {
    int previous = scale.zeroRow;
    forEachCurvePoint(values, scale, axis, [&](int x, int y) {
        plot.line(x - axis.barWidth, previous, x, y);
        previous = y;
    });
}

// The corner of the legend that hides the fewest curve points: top right, then bottom right
// above the zero line, then bottom right below it.
QPoint legendCorner(QSize box, std::span<const std::span<const double>> curves,
                    const PlotScale& scale, const RadiusAxis& axis) {
    const int left = kFieldWidth - 5 - box.width();
    const QRect candidates[] = {
        QRect(QPoint(left, 5), box),
        QRect(QPoint(left, scale.zeroRow - 8 - box.height()), box),
        QRect(QPoint(left, scale.zeroRow + 22), box),
    };
    const QRect picture(0, 0, kFieldWidth, kFieldHeight);
    QPoint best = candidates[0].topLeft();
    long long fewest = -1;
    for (const QRect& candidate : candidates) {
        if (!picture.contains(candidate)) continue;
        long long hidden = 0;
        for (const auto values : curves)
            forEachCurvePoint(values, scale, axis,
                              [&](int x, int y) { hidden += candidate.contains(x, y); });
        if (fewest < 0 || hidden < fewest) {
            fewest = hidden;
            best = candidate.topLeft();
        }
    }
    return best;
}

// The kept runs behind, each in its colour with a 2-pixel pen, on the scale of every curve.
void drawKeptCurves(PlotPainter& plot, const ExperimentPlotData& data, const PlotScale& scale,
                    const RadiusAxis& axis) {
    for (std::size_t k = 0; k < data.kept.size(); ++k) {
        plot.pen(QColor::fromRgb(keptCurveColour(k)), 2);
        drawCurve(plot, data.kept[k].values, scale, axis);
    }
}

struct PlacedLegend {
    std::vector<LegendEntry> entries;
    QRect box;
};

// The legend of the kept runs, in the corner that hides the fewest curve points.
PlacedLegend placeLegend(const PlotPainter& plot, const ExperimentPlotData& data,
                         const PlotScale& scale, const RadiusAxis& axis, char separator) {
    std::vector<LegendEntry> entries{{data.outdated ? kGray.rgb() : qRgb(0, 0, 0), "This run"}};
    std::vector<std::span<const double>> curves{data.values};
    for (std::size_t k = 0; k < data.kept.size(); ++k) {
        entries.push_back(
            {keptCurveColour(k), curveLabel(data.kept[k].parameters, data.parameters, separator)});
        curves.push_back(data.kept[k].values);
    }
    const QSize box = plot.legendSize(entries);
    return {std::move(entries), QRect(legendCorner(box, curves, scale, axis), box)};
}

void drawLegend(PlotPainter& plot, const ExperimentPlotData& data, const PlotScale& scale,
                const RadiusAxis& axis, char separator) {
    const PlacedLegend legend = placeLegend(plot, data, scale, axis, separator);
    plot.legend(legend.box.topLeft(), legend.box.size(), legend.entries);
}

// Below the horizontal axis, clear of its arrow head.
constexpr int kBelowAxis = 7;

} // namespace

PsthPlotData psthPlotData(const PsthResult& result) {
    return {result.bins,
            valueOf(result.parameters, ParameterId::TimeScale),
            result.stimulusOnDuration,
            result.recordingDuration,
            static_cast<int>(valueOf(result.parameters, ParameterId::TurnOffBin)),
            result.binCount};
}

PsthPlotData psthPlotData(const ModelState& state) {
    return {state.PSTHValues,
            state.TimeScale,
            state.StimulusOnDuration,
            state.RecordingDuration,
            state.turn_off_signal_PSTH_response,
            state.PSTHBinCount};
}

namespace {

ExperimentPlotData plotDataOf(ExperimentRun run) {
    return {std::move(run.values), run.radiusOfReceptiveField, run.parameters, {}};
}

} // namespace

ExperimentPlotData experimentPlotData(const ExperimentResult& result) {
    return plotDataOf(experimentRun(result));
}

ExperimentPlotData experimentPlotData(const ModelState& state) {
    return plotDataOf(experimentRun(state));
}

void paintPsthPlot(QPainter& painter, const PsthPlotData& data, char separator,
                   const PlotStyle& style) {
    PlotPainter plot(painter, separator, style);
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
    std::vector<std::pair<int, double>> markerLabels;
    const auto marker = [&](int bin, double duration) {
        // A bin far outside the picture (extreme parameters put the turn-off bin near INT_MAX)
        // is clamped first, to a place just as far outside: the sum cannot overflow.
        const int x = kPlotMargin + std::clamp(bin, -kFieldWidth, kFieldWidth);
        plot.line(x, 0, x, kFieldHeight);
        if (plot.readable())
            markerLabels.emplace_back(x, duration);
        else
            plot.text(x - 15, zeroRow + 5, plot.label(duration, 2), false);
    };
    marker(data.turnOffBin, data.stimulusOnDuration);
    marker(data.binCount, data.recordingDuration);

    plot.axes(zeroRow);
    if (!plot.readable()) {
        plot.valueLabels(scale); // with the axes' pen: 2-pixel ticks
        return;
    }
    plot.readableValueLabels(scale);
    // A marker's time beside its line, below the axis where there is room.
    for (const auto& [column, duration] : markerLabels) {
        if (column < 0 || column >= kFieldWidth) continue;
        const int x = column; // a copy the placement can capture
        plot.placedText(QString::fromStdString(plot.label(duration, 2)), [&](QSize size) {
            return std::array{QPoint(x + 3, zeroRow + kBelowAxis),
                              QPoint(x - 3 - size.width(), zeroRow + kBelowAxis),
                              QPoint(x + 3, zeroRow - 4 - size.height()),
                              QPoint(x - 3 - size.width(), zeroRow - 4 - size.height())};
        });
    }
    plot.axisTitles(zeroRow, style.timeTitle, style.frequencyTitle);
    if (style.labelBoxes) *style.labelBoxes = plot.labels().boxes();
}

void paintExperimentPlot(QPainter& painter, const ExperimentPlotData& data, char separator,
                         const PlotStyle& style) {
    PlotPainter plot(painter, separator, style);
    // Every curve is drawn over its own radii only, and the zero line always lies within the
    // scale: the radius axis is where a curve starts.
    std::vector<double> every(data.values.begin(), data.values.end());
    for (const ExperimentRun& run : data.kept)
        every.insert(every.end(), run.values.begin(), run.values.end());
    every.push_back(0);
    const PlotScale scale = plotScale(every);
    const double radius = axisRadius(data);
    const RadiusAxis axis = radiusAxis(radius);

    drawKeptCurves(plot, data, scale, axis);
    // Readable, the current run is as thick as the kept ones.
    plot.pen(data.outdated ? kGray : kBlack, plot.readable() ? 2 : 1);
    drawCurve(plot, data.values, scale, axis);

    plot.axes(scale.zeroRow);
    plot.pen(kBlack, 1);
    if (!plot.readable()) {
        plot.text(kFieldWidth - 25, scale.zeroRow + 5, plot.label(radius, 2), false);
        plot.valueLabels(scale); // 1-pixel ticks here
        if (!data.kept.empty()) drawLegend(plot, data, scale, axis, separator);
        return;
    }
    std::optional<PlacedLegend> legend;
    if (!data.kept.empty()) {
        legend = placeLegend(plot, data, scale, axis, separator);
        plot.labels().reserve(legend->box);
    }
    plot.placedText(QString::fromStdString(plot.label(radius, 2)), [&](QSize size) {
        const int left = kFieldWidth - 4 - size.width();
        return std::array{QPoint(left, scale.zeroRow + kBelowAxis),
                          QPoint(left, scale.zeroRow - 8 - size.height())};
    });
    plot.readableValueLabels(scale);
    plot.axisTitles(scale.zeroRow, style.radiusTitle, style.averageTitle);
    if (legend) plot.legend(legend->box.topLeft(), legend->box.size(), legend->entries);
    if (style.labelBoxes) *style.labelBoxes = plot.labels().boxes();
}

void plotPsth(const PsthPlotData& data, QImage& picture, char separator) {
    paintPicture(picture, [&](QPainter& painter) { paintPsthPlot(painter, data, separator); });
}

void plotExperiment(const ExperimentPlotData& data, QImage& picture, char separator) {
    paintPicture(picture,
                 [&](QPainter& painter) { paintExperimentPlot(painter, data, separator); });
}

} // namespace velmora
