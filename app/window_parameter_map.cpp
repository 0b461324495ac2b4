// The Tools menu and its Parameter map window.

#include "failure_report.h"
#include "main_window.h"
#include "parameter_map_dialog.h"
#include "parameter_set.h"
#include "translations.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

namespace velmora {

void VelmoraMainForm::createToolsMenu() {
    auto* menu = new QMenu(QCoreApplication::translate(kTranslationContext, "&Tools"), this);
    menu->setObjectName(QStringLiteral("MenuTools"));
    QAction* help = nullptr;
    if (auto* helpMenu = menuBar()->findChild<QMenu*>(QStringLiteral("MenuHelp")))
        help = helpMenu->menuAction();
    menuBar()->insertMenu(help, menu);
    QAction* open =
        menu->addAction(QCoreApplication::translate(kTranslationContext, "Parameter &map..."));
    open->setObjectName(QStringLiteral("MenuParameterMap"));
    connect(open, &QAction::triggered, this, [this] { guarded([this] { openParameterMap(); }); });
}

void VelmoraMainForm::openParameterMap() {
    if (!m_mapDialog) {
        m_mapDialog = new ParameterMapDialog(
            this, [this] { return parameterValues(m_state); },
            [this](const ParameterValues& values) { guarded([&] { loadMapCell(values); }); });
    }
    m_mapDialog->show();
    m_mapDialog->raise();
    m_mapDialog->activateWindow();
}

void VelmoraMainForm::loadMapCell(const ParameterValues& values) {
    // The page stays the one the user is on; every other parameter is the cell's, as a loaded
    // parameter file sets them.
    ParameterValues cell = values;
    valueOf(cell, ParameterId::ActivePage) = m_state.ActivePage;
    setParameterValues(m_state, cell);
    ApplyParameters();
}

} // namespace velmora
