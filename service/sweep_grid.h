#pragma once
// The parameter sets of a sweep: every combination of the values given for the varied keys, on
// top of one base set. Written without Qt, so that the Python module expands a grid exactly as
// velmora-cli does.

#include "parameter_set.h"
#include "service_error.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::sweep {

// A varied parameter that cannot be used: one line for the user, about
// service::Input::VariedParameter.
using GridError = service::ServiceError;

// More parameter sets than this are refused: at about 80 ms each they would take a day on one
// core, which is far more likely a typing error than a plan.
constexpr std::size_t kMaxParameterSets = 1'000'000;

struct SweepAxis {
    ParameterId parameter = ParameterId::LinuxGraphicsEngine;
    std::string key; // as the table spells it
    std::vector<double> values;
};

// "KEY=FROM:TO:STEP" (FROM, FROM + STEP, ... up to TO; STEP above 0, TO not below FROM) or
// "KEY=V1,V2,..." (the values as listed). Keys match the settings keys without regard to case.
// Numbers use "."; each value of a range is FROM + index x STEP, taken as the shortest text of at
// most 15 digits where that moves it by a tiny part of a step, so 0:1:0.1 gives 0.3 rather than
// 0.30000000000000004. The range ends at TO within rounding and never goes past it; a step too
// small to change the value is refused. Integer keys take whole numbers only. The chain's own
// results (the field's radius, the turn-off bin) cannot be varied, nor can a value be given that
// the model would replace (a stimulus type of 3, a time scale of 0, ...). Throws GridError.
SweepAxis parseAxis(std::string_view varyText);

class SweepGrid {
  public:
    SweepGrid() = default;
    // Throws GridError when a key is varied twice or the grid has more than kMaxParameterSets.
    explicit SweepGrid(std::vector<SweepAxis> axes);

    const std::vector<SweepAxis>& axes() const { return m_axes; }
    std::size_t size() const { return m_size; }

    // Set `index` (0 .. size() - 1): `base` with the varied values of that set. The first axis
    // changes slowest, like nested loops in the order the axes were given.
    ParameterValues parameterSet(const ParameterValues& base, std::size_t index) const;

  private:
    std::vector<SweepAxis> m_axes;
    std::size_t m_size = 1;
};

// Every varyText through parseAxis, then the grid of them all. Throws GridError.
SweepGrid parseGrid(const std::vector<std::string>& varyTexts);

} // namespace velmora::sweep
