/*
 * Binds parameter rows to the edit box and slider that carry their object names. The constructor
 * first collects every absent name for one message, then builds a control for each complete pair.
 * m_controls owns these objects in row order and m_byId points to the same objects by parameter
 * id, so the widgets must already be in the window when it runs.
 */
#include "parameter_controls.h"

#include <QLineEdit>
#include <QSlider>
#include <QWidget>
#include <QtGlobal>

#include <stdexcept>
#include <string>

namespace velmora {

namespace {

// findChild searches nested children too and matches type as well as name, so a widget of another
// class under this name gives null.
QLineEdit* editOf(const QWidget* window, const ParameterInfo& info) {
    return window->findChild<QLineEdit*>(QString::fromUtf8(info.editName));
}

QSlider* trackBarOf(const QWidget* window, const ParameterInfo& info) {
    return window->findChild<QSlider*>(QString::fromUtf8(info.trackBarName));
}

} // namespace

QString pairLabelName(const ParameterInfo& info) {
    return QString::fromUtf8(info.editName) + QStringLiteral("_Label");
}

QStringList missingControlWidgets(const QWidget* window) {
    QStringList missing;
    for (const ParameterRow& row : parameterRows()) {
        const ParameterInfo& info = row.info();
        // Each half is tested separately, so one pair can add two names.
        if (!editOf(window, info)) missing << QString::fromUtf8(info.editName);
        if (!trackBarOf(window, info)) missing << QString::fromUtf8(info.trackBarName);
    }
    return missing;
}

ParameterControls::ParameterControls(QWidget* window, ModelState& state, ControlHost& host)
    : m_window(window) {
    if (const QStringList missing = missingControlWidgets(window); !missing.isEmpty()) {
#ifndef NDEBUG
        qFatal("The window has no widgets named %s for its parameter controls",
               qPrintable(missing.join(QStringLiteral(", "))));
#else
        qCritical("The window has no widgets named %s; their parameters get no controls",
                  qPrintable(missing.join(QStringLiteral(", "))));
#endif
    }
    for (const ParameterRow& row : parameterRows()) {
        const ParameterInfo& info = row.info();
        QLineEdit* edit = editOf(window, info);
        QSlider* trackBar = trackBarOf(window, info);
        // Half a pair is skipped as well; its m_byId slot stays null, which control() turns into
        // the exception.
        if (!edit || !trackBar) continue;
        m_controls.push_back(std::make_unique<ParameterControl>(row, state, host, edit, trackBar));
        // The pointer stays valid as the vector grows, because only the unique_ptr moves, not the
        // control it owns.
        m_byId[static_cast<std::size_t>(row.id)] = m_controls.back().get();
    }
}

ParameterControls::~ParameterControls() = default;

ParameterControl& ParameterControls::control(ParameterId id) const {
    ParameterControl* found = m_byId[static_cast<std::size_t>(id)];
    if (!found)
        throw std::logic_error("the parameter " + std::string(parameterInfo(id).key) +
                               " has no control pair");
    return *found;
}

std::vector<ParameterControl*> ParameterControls::onPage(ControlPage page) const {
    std::vector<ParameterControl*> controls;
    for (const auto& each : m_controls)
        if (each->row().page == page) controls.push_back(each.get());
    return controls;
}

} // namespace velmora
