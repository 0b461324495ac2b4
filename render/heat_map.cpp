/*
 * Paints a grid of values as coloured cells with labelled axes and a colour bar, and maps a point
 * of the picture back to its cell. paintHeatMap finds the range of the finite values once and
 * hands it to both the cells and the bar, so a colour means the same number in both. Painting,
 * axis ticks and the point lookup share heatMapCellArea and cellSpan, which keeps them aligned to
 * the unit. Row 0 lies at the bottom while painter y grows downwards, so each of them flips the
 * row index.
 */
#include "heat_map.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace velmora {

namespace {

// All in picture units. The bar starts 20 units right of the last cell column (401) and ends at
// 437, which leaves its tick labels the 57 units from 443 to the picture's edge.
constexpr int kTextPixels = 12;
constexpr int kColourBarLeft = 422;
constexpr int kColourBarWidth = 16;
constexpr int kMostLabels = 6;

// The palette's stops, evenly spaced from share 0 to share 1.
constexpr std::array<QRgb, 6> kStops{0xff30123b, 0xff3b528b, 0xff21908d,
                                     0xff5dc863, 0xffc2df23, 0xfffde725};

struct ValueRange {
    double low = 0;
    double high = 0;
    bool any = false;
};

// Starts from reversed infinities so that the first finite value sets both ends. NaN and infinite
// values are skipped; if nothing finite is found, low stays above high and `any` is false, so test
// `any` before using the ends.
ValueRange rangeOf(const std::vector<double>& values) {
    ValueRange range{std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity(), false};
    for (const double value : values) {
        if (!std::isfinite(value)) continue;
        range.low = std::min(range.low, value);
        range.high = std::max(range.high, value);
        range.any = true;
    }
    return range;
}

// Axis values as typed (up to six digits); the colour bar's ticks, which fall between values,
// to three.
QString numberText(double value, int digits = 6) {
    return QString::number(value, 'g', digits);
}

// Which of `count` axis values get a label: the first, the last and evenly spaced ones between,
// at most kMostLabels.
std::vector<std::size_t> labelledIndices(std::size_t count) {
    std::vector<std::size_t> indices;
    if (count == 0) return indices;
    const std::size_t labels = std::min<std::size_t>(count, kMostLabels);
    // Integer division spreads the labels and still hits both ends: ten values give indices 0, 1,
    // 3, 5, 7 and 9. A lone value is handled apart because labels - 1 would divide by zero.
    for (std::size_t i = 0; i < labels; ++i)
        indices.push_back(labels == 1 ? 0 : i * (count - 1) / (labels - 1));
    return indices;
}

// The span of cell i of `count` along [start, start + length): whole units, no gaps.
std::pair<int, int> cellSpan(int start, int length, std::size_t count, std::size_t i) {
    // Each edge is rounded from the full length rather than by adding up a rounded cell size, so
    // neighbours share an edge and errors don't pile up. Four columns over 338 units from 64 have
    // edges 64, 149, 233, 318 and 402. The second number returned is one past the cell's last
    // unit.
    const auto edge = [&](std::size_t k) {
        return start + static_cast<int>(std::lround(double(length) * double(k) / double(count)));
    };
    return {edge(i), edge(i + 1)};
}

// Needs rows * columns entries in map.values, as the index is not checked here. Values that aren't
// finite are painted in kNoValueColour.
void paintCells(QPainter& painter, const HeatMap& map, const ValueRange& range) {
    const QRect area = heatMapCellArea();
    const std::size_t columns = map.columns.size();
    const std::size_t rows = map.rows.size();
    const double width = range.high - range.low;
    for (std::size_t row = 0; row < rows; ++row) {
        // Row 0 is at the bottom.
        const auto [top, bottom] = cellSpan(area.top(), area.height(), rows, rows - 1 - row);
        for (std::size_t column = 0; column < columns; ++column) {
            const auto [left, right] = cellSpan(area.left(), area.width(), columns, column);
            const double value = map.values[row * columns + column];
            QRgb colour = kNoValueColour;
            // When all finite values are equal the width is 0, so the middle colour stands in for
            // a division by zero.
            if (std::isfinite(value))
                colour = heatMapColour(width > 0 ? (value - range.low) / width : 0.5);
            // QRect's corner form includes both corners, whereas a span's end is exclusive, hence
            // the - 1.
            painter.fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)),
                             QColor(colour));
        }
    }
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // An outline drawn by QPainter reaches one unit past the rectangle's right and bottom, so
    // growing only the left and top puts the frame just outside the cells on all four sides.
    painter.drawRect(area.adjusted(-1, -1, 0, 0));
}

// Uses the font already set on the painter to measure the text, so the font must be chosen first.
void paintAxes(QPainter& painter, const HeatMap& map) {
    const QRect area = heatMapCellArea();
    const QFontMetrics metrics = painter.fontMetrics();
    const int textHeight = metrics.height();
    for (const std::size_t i : labelledIndices(map.columns.size())) {
        const auto [left, right] = cellSpan(area.left(), area.width(), map.columns.size(), i);
        const int centre = (left + right) / 2;
        painter.drawLine(centre, area.bottom() + 1, centre, area.bottom() + 5);
        const QString text = numberText(map.columns[i]);
        const int textWidth = metrics.horizontalAdvance(text);
        painter.drawText(
            QRect(centre - textWidth / 2 - 2, area.bottom() + 6, textWidth + 4, textHeight),
            Qt::AlignCenter, text);
    }
    for (const std::size_t i : labelledIndices(map.rows.size())) {
        const std::size_t count = map.rows.size();
        const auto [top, bottom] = cellSpan(area.top(), area.height(), count, count - 1 - i);
        const int centre = (top + bottom) / 2;
        painter.drawLine(area.left() - 5, centre, area.left() - 2, centre);
        painter.drawText(QRect(0, centre - textHeight / 2, area.left() - 7, textHeight),
                         Qt::AlignRight | Qt::AlignVCenter, numberText(map.rows[i]));
    }
    painter.drawText(QRect(area.left(), area.bottom() + 8 + textHeight, area.width(), textHeight),
                     Qt::AlignCenter, map.xTitle);
    // With the painter turned by -90 degrees, text runs upwards and the rectangle is centred on
    // the middle of the cell area. The restore is needed before the value title, which is placed
    // in unrotated units.
    painter.save();
    painter.translate(4, area.center().y());
    painter.rotate(-90);
    painter.drawText(QRect(-area.height() / 2, 0, area.height(), textHeight), Qt::AlignCenter,
                     map.yTitle);
    painter.restore();
    painter.drawText(QRect(0, 6, kHeatMapWidth, textHeight), Qt::AlignCenter, map.valueTitle);
}

