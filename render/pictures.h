#pragma once
// The four 500 x 500 pictures of the field and the drawing passes of the receptive-field and
// stimulus stages. Pictures are 24-bit QImage::Format_RGB888 (bytes R, G, B in memory), created
// once; no pass allocates one. Per-point arrays are indexed x * FieldHeight + y.

#include "model_state.h"
#include "stage_host.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace velmora {

struct Pictures {
    Pictures(); // all four FieldWidth x FieldHeight, RGB888, white

    QImage ReceptiveFieldPicture;
    QImage StimulusPicture;
    QImage PSTHPicture;
    QImage ExperimentPicture;

    QImage& picture(ModelPicture which);
    const QImage& picture(ModelPicture which) const;
};

struct Rgb {
    std::uint8_t red = 0, green = 0, blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The colour of a weight inside the field: green for the ON field (weight >= 0), red for the OFF
// field, full brightness from a weight of +-0.1 on. A weight that is not a number is black.
inline Rgb weightColour(double weight) {
    // Each channel is 255 times the brightness clamped to [0, 1], so truncation is its floor.
    // Written as min/max without branches to keep the picture pass fast; a brightness that is
    // not a number comes out 0.
    const double s = 10 * weight;
    const double on = std::min(1.0, std::max(0.0, s));
    const double off = std::min(1.0, std::max(0.0, -s));
    return {static_cast<std::uint8_t>(static_cast<int>(255 * off)),
            static_cast<std::uint8_t>(static_cast<int>(255 * on)), 0};
}

// The colour of one receptive-field pixel at planar distance r from the centre: the blue ring
// marks the end of the field, taking in every pixel within one pixel of the radius on both sides.
inline Rgb receptiveFieldColour(double weight, double distance, double radius) {
    if (std::fabs(distance - radius) <= 1) return {0, 0, 255};
    return weightColour(weight);
}

// The squared planar distances of the ring, [low, high] (empty when low > high): exactly the
// integers r2 whose sqrt(r2) passes the ring test of receptiveFieldColour for this radius.
struct SquaredDistanceRange {
    int low = 0, high = -1;
    bool contains(int r2) const { return r2 >= low && r2 <= high; }
};
SquaredDistanceRange ringSquaredDistances(double radius);

// A stimulated pixel: each channel raised by 200, capped at 255.
inline Rgb brightened(Rgb colour) {
    const auto raise = [](std::uint8_t c) {
        return static_cast<std::uint8_t>(c > 55 ? 255 : c + 200);
    };
    return {raise(colour.red), raise(colour.green), raise(colour.blue)};
}

// The pixel access mode: linux_graphics_engine 2 writes every pixel through one QImage call, any
// other value writes the rows' memory directly. Both give the same picture.
inline bool usesCanvasAccess(const ModelState& state) {
    return state.linux_graphics_engine == 2;
}

// Every pixel of `field` from ReceptiveFieldWeight and RadiusOfReceptiveField.
void drawReceptiveFieldPicture(const ModelState& state, QImage& field);

// `stimulus` becomes a copy of `field` with every pixel whose StimulusSignal is above 0
// brightened.
void drawStimulusPicture(const ModelState& state, const QImage& field, QImage& stimulus);

// The whole picture white.
void resetPsthPicture(QImage& picture);

} // namespace velmora
