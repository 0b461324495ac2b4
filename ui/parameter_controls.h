#pragma once
// The thirteen parameter controls of a window, found by the object names of their widgets.

#include "parameter_control.h"

#include <memory>
#include <string_view>
#include <vector>

class QWidget;

namespace velmora {

class ParameterControls {
public:
    // Finds every pair's QLineEdit and QSlider among the window's children by object name and
    // creates its ParameterControl. A pair whose widgets the window lacks gets no control.
    ParameterControls(QWidget* window, ModelState& state, ControlHost& host);
    ~ParameterControls();
    ParameterControls(const ParameterControls&) = delete;
    ParameterControls& operator=(const ParameterControls&) = delete;

    // The control of a settings key (any letter case); nullptr when the window has no such pair.
    ParameterControl* find(std::string_view key) const;
    // In the order of the parameter rows.
    const std::vector<std::unique_ptr<ParameterControl>>& all() const { return m_controls; }

    QWidget* window() const { return m_window; }

private:
    QWidget* m_window;
    std::vector<std::unique_ptr<ParameterControl>> m_controls;
};

} // namespace velmora
