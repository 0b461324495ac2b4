#include "parameter_controls.h"

#include "parameter_rows.h"

#include <QLineEdit>
#include <QSlider>
#include <QWidget>

namespace velmora {

ParameterControls::ParameterControls(QWidget* window, ModelState& state, ControlHost& host)
    : m_window(window) {
    for (const ParameterRow& row : parameterRows()) {
        const ParameterInfo& info = row.info();
        auto* edit = window->findChild<QLineEdit*>(QString::fromUtf8(info.editName));
        auto* trackBar = window->findChild<QSlider*>(QString::fromUtf8(info.trackBarName));
        if (edit && trackBar)
            m_controls.push_back(
                std::make_unique<ParameterControl>(row, state, host, edit, trackBar));
    }
}

ParameterControls::~ParameterControls() = default;

ParameterControl* ParameterControls::find(std::string_view key) const {
    const ParameterRow* row = findRow(key);
    for (const auto& control : m_controls)
        if (&control->row() == row) return control.get();
    return nullptr;
}

} // namespace velmora
