// The window's View menu glue: the palette redraws the pictures the model holds, a new zoom
// starts the window again.

#include "main_window.h"
#include "view_menu.h"

#include <QCoreApplication>
#include <QProcess>

namespace velmora {

void VelmoraMainForm::createViewMenu() {
    const ViewSettings view = readViewSettings(QString::fromStdString(m_state.SettingsFilePath));
    m_viewMenu = new ViewMenu(*this, view,
                              {[this] { redrawPicturesInPalette(); }, [this] { restartAtZoom(); }});
}

PaletteChoice VelmoraMainForm::palette() const {
    return m_viewMenu ? m_viewMenu->palette() : PaletteChoice::Standard;
}

void VelmoraMainForm::redrawPicturesInPalette() {
    if (!m_startupDone) return; // the deferred start draws them in the palette
    // Only what the model holds is drawn again; an outdated picture is drawn by its stage.
    if (!m_state.ReceptiveFieldOutdated) m_host.drawReceptiveFieldPicture();
    if (!m_state.StimulusOutdated) m_host.drawStimulusPicture();
    if (!m_state.PSTHOutdated) m_host.plotPsth();
    showActivePagePicture(m_state.ActivePage);
}

void VelmoraMainForm::restartAtZoom() {
    // Closing writes the settings, the zoom among them, which the new window reads at its start.
    close();
    QProcess::startDetached(QCoreApplication::applicationFilePath(),
                            QCoreApplication::arguments().mid(1));
    QCoreApplication::quit();
}

} // namespace velmora
