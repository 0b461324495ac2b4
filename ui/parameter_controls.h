#pragma once
// The thirteen parameter controls of a window, found by the object names of their widgets.

#include "parameter_control.h"
#include "parameter_rows.h"

#include <QStringList>

#include <array>
#include <memory>
#include <vector>

class QWidget;

namespace velmora {

// The object name of the label beside a parameter's pair: the edit box's name with "_Label".
QString pairLabelName(const ParameterInfo& info);

// The object names of the edit boxes and track bars of the parameter rows that the window lacks;
// empty when every pair is complete.
QStringList missingControlWidgets(const QWidget* window);

class ParameterControls {
  public:
    // Finds every pair's QLineEdit and QSlider among the window's children by object name and
    // creates its ParameterControl. A window that lacks a pair's widgets is a programming error:
    // a debug build stops at once and names them; a release build leaves the pair out.
    ParameterControls(QWidget* window, ModelState& state, ControlHost& host);
    ~ParameterControls();
    ParameterControls(const ParameterControls&) = delete;
    ParameterControls& operator=(const ParameterControls&) = delete;

    // The pair of a parameter. Only the parameters of the rows have one; asking for another, or
    // for a pair the window left out, throws std::logic_error.
    ParameterControl& control(ParameterId id) const;
    // The pairs of a page, in the order of the parameter rows.
    std::vector<ParameterControl*> onPage(ControlPage page) const;
    // In the order of the parameter rows.
    const std::vector<std::unique_ptr<ParameterControl>>& all() const { return m_controls; }

    QWidget* window() const { return m_window; }

  private:
    QWidget* m_window;
    std::vector<std::unique_ptr<ParameterControl>> m_controls;
    std::array<ParameterControl*, kParameterCount> m_byId{};
};

} // namespace velmora
