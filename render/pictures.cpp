#include "pictures.h"

#include "computations.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace velmora {

namespace {

QImage newPicture() {
    QImage picture(kFieldWidth, kFieldHeight, QImage::Format_RGB888);
    picture.fill(Qt::white);
    return picture;
}

// The passes write three bytes per pixel at fixed offsets; any other picture is a programming
// error that would otherwise corrupt memory.
void requireFieldPicture(const QImage& picture) {
    if (picture.format() != QImage::Format_RGB888 || picture.width() != kFieldWidth ||
        picture.height() != kFieldHeight)
        throw std::invalid_argument("a field picture must be 500 x 500 pixels in RGB888");
}

constexpr int kCentreX = kFieldWidth / 2;
constexpr int kCentreY = kFieldHeight / 2;
// The largest squared planar distance of a pixel from the centre (a corner).
constexpr int kMaxSquaredDistance = kCentreX * kCentreX + kCentreY * kCentreY;

inline QRgb toQRgb(Rgb colour) {
    return qRgb(colour.red, colour.green, colour.blue);
}

inline Rgb fromQRgb(QRgb colour) {
    return {static_cast<std::uint8_t>(qRed(colour)), static_cast<std::uint8_t>(qGreen(colour)),
            static_cast<std::uint8_t>(qBlue(colour))};
}

void drawFieldByCanvas(const ModelState& state, QImage& field) {
    const double radius = state.RadiusOfReceptiveField;
    for (int x = 0; x < kFieldWidth; ++x)
        for (int y = 0; y < kFieldHeight; ++y) {
            const double r = std::sqrt(static_cast<double>(planarDistanceSquared(x, y)));
            const double weight = state.ReceptiveFieldWeight[x * kFieldHeight + y];
            field.setPixel(x, y, toQRgb(receptiveFieldColour(weight, r, radius)));
        }
}

// The fast path: rows written straight into the picture's memory, the ring found by comparing
// integer squared distances instead of taking a square root per pixel. Beyond the field the
// computation leaves every weight 0, so a row is black there except for the ring: only the
// run of pixels within the field or the ring is coloured one by one.
void drawFieldDirect(const ModelState& state, QImage& field) {
    const SquaredDistanceRange ring = ringSquaredDistances(state.RadiusOfReceptiveField);
    const int coloured = std::max(state.Radial.insideLimit, ring.high);
    const double* weights = state.ReceptiveFieldWeight.data();
    for (int y = 0; y < kFieldHeight; ++y) {
        std::uint8_t* row = field.scanLine(y);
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

void overlayByCanvas(const ModelState& state, QImage& stimulus) {
    for (int x = 0; x < kFieldWidth; ++x)
        for (int y = 0; y < kFieldHeight; ++y)
            if (state.StimulusSignal[x * kFieldHeight + y] > 0)
                stimulus.setPixel(x, y, toQRgb(brightened(fromQRgb(stimulus.pixel(x, y)))));
}

void overlayDirect(const ModelState& state, QImage& stimulus) {
    constexpr int kBand = 16; // as the field pass: columns read down, rows written in runs
    const double* signal = state.StimulusSignal.data();
    for (int x0 = 0; x0 < kFieldWidth; x0 += kBand) {
        const int x1 = std::min(x0 + kBand, kFieldWidth);
        for (int y = 0; y < kFieldHeight; ++y) {
            std::uint8_t* pixel = stimulus.scanLine(y) + 3 * x0;
            for (int x = x0; x < x1; ++x, pixel += 3)
                if (signal[x * kFieldHeight + y] > 0) {
                    pixel[0] = pixel[0] > 55 ? 255 : pixel[0] + 200;
                    pixel[1] = pixel[1] > 55 ? 255 : pixel[1] + 200;
                    pixel[2] = pixel[2] > 55 ? 255 : pixel[2] + 200;
                }
        }
    }
}

} // namespace

Pictures::Pictures()
    : ReceptiveFieldPicture(newPicture()), StimulusPicture(newPicture()), PSTHPicture(newPicture()),
      ExperimentPicture(newPicture()) {}

QImage& Pictures::picture(ModelPicture which) {
    switch (which) {
    case ModelPicture::ReceptiveField:
        return ReceptiveFieldPicture;
    case ModelPicture::Stimulus:
        return StimulusPicture;
    case ModelPicture::PSTH:
        return PSTHPicture;
    case ModelPicture::Experiment:
        return ExperimentPicture;
    }
    throw std::invalid_argument("no such picture");
}

const QImage& Pictures::picture(ModelPicture which) const {
    return const_cast<Pictures*>(this)->picture(which);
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

void drawReceptiveFieldPicture(const ModelState& state, QImage& field) {
    requireFieldPicture(field);
    if (usesCanvasAccess(state))
        drawFieldByCanvas(state, field);
    else
        drawFieldDirect(state, field);
}

void drawStimulusPicture(const ModelState& state, const QImage& field, QImage& stimulus) {
    requireFieldPicture(field);
    requireFieldPicture(stimulus);
    // A copy into the picture's own memory: the stimulus picture is never reallocated.
    for (int y = 0; y < kFieldHeight; ++y)
        std::memcpy(stimulus.scanLine(y), field.constScanLine(y), kFieldWidth * 3);
    if (usesCanvasAccess(state))
        overlayByCanvas(state, stimulus);
    else
        overlayDirect(state, stimulus);
}

void resetPsthPicture(QImage& picture) {
    picture.fill(Qt::white);
}

} // namespace velmora
