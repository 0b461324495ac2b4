// The Tools menu and its Parameter map window.

#include "control_rules.h"
#include "failure_report.h"
#include "main_window.h"
#include "number_format.h"
#include "parameter_map_dialog.h"
#include "parameter_set.h"
#include "translations.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

#include <cmath>

namespace velmora {

// Inserts the menu directly before Help, as ViewMenu does, so of the two the one created later
// stands next to Help. Without a Help menu it goes to the end of the bar.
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
    // The dialog is created on first use and then kept. Its link holds functions rather than
    // values, so a dialog opened long ago still asks for the parameters and limits of the moment.
    if (!m_mapDialog) {
        MapWindowLink link;
        link.currentParameters = [this] { return parameterValues(m_state); };
        link.limits = [this](ParameterId id) { return heldLimits(id); };
        link.unloadable = [this](ParameterId id, double value) {
            return unloadableMapValue(id, value);
        };
        link.loadCell = [this](const ParameterValues& values) {
            guarded([&] { loadMapCell(values); });
        };
        m_mapDialog = new ParameterMapDialog(this, std::move(link));
    }
    m_mapDialog->show();
    // Brings a dialog that is already open but covered back to the front.
    m_mapDialog->raise();
    m_mapDialog->activateWindow();
}

HeldLimits VelmoraMainForm::heldLimits(ParameterId id) const {
    const ParameterInfo& info = parameterInfo(id);
    // The stimulus type is one of two radio buttons, the inverted stimulus a check box.
    if (info.editName.empty())
        return id == ParameterId::StimulusType ? HeldLimits{1, 2} : HeldLimits{0, 1};
    // Read from the control each time, because ranges change while the program runs:
    // WindowStageHost resets those of the receptive field's radius and of the averaged bins.
    // Positions are converted to parameter values.
    const TrackBarRange range = control(id).range();
    return {positionValue(info, range.minimum), positionValue(info, range.maximum)};
}

// Returns an empty text when the value can be loaded, otherwise the reason why not. The model's
// own refusal comes first, then fractions, then the control's range, so a value that fails several
// checks gets the most basic reason.
QString VelmoraMainForm::unloadableMapValue(ParameterId id, double value) const {
    const QString caption = mapParameterCaption(id);
    const QString number = QString::fromStdString(formatNumber(value, m_separator));
    if (!refusal(id, value).isEmpty())
        return QCoreApplication::translate(
                   kTranslationContext,
                   "The cell was not loaded: the model cannot compute with %1 = %2.")
            .arg(caption, number);
    const ParameterInfo& info = parameterInfo(id);
    // For a whole-number parameter 2.5 is turned down here, since its floor is 2.
    if (info.type == ParameterType::Integer && value != std::floor(value))
        return QCoreApplication::translate(
                   kTranslationContext,
                   "The cell was not loaded: %1 takes whole numbers only, not %2.")
            .arg(caption, number);
    const HeldLimits limits = heldLimits(id);
    const bool held = info.editName.empty() ? value >= limits.lowest && value <= limits.highest
                                            : withinTrackBarRange(info, value, control(id).range());
    // Being in range is not enough: a value that sanitising would alter is turned down too, so
    // that the cell is not loaded with a different number.
    if (held && sanitisedValue(info, value) == value) return {};
    return QCoreApplication::translate(
               kTranslationContext,
               "The cell was not loaded: %1 = %2 lies beyond what its control holds, from %3 to "
               "%4.")
        .arg(caption, number, QString::fromStdString(formatNumber(limits.lowest, m_separator)),
             QString::fromStdString(formatNumber(limits.highest, m_separator)));
}

void VelmoraMainForm::loadMapCell(const ParameterValues& values) {
    // The page stays the one the user is on; every other parameter is the cell's, as a loaded
    // parameter file sets them.
    ParameterValues cell = values;
    // Has to happen before the values are stored, or the cell's own page number would switch the
    // user's page.
    valueOf(cell, ParameterId::ActivePage) = m_state.ActivePage;
    setParameterValues(m_state, cell);
    // Comes after the state is complete, so that no mixture of old and new parameters is applied.
    ApplyParameters();
}

} // namespace velmora
