// The window's View menu glue: the palette redraws the pictures the model holds, a new zoom
// scales the layout in place, and the window keeps to the screen.

#include "main_window.h"
#include "output_image.h"
#include "view_menu.h"
#include "window_zoom.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>

namespace velmora {

void VelmoraMainForm::createViewMenu() {
    const ViewSettings view = readViewSettings(QString::fromStdString(m_settingsRead.filePath));
    m_viewMenu = new ViewMenu(*this, view,
                              {[this] { redrawPicturesInPalette(); }, [this] { zoomInPlace(); }});
}

PaletteChoice VelmoraMainForm::palette() const {
    return m_viewMenu ? m_viewMenu->palette() : PaletteChoice::Standard;
}

void VelmoraMainForm::redrawPicturesInPalette() {
    if (!m_startupDone) return; // the deferred start draws them in the palette
    completeExperimentStep();
    // Only what the model holds is drawn again; an outdated picture is drawn by its stage.
    if (!m_state.ReceptiveFieldOutdated) m_host.drawReceptiveFieldPicture();
    if (!m_state.StimulusOutdated) m_host.drawStimulusPicture();
    if (!m_state.PSTHOutdated) m_host.plotPsth();
    showActivePagePicture(m_state.ActivePage);
}

void VelmoraMainForm::zoomInPlace() {
    // The program started at its zoom through the scale factor; the layout makes up the rest.
    const double factor = m_viewMenu->settings().zoomPercent / double(startupZoomPercent());
    if (!m_zoom) {
        if (factor == 1) return;
        m_zoom =
            std::make_unique<LayoutZoom>(centralWidget()->findChild<QWidget*>("ClientArea"), this);
    }
    m_zoom->apply(factor);
    m_outputImage->setZoom(factor);
    placeAboutText();
    fitToScreen();
}

void VelmoraMainForm::placeAboutText() {
    m_aboutMemo->setGeometry(0, 0, m_pages->width() - 20, m_pages->height() - 20);
}

void VelmoraMainForm::fitToScreen() {
    const QWidget* client = centralWidget()->findChild<QWidget*>("ClientArea");
    const QSize wanted(client->width(), client->height() + menuBar()->sizeHint().height());
    const QScreen* screen = isVisible() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        resize(wanted);
        return;
    }
    const QSize frame = frameGeometry().size() - geometry().size(); // none before the first show
    const QRect place = windowPlacement(wanted, screen->availableGeometry(), frame);
    resize(place.size());
    move(place.topLeft());
}

} // namespace velmora
