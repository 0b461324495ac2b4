/*
 * Holds the two palettes and turns finished pictures from the standard one into another. Field
 * pictures go through recolourFieldPixels, while plots have one exact colour swapped. Both
 * functions change the image in place.
 */
#include "palette.h"

#include "field_pixels.h"

#include <cstdint>

namespace velmora {

namespace {

const PaletteColours kStandard = {
    qRgb(0, 255, 0), qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(255, 255, 0),
    "green",         "red",           "blue",          "yellow"};
constexpr QRgb toQRgb(Rgb colour) {
    return qRgb(colour.red, colour.green, colour.blue);
}
// Drops the alpha byte. The casts are needed because qRed and its fellows return int, which braces
// won't narrow.
Rgb fromQRgb(QRgb colour) {
    return {static_cast<std::uint8_t>(qRed(colour)), static_cast<std::uint8_t>(qGreen(colour)),
            static_cast<std::uint8_t>(qBlue(colour))};
}

// The field colours come from kColourBlindSafeField, but the names are typed by hand, so a changed
// colour needs its name changed too. The order follows PaletteColours' members.
const PaletteColours kColourBlindSafe = {toQRgb(kColourBlindSafeField.on),
                                         toQRgb(kColourBlindSafeField.off),
                                         toQRgb(kColourBlindSafeField.ring),
                                         qRgb(86, 180, 233),
                                         "blue",
                                         "orange",
                                         "yellow",
                                         "sky blue"};

} // namespace

const PaletteColours& paletteColours(PaletteChoice choice) {
    return choice == PaletteChoice::ColourBlindSafe ? kColourBlindSafe : kStandard;
}

// Matches the whole name, case included.
std::optional<PaletteChoice> paletteFromName(std::string_view name) {
    if (name == "standard") return PaletteChoice::Standard;
    if (name == "colour-blind-safe") return PaletteChoice::ColourBlindSafe;
    return std::nullopt;
}

void recolourFieldPicture(QImage& field, PaletteChoice choice) {
    if (choice == PaletteChoice::Standard) return;
    const PaletteColours& colours = paletteColours(choice);
    // The line length is passed separately because QImage pads each line to a multiple of four
    // bytes.
    recolourFieldPixels(field.bits(), static_cast<std::size_t>(field.bytesPerLine()), field.width(),
                        field.height(),
                        {fromQRgb(colours.on), fromQRgb(colours.off), fromQRgb(colours.ring)});
}

void recolourPlot(QImage& plot, PaletteChoice choice) {
    if (choice == PaletteChoice::Standard) return;
    const QRgb standard = paletteColours(PaletteChoice::Standard).signalOn;
    const QRgb target = paletteColours(choice).signalOn;
    // Only pixels exactly equal to the standard colour change; a blended shade of it would stay.
    for (int y = 0; y < plot.height(); ++y)
        for (int x = 0; x < plot.width(); ++x)
            if (plot.pixel(x, y) == standard) plot.setPixel(x, y, target);
}

} // namespace velmora
