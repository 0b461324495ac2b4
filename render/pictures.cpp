/*
 * Creates the four pictures and fills the field and stimulus pictures pixel by pixel. Each drawing
 * pass first checks its pictures and array length, then takes either the QImage calls or the
 * direct memory path. The stimulus pass begins with a copy of the finished field picture and
 * brightens the lit points in it.
 */
#include "pictures.h"

#include "computations.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace velmora {

namespace {

QImage newPicture() {
    QImage picture(kFieldWidth, kFieldHeight, QImage::Format_RGB888);
    // QImage leaves new pixel memory uninitialised, so the fill is what makes the picture white.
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

inline QRgb toQRgb(Rgb colour) {
    return qRgb(colour.red, colour.green, colour.blue);
}

inline Rgb fromQRgb(QRgb colour) {
    return {static_cast<std::uint8_t>(qRed(colour)), static_cast<std::uint8_t>(qGreen(colour)),
            static_cast<std::uint8_t>(qBlue(colour))};
}

void drawFieldByCanvas(const FieldWeights& weights, QImage& field) {
    const double radius = weights.radius;
    // Columns are the outer loop because the weights are stored column by column: the point x = 2,
    // y = 3 has index 2 * 500 + 3 = 1003.
    for (int x = 0; x < kFieldWidth; ++x)
        for (int y = 0; y < kFieldHeight; ++y) {
            const double r = std::sqrt(static_cast<double>(planarDistanceSquared(x, y)));
            const double weight = weights.weight[x * kFieldHeight + y];
            field.setPixel(x, y, toQRgb(receptiveFieldColour(weight, r, radius)));
        }
}

// The fast path: rows written straight into the picture's memory.
void drawFieldDirect(const FieldWeights& weights, QImage& field) {
    // bits() detaches a picture that shares its data with another QImage before it is written. The
    // row length is passed along because QImage aligns rows to 4 bytes.
    drawFieldPixels(weights, field.bits(), static_cast<std::size_t>(field.bytesPerLine()));
}

// Brightens what the stimulus picture already holds, so the field must have been copied in
// beforehand. Signals of exactly 0 or below leave the pixel as it is.
void overlayByCanvas(std::span<const double> signal, QImage& stimulus) {
    for (int x = 0; x < kFieldWidth; ++x)
        for (int y = 0; y < kFieldHeight; ++y)
            if (signal[x * kFieldHeight + y] > 0)
                stimulus.setPixel(x, y, toQRgb(brightened(fromQRgb(stimulus.pixel(x, y)))));
}

void overlayDirect(std::span<const double> signal, QImage& stimulus) {
    brightenLitPixels(signal, stimulus.bits(), static_cast<std::size_t>(stimulus.bytesPerLine()));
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
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    throw std::invalid_argument("no such picture");
}

const QImage& Pictures::picture(ModelPicture which) const {
    // The other overload only selects a member and writes nothing, so casting const away changes
    // nothing here.
    return const_cast<Pictures*>(this)->picture(which);
}

PixelAccess pixelAccess(int linuxGraphicsEngine) {
    return linuxGraphicsEngine == 2 ? PixelAccess::Canvas : PixelAccess::Direct;
}

PixelAccess pixelAccess(const ModelState& state) {
    return pixelAccess(state.linux_graphics_engine);
}

PixelAccess pixelAccess(const ParameterValues& values) {
    return pixelAccess(static_cast<int>(valueOf(values, ParameterId::LinuxGraphicsEngine)));
}

void drawReceptiveFieldPicture(const FieldWeights& weights, QImage& field, PixelAccess access) {
    // The checks come before any write, as both paths use fixed 500 x 500 offsets without looking
    // at the sizes again.
    requireFieldPicture(field);
    requirePointCount(weights.weight);
    if (access == PixelAccess::Canvas)
        drawFieldByCanvas(weights, field);
    else
        drawFieldDirect(weights, field);
}

void drawStimulusPicture(std::span<const double> signal, const QImage& field, QImage& stimulus,
                         PixelAccess access) {
    requireFieldPicture(field);
    requireFieldPicture(stimulus);
    requirePointCount(signal);
    // A copy into the picture's own memory: the stimulus picture is never reallocated.
    for (int y = 0; y < kFieldHeight; ++y)
        std::memcpy(stimulus.scanLine(y), field.constScanLine(y), kFieldWidth * 3);
    // The rows have just been rewritten from the field, so repeated calls do not brighten a lit
    // pixel further.
    if (access == PixelAccess::Canvas)
        overlayByCanvas(signal, stimulus);
    else
        overlayDirect(signal, stimulus);
}

void resetPsthPicture(QImage& picture) {
    picture.fill(Qt::white);
}

} // namespace velmora
