/*
 * Loads and stores the palette and zoom as integers in one section of an INI file. Reading falls
 * back to the defaults of ViewSettings, and writing compares against those same defaults, so both
 * sides agree on what a missing key means.
 */
#include "view_settings.h"

#include "file_error.h"
#include "ini_document.h"

#include <algorithm>

namespace velmora {

namespace {

constexpr std::string_view kSection = "View";
constexpr std::string_view kPaletteKey = "Palette";
constexpr std::string_view kZoomKey = "Zoom";

// Writes the key when its stored number differs from `value`, or when nothing is stored and
// `value` is not the default.
void writeIfDifferent(IniDocument& document, std::string_view key, int value, int fallback) {
    // With no Zoom key, a zoom of 100 writes nothing; with 150 stored, going back to 100 does
    // write, although 100 is the default.
    const bool stored = document.value(kSection, key).has_value();
    if (document.readInteger(kSection, key, fallback) == value && (stored || value == fallback))
        return;
    document.writeInteger(kSection, key, value);
}

} // namespace

ViewSettings readViewSettings(const QString& path) {
    ViewSettings view;
    IniDocument document;
    try {
        document = IniDocument::load(path);
    } catch (const FileError&) {
        return view; // the parameters' reading reports the file
    }
    // Any number other than 1 selects the standard palette.
    view.colourBlindSafe = document.readInteger(kSection, kPaletteKey, 0) == 1;
    const int zoom = document.readInteger(kSection, kZoomKey, view.zoomPercent);
    // A stored zoom of 130 is not among the steps, so the default of 100 stays.
    if (std::ranges::find(kZoomSteps, zoom) != std::end(kZoomSteps)) view.zoomPercent = zoom;
    return view;
}

std::string writeViewSettings(const QString& path, const ViewSettings& view) {
    if (path.isEmpty()) return {};
    try {
        // Loaded afresh so that the two keys are put over the file's present content.
        IniDocument document = IniDocument::load(path);
        const ViewSettings defaults;
        writeIfDifferent(document, kPaletteKey, view.colourBlindSafe ? 1 : 0,
                         defaults.colourBlindSafe ? 1 : 0);
        writeIfDifferent(document, kZoomKey, view.zoomPercent, defaults.zoomPercent);
        if (document.isModified()) document.save(path);
        return {};
    } catch (const FileError& error) {
        return std::string("The view settings were not saved: ") + error.what() + ".";
    }
}

} // namespace velmora
