#pragma once
// A parameter map as a heat map: one coloured cell per parameter set, x values across and y values
// upwards, a colour bar with its scale beside it, and the titles of both axes and of the value.
// The same painting makes the window's picture, the PNG and the SVG/PDF figures.

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRgb>
#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

class QPainter;

namespace velmora {

struct HeatMap {
    std::vector<double> columns; // the x values, left to right
    std::vector<double> rows;    // the y values, bottom to top
    std::vector<double> values;  // row-major by y: row j, column i at j * columns + i; NaN: none
    QString xTitle;              // the varied keys and the value, as the axes name them
    QString yTitle;
    QString valueTitle;
};

// The size a heat map is painted at, in pixels or vector units.
inline constexpr int kHeatMapWidth = 500;
inline constexpr int kHeatMapHeight = 500;

// Where the cells lie in the picture.
QRect heatMapCellArea();

// The colour of a share of the value range (0: the smallest value, 1: the largest): a dark blue
// through teal and green to yellow whose brightness rises steadily, so that it reads in grey too.
QRgb heatMapColour(double share);
// The colour of a cell that has no value.
inline constexpr QRgb kNoValueColour = 0xffd0d0d0;

// Paints the whole map onto `painter`, whose device is kHeatMapWidth x kHeatMapHeight units.
void paintHeatMap(QPainter& painter, const HeatMap& map);

// The map as a picture, 24-bit RGB.
QImage heatMapPicture(const HeatMap& map);

struct HeatMapCell {
    std::size_t column = 0;
    std::size_t row = 0;
};
// The cell under a point of the picture; nothing outside the cells.
std::optional<HeatMapCell> heatMapCellAt(const HeatMap& map, QPointF point);

} // namespace velmora