void paintColourBar(QPainter& painter, const ValueRange& range) {
    const QRect area = heatMapCellArea();
    const QRect bar(kColourBarLeft, area.top(), kColourBarWidth, area.height());
    for (int y = bar.top(); y <= bar.bottom(); ++y) {
        // The bottom line has share 0 and the top line share 1, hence height - 1 as the divisor.
        const double share = double(bar.bottom() - y) / double(std::max(1, bar.height() - 1));
        painter.fillRect(QRect(bar.left(), y, bar.width(), 1), QColor(heatMapColour(share)));
    }
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(bar.adjusted(-1, -1, 0, 0));
    if (!range.any) return;
    const QFontMetrics metrics = painter.fontMetrics();
    // A range of one value gets a single tick at mid-height, the same 0.5 share that paintCells
    // colours such cells with. Otherwise the ticks stand at shares 0, 0.25, 0.5, 0.75 and 1.
    const int ticks = range.high > range.low ? 5 : 1;
    for (int t = 0; t < ticks; ++t) {
        const double share = ticks == 1 ? 0.5 : double(t) / (ticks - 1);
        const int y = bar.bottom() - static_cast<int>(std::lround(share * (bar.height() - 1)));
        painter.drawLine(bar.right() + 1, y, bar.right() + 4, y);
        painter.drawText(QRect(bar.right() + 6, y - metrics.height() / 2,
                               kHeatMapWidth - bar.right() - 6, metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         numberText(range.low + share * (range.high - range.low), 3));
    }
}

} // namespace

QRect heatMapCellArea() {
    return QRect(QPoint(64, 32), QPoint(401, 439));
}

// Blends linearly between the two stops around the share, channel by channel. Share 0.5 falls at
// place 2.5, halfway between stops 2 and 3, so red is the mean of 33 and 93, 63. Shares beyond 0
// to 1 take the end colours.
QRgb heatMapColour(double share) {
    const double place = std::clamp(share, 0.0, 1.0) * double(kStops.size() - 1);
    // Share 1 gives place 5, the last stop; capping at 4 keeps below + 1 inside the array and
    // makes part 1.
    const auto below = std::min(static_cast<std::size_t>(place), kStops.size() - 2);
    const double part = place - double(below);
    const auto mix = [&](int (*channel)(QRgb)) {
        return static_cast<int>(
            std::lround(channel(kStops[below]) * (1 - part) + channel(kStops[below + 1]) * part));
    };
    return qRgb(mix(qRed), mix(qGreen), mix(qBlue));
}

// The background goes first because it covers everything. The painter's font, hints, pen and brush
// stay changed afterwards.
void paintHeatMap(QPainter& painter, const HeatMap& map) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    QFont font = painter.font();
    // A size in pixels keeps the text in proportion to the fixed layout whatever the device's
    // resolution.
    font.setPixelSize(kTextPixels);
    painter.setFont(font);
    painter.fillRect(QRect(0, 0, kHeatMapWidth, kHeatMapHeight), Qt::white);
    const ValueRange range = rangeOf(map.values);
    paintCells(painter, map, range);
    paintAxes(painter, map);
    paintColourBar(painter, range);
}

// A new QImage holds undefined pixels; the white fill in paintHeatMap covers all of them.
QImage heatMapPicture(const HeatMap& map) {
    QImage picture(kHeatMapWidth, kHeatMapHeight, QImage::Format_RGB888);
    QPainter painter(&picture);
    paintHeatMap(painter, map);
    return picture;
}

std::optional<HeatMapCell> heatMapCellAt(const HeatMap& map, QPointF point) {
    // The cell whose painted span holds the pixel, so that a click agrees with what it shows.
    const QRect area = heatMapCellArea();
    const auto spanHolding = [](int start, int length, std::size_t count,
                                int pixel) -> std::optional<std::size_t> {
        // Spans are half-open and don't overlap, so at most one holds the pixel. A cell squeezed
        // to zero units is never found, and an empty axis finds nothing.
        for (std::size_t i = 0; i < count; ++i) {
            const auto [first, end] = cellSpan(start, length, count, i);
            if (pixel >= first && pixel < end) return i;
        }
        return std::nullopt;
    };
    const auto x = static_cast<int>(std::floor(point.x()));
    const auto y = static_cast<int>(std::floor(point.y()));
    const std::size_t rows = map.rows.size();
    const auto column = spanHolding(area.left(), area.width(), map.columns.size(), x);
    const auto fromTop = spanHolding(area.top(), area.height(), rows, y);
    if (!column || !fromTop) return std::nullopt;
    // Undoes the flip made in painting: with three rows, the topmost span is row 2.
    return HeatMapCell{*column, rows - 1 - *fromTop};
}

} // namespace velmora
