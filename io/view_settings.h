#pragma once
// How the window looks, kept in the settings file beside the parameters: the palette of the
// pictures and the presentation zoom. Each lives in the section [View] and is written only once
// it differs from what is stored, or from its default where nothing is stored: a user who never
// changes the view keeps a settings file without that section.

#include <QString>

#include <string>

namespace velmora {

// The zoom steps the View menu offers, in percent.
inline constexpr int kZoomSteps[] = {100, 125, 150, 200};

struct ViewSettings {
    bool colourBlindSafe = false; // the pictures' palette: standard (0) or colour-blind-safe (1)
    int zoomPercent = 100;        // one of kZoomSteps
    friend bool operator==(const ViewSettings&, const ViewSettings&) = default;
};

// The view stored in the settings file at `path`; the defaults for a missing or unreadable file,
// a missing key, or a value that is not one of the choices.
ViewSettings readViewSettings(const QString& path);

// Stores the view in the settings file at `path` when it differs from what is stored there (an
// empty path writes nothing). Returns an empty text, or what the user must hear when the file
// could not be read or written; the file is then as it was.
std::string writeViewSettings(const QString& path, const ViewSettings& view);

} // namespace velmora
