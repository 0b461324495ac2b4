#pragma once
// The colours of the pictures. The standard palette is the one every picture is drawn in: green
// ON field, red OFF field, blue ring, yellow PSTH bars. The colour-blind-safe palette takes its
// colours from Okabe and Ito's set, which readers with any common colour-vision deficiency tell
// apart: blue ON field, orange OFF field, a yellow ring and sky-blue bars while the stimulus is on.
// Pictures are drawn in the standard palette and recoloured afterwards, so the drawing passes
// and their speed stay as they are when the standard palette is chosen.

#include <QImage>
#include <QRgb>

#include <optional>
#include <string_view>

namespace velmora {

enum class PaletteChoice { Standard, ColourBlindSafe };

struct PaletteColours {
    QRgb on, off, ring; // the receptive field: full ON and OFF weight, the end of the field
    QRgb signalOn;      // PSTH bars while the stimulus is on
    const char* onName; // the colours as the legend names them
    const char* offName;
    const char* ringName;
    const char* signalOnName;
};

const PaletteColours& paletteColours(PaletteChoice choice);

// The palette of its name, as velmora-cli and the Python module take it: "standard" or
// "colour-blind-safe"; nothing for any other name.
std::optional<PaletteChoice> paletteFromName(std::string_view name);

// A receptive-field picture drawn in the standard palette, in `choice`: each pixel's ON or OFF
// brightness carried over to the palette's colour, the ring in the ring colour. Does nothing for
// the standard palette. Must run before the stimulus picture copies the field.
void recolourFieldPicture(QImage& field, PaletteChoice choice);

// A PSTH plot drawn in the standard palette, in `choice`: the bars of the stimulus' on time take
// the palette's colour. Does nothing for the standard palette.
void recolourPlot(QImage& plot, PaletteChoice choice);

} // namespace velmora
