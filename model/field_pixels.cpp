#include "field_pixels.h"

#include "computations.h"

#include <cstring>
#include <stdexcept>

namespace velmora {

namespace {

constexpr int kCentreX = kFieldWidth / 2;
constexpr int kCentreY = kFieldHeight / 2;
// The largest squared planar distance of a pixel from the centre (a corner).
constexpr int kMaxSquaredDistance = kCentreX * kCentreX + kCentreY * kCentreY;

std::uint8_t scaled(int channel, int brightness) {
    return static_cast<std::uint8_t>((channel * brightness + 127) / 255);
}

} // namespace

void requirePointCount(std::span<const double> values) {
    if (values.size() != static_cast<std::size_t>(kPointCount))
        throw std::invalid_argument("a field picture is drawn from one value per point");
}

namespace {

FieldWeights computedWeights(std::span<const double> weight, const ParameterValues& parameters) {
    const double radius = valueOf(parameters, ParameterId::RadiusOfReceptiveField);
    return {weight, radius, largestSquareWithin(radius, kMaxSquaredDistance)};
}

} // namespace

FieldWeights fieldWeights(const ReceptiveFieldResult& field) {
    return computedWeights(field.weight, field.parameters);
}

FieldWeights fieldWeights(const StimulusResult& stimulus) {
    return computedWeights(stimulus.weight, stimulus.parameters);
}

FieldWeights fieldWeights(const ModelState& state) {
    return {state.ReceptiveFieldWeight, state.RadiusOfReceptiveField, state.Radial.insideLimit};
}

void recolourFieldPixels(std::uint8_t* pixels, std::size_t rowBytes, int width, int height,
                         const FieldColours& colours) {
    for (int y = 0; y < height; ++y) {
        std::uint8_t* pixel = pixels + rowBytes * static_cast<std::size_t>(y);
        for (int x = 0; x < width; ++x, pixel += 3) {
            if (pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 255) {
                pixel[0] = colours.ring.red;
                pixel[1] = colours.ring.green;
                pixel[2] = colours.ring.blue;
                continue;
            }
            // Standard pixels are red for OFF or green for ON, never both.
            const int on = pixel[1], off = pixel[0];
            const Rgb target = on > 0 ? colours.on : colours.off;
            const int brightness = on > 0 ? on : off;
            pixel[0] = scaled(target.red, brightness);
            pixel[1] = scaled(target.green, brightness);
            pixel[2] = scaled(target.blue, brightness);
        }
    }
}

SquaredDistanceRange ringSquaredDistances(double radius) {
    if (!std::isfinite(radius)) return {};
    const auto distance = [](int r2) { return std::sqrt(static_cast<double>(r2)); };
    // sqrt(r2) - radius only grows with r2, so the ring is one interval of r2. Start from the
    // estimates (radius -+ 1)^2 and move each end until the exact test decides it.
    const auto estimate = [](double value) {
        return static_cast<int>(std::clamp(value, -1.0, kMaxSquaredDistance + 1.0));
    };
    int high = radius + 1 < 0 ? -1 : estimate(std::floor((radius + 1) * (radius + 1)));
    while (high + 1 <= kMaxSquaredDistance && distance(high + 1) - radius <= 1)
        ++high;
    while (high >= 0 && distance(high) - radius > 1)
        --high;
    int low = radius - 1 <= 0 ? 0 : estimate(std::ceil((radius - 1) * (radius - 1)));
    while (low - 1 >= 0 && distance(low - 1) - radius >= -1)
        --low;
    while (low <= kMaxSquaredDistance && distance(low) - radius < -1)
        ++low;
    return {low, high};
}

// Rows written straight, the ring found by comparing integer squared distances instead of taking
// a square root per pixel. Beyond the field the computation leaves every weight 0, so a row is
// black there except for the ring: only the run of pixels within the field or the ring is
// coloured one by one.
void drawFieldPixels(const FieldWeights& field, std::uint8_t* pixels, std::size_t rowBytes) {
    requirePointCount(field.weight);
    const SquaredDistanceRange ring = ringSquaredDistances(field.radius);
    const int coloured = std::max(field.insideLimit, ring.high);
    const double* weights = field.weight.data();
    for (int y = 0; y < kFieldHeight; ++y) {
        std::uint8_t* row = pixels + rowBytes * static_cast<std::size_t>(y);
        const int dy = kCentreY - y;
        const int h = halfChord(coloured, dy * dy);
        const int first = h < 0 ? kFieldWidth : std::max(kCentreX - h, 0);
        const int end = h < 0 ? kFieldWidth : std::min(kCentreX + h + 1, kFieldWidth);
        std::memset(row, 0, 3 * static_cast<std::size_t>(first));
        std::uint8_t* pixel = row + 3 * first;
        for (int x = first; x < end; ++x, pixel += 3) {
            const int dx = kCentreX - x;
            const bool onRing = ring.contains(dx * dx + dy * dy);
            const Rgb colour = weightColour(weights[x * kFieldHeight + y]);
            pixel[0] = onRing ? 0 : colour.red;
            pixel[1] = onRing ? 0 : colour.green;
            pixel[2] = onRing ? 255 : 0;
        }
        std::memset(row + 3 * end, 0, 3 * static_cast<std::size_t>(kFieldWidth - end));
    }
}

void brightenLitPixels(std::span<const double> signal, std::uint8_t* pixels, std::size_t rowBytes) {
    requirePointCount(signal);
    constexpr int kBand = 16; // as the field pass: columns read down, rows written in runs
    for (int x0 = 0; x0 < kFieldWidth; x0 += kBand) {
        const int x1 = std::min(x0 + kBand, kFieldWidth);
        for (int y = 0; y < kFieldHeight; ++y) {
            std::uint8_t* pixel = pixels + rowBytes * static_cast<std::size_t>(y) + 3 * x0;
            for (int x = x0; x < x1; ++x, pixel += 3)
                if (signal[x * kFieldHeight + y] > 0) {
                    pixel[0] = pixel[0] > 55 ? 255 : pixel[0] + 200;
                    pixel[1] = pixel[1] > 55 ? 255 : pixel[1] + 200;
                    pixel[2] = pixel[2] > 55 ? 255 : pixel[2] + 200;
                }
        }
    }
}

} // namespace velmora
