#include "experiment_curves.h"

namespace velmora {

namespace {

const std::array<QRgb, kMaxKeptCurves> kKeptColours = {
    qRgb(230, 159, 0),   // orange
    qRgb(86, 180, 233),  // sky blue
    qRgb(0, 158, 115),   // bluish green
    qRgb(204, 121, 167), // reddish purple
    qRgb(0, 114, 178),   // blue
    qRgb(213, 94, 0),    // vermilion
};

} // namespace

std::span<const QRgb> keptCurveColours() {
    return kKeptColours;
}

QRgb keptCurveColour(std::size_t k) {
    return kKeptColours[k % kKeptColours.size()];
}

} // namespace velmora
