#pragma once
// The thirteen parameter pairs as data: everything that differs from row to row is here.

#include "parameter_control.h"
#include "parameter_table.h"

#include <span>
#include <string_view>

namespace velmora {

struct ParameterRow {
    std::string_view key; // settings key: the ParameterInfo of model/ gives names, factor, range
    // (the implementation of the controls fills in the rest: the integer rows, Enter stage,
    // mouse-release stage, Enter order, extra change handling)
};

std::span<const ParameterRow> parameterRows();
const ParameterRow* findRow(std::string_view key);

} // namespace velmora
