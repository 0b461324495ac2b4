#include "palette.h"

#include <cstdint>

namespace velmora {

namespace {

const PaletteColours kStandard = {
    qRgb(0, 255, 0), qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(255, 255, 0),
    "green",         "red",           "blue",          "yellow"};
const PaletteColours kColourBlindSafe = {
    qRgb(0, 114, 178), qRgb(230, 159, 0), qRgb(240, 228, 66), qRgb(86, 180, 233), "blue",
    "orange",          "yellow",          "sky blue"};

std::uint8_t scaled(int channel, int brightness) {
    return static_cast<std::uint8_t>((channel * brightness + 127) / 255);
}

} // namespace

const PaletteColours& paletteColours(PaletteChoice choice) {
    return choice == PaletteChoice::ColourBlindSafe ? kColourBlindSafe : kStandard;
}

void recolourFieldPicture(QImage& field, PaletteChoice choice) {
    if (choice == PaletteChoice::Standard) return;
    const PaletteColours& colours = paletteColours(choice);
    for (int y = 0; y < field.height(); ++y) {
        std::uint8_t* pixel = field.scanLine(y);
        for (int x = 0; x < field.width(); ++x, pixel += 3) {
            if (pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 255) {
                pixel[0] = static_cast<std::uint8_t>(qRed(colours.ring));
                pixel[1] = static_cast<std::uint8_t>(qGreen(colours.ring));
                pixel[2] = static_cast<std::uint8_t>(qBlue(colours.ring));
                continue;
            }
            // Standard pixels are red for OFF or green for ON, never both.
            const int on = pixel[1], off = pixel[0];
            const QRgb target = on > 0 ? colours.on : colours.off;
            const int brightness = on > 0 ? on : off;
            pixel[0] = scaled(qRed(target), brightness);
            pixel[1] = scaled(qGreen(target), brightness);
            pixel[2] = scaled(qBlue(target), brightness);
        }
    }
}

void recolourPlot(QImage& plot, PaletteChoice choice) {
    if (choice == PaletteChoice::Standard) return;
    const QRgb standard = paletteColours(PaletteChoice::Standard).signalOn;
    const QRgb target = paletteColours(choice).signalOn;
    for (int y = 0; y < plot.height(); ++y)
        for (int x = 0; x < plot.width(); ++x)
            if (plot.pixel(x, y) == standard) plot.setPixel(x, y, target);
}

} // namespace velmora
