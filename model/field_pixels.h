#pragma once
// The pixel rules of the receptive-field and stimulus pictures, free of any window library: the
// colour coding of the field (green ON, red OFF, the blue ring at its end) and the brightening of
// the pixels the stimulus lights. The desktop's pictures and the web edition's are drawn by these
// same functions, so they are the same bytes. Pixels are 3 bytes, R, G, B; rows are `rowBytes`
// apart; there are FieldWidth x FieldHeight of them.

#include "model_state.h"
#include "simulation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

namespace velmora {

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

// The colours of the field in a palette other than the standard one.
struct FieldColours {
    Rgb on, off, ring; // full ON and OFF weight, the end of the field
};
// Okabe and Ito's colours, which readers with any common colour-vision deficiency tell apart:
// blue ON field, orange OFF field, a yellow ring.
inline constexpr FieldColours kColourBlindSafeField = {
    {0, 114, 178}, {230, 159, 0}, {240, 228, 66}};

// A field picture drawn in the standard colours, recoloured: each pixel's ON or OFF brightness
// carried over to the palette's colour, the ring in the ring colour.
void recolourFieldPixels(std::uint8_t* pixels, std::size_t rowBytes, int width, int height,
                         const FieldColours& colours);

// What the receptive-field picture is drawn from: a computed field, or the window's model as its
// last computation left it.
struct FieldWeights {
    std::span<const double> weight; // PointCount, point (x, y) at x * FieldHeight + y
    double radius = 0;              // the field's radius: where the ring lies
    // The largest squared distance from the centre whose weight may be other than 0: beyond it
    // every pixel off the ring is black.
    int insideLimit = -1;
};
// A view: the result or model must outlive it (hence none of a temporary).
FieldWeights fieldWeights(const ReceptiveFieldResult& field);
FieldWeights fieldWeights(const StimulusResult& stimulus); // the field under the stimulus
FieldWeights fieldWeights(const ModelState& state);
FieldWeights fieldWeights(ReceptiveFieldResult&&) = delete;
FieldWeights fieldWeights(StimulusResult&&) = delete;

// The passes read one value per pixel: a shorter array is a programming error, refused here
// rather than read past its end.
void requirePointCount(std::span<const double> values);

// Every pixel of the receptive-field picture, row by row.
void drawFieldPixels(const FieldWeights& field, std::uint8_t* pixels, std::size_t rowBytes);

// Brightens every pixel whose stimulus signal is above 0 (the pixels hold the field picture).
// signal: PointCount values in the order of the field's weights.
void brightenLitPixels(std::span<const double> signal, std::uint8_t* pixels, std::size_t rowBytes);

} // namespace velmora
