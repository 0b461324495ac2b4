#pragma once
// The View menu: the pictures' palette (standard or colour-blind-safe) and the presentation zoom
// for projectors, both remembered in the settings file. The palette changes the pictures and the
// legend at once, the zoom the window's size, in place.

#include "palette.h"
#include "view_settings.h"

#include <QObject>

#include <functional>
#include <string>

class QActionGroup;
class QAction;
class QMainWindow;
class QMenu;

namespace velmora {

class ViewMenu : public QObject {
    Q_OBJECT
  public:
    struct Hooks {
        std::function<void()> redrawPictures; // the pictures again, in the current palette
        std::function<void()> zoom;           // the window at the zoom chosen, in place
    };

    // Adds "View" to the window's menu bar before "Help", with the choices of `view`.
    ViewMenu(QMainWindow& window, const ViewSettings& view, Hooks hooks);

    PaletteChoice palette() const {
        return m_view.colourBlindSafe ? PaletteChoice::ColourBlindSafe : PaletteChoice::Standard;
    }
    const ViewSettings& settings() const { return m_view; }

    // The menu's handlers.
    void setColourBlindSafe(bool on);
    void setZoom(int percent);

  private:
    void showLegend();

    QMainWindow& m_window;
    ViewSettings m_view;
    Hooks m_hooks;
};

// The scale factor that shows the window at `zoomPercent` on a desktop whose own factor is
// `desktopFactor` (the text of QT_SCALE_FACTOR before Velmora changed it; empty for 1).
double presentationScale(const QByteArray& desktopFactor, int zoomPercent);

// Before the application exists: scales the whole window to the zoom stored in the settings
// file, on top of the desktop's own scale factor, which is kept for a restart.
void applyStoredZoom();

// The zoom the program started at, in percent: the one applyStoredZoom set over the desktop's own
// scale factor, or 100 where it set none.
int startupZoomPercent();

} // namespace velmora
