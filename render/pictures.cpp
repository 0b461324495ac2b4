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

// The fast path: rows written straight into the picture's memory.
void drawFieldDirect(const ModelState& state, QImage& field) {
    drawFieldPixels(state, field.bits(), static_cast<std::size_t>(field.bytesPerLine()));
}

void overlayByCanvas(const ModelState& state, QImage& stimulus) {
    for (int x = 0; x < kFieldWidth; ++x)
        for (int y = 0; y < kFieldHeight; ++y)
            if (state.StimulusSignal[x * kFieldHeight + y] > 0)
                stimulus.setPixel(x, y, toQRgb(brightened(fromQRgb(stimulus.pixel(x, y)))));
}

void overlayDirect(const ModelState& state, QImage& stimulus) {
    brightenLitPixels(state, stimulus.bits(), static_cast<std::size_t>(stimulus.bytesPerLine()));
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
