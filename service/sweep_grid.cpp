#include "sweep_grid.h"

#include "number_format.h"
#include "parameter_table.h"

#include <algorithm>
#include <cmath>

namespace velmora::sweep {

namespace {

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// What is wrong with one varied key, the key first.
GridError axisError(const SweepAxis& axis, const std::string& what) {
    return GridError::led(service::Input::VariedParameter, "", axis.key + what);
}

double numberIn(std::string_view text, const SweepAxis& axis) {
    const auto value = parseNumber(text, '.');
    if (!value) throw axisError(axis, ": " + quoted(text) + " is not a number");
    return *value;
}

// Integer keys take whole numbers within the int range only.
void checkWhole(double value, const SweepAxis& axis, std::string_view text) {
    if (!isWholeInt(value)) throw axisError(axis, ": " + quoted(text) + " is not an integer");
}

bool isInteger(const SweepAxis& axis) {
    return parameterInfo(axis.parameter).type == ParameterType::Integer;
}

// The text between separators, in order; an empty piece is kept so that it can be refused.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

// A value of a range as a person would have typed it: binary noise such as 0.30000000000000004
// becomes 0.3 (the shortest text of at most 15 digits), but only where that moves it by a tiny
// part of a step, so that 1E15 + 1 keeps its last digit.
double typedValue(double exact, double step) {
    const double rounded = parseNumber(formatNumber(exact, '.'), '.').value_or(exact);
    return std::abs(rounded - exact) <= 1e-9 * step ? rounded : exact;
}

void fillRange(SweepAxis& axis, std::string_view fromText, std::string_view toText,
               std::string_view stepText) {
    const double from = numberIn(fromText, axis);
    const double to = numberIn(toText, axis);
    const double step = numberIn(stepText, axis);
    if (!(step > 0)) throw axisError(axis, ": the step " + quoted(stepText) + " must be above 0");
    if (to < from)
        throw axisError(axis, ": the range ends at " + quoted(toText) + ", below its start " +
                                  quoted(fromText));
    if (isInteger(axis)) {
        checkWhole(from, axis, fromText);
        checkWhole(to, axis, toText);
        checkWhole(step, axis, stepText);
    }
    // Each value is computed from its index, so no rounding error adds up along the range. The
    // end counts as reached within a rounding error of the numbers involved (ten steps of 0.1
    // are not exactly 1 in binary), and no value goes past it.
    // The slack is a few rounding steps of the largest number involved, and never more than a
    // tiny part of a step, so that 1E15:1E15+3:1 stops at its end too.
    const double slack = std::min(1e-14 * std::max(std::abs(from), std::abs(to)), 1e-9 * step);
    const auto valueAt = [&](double index) { return from + index * step; };
    const double steps = std::floor((to - from) / step);
    if (!(steps < static_cast<double>(kMaxParameterSets)))
        throw axisError(axis, " gives more than 1,000,000 values");
    auto last = static_cast<std::size_t>(steps);
    while (last > 0 && valueAt(double(last)) > to + slack)
        --last;
    if (valueAt(double(last + 1)) <= to + slack) ++last;
    if (last >= kMaxParameterSets) throw axisError(axis, " gives more than 1,000,000 values");
    axis.values.reserve(last + 1);
    for (std::size_t i = 0; i <= last; ++i) {
        const double exact = valueAt(double(i));
        const double value = std::min(typedValue(exact, step), to);
        // A step below the resolution of the numbers would give the same row several times.
        if (!axis.values.empty() && value == axis.values.back())
            throw axisError(axis, ": the step " + quoted(stepText) +
                                      " is too small to change the value " + formatShortest(value));
        axis.values.push_back(value);
    }
}

void fillList(SweepAxis& axis, std::string_view list) {
    for (const std::string_view text : split(list, ',')) {
        if (isInteger(axis)) {
            const auto value = parseInteger(text);
            if (!value) throw axisError(axis, ": " + quoted(text) + " is not an integer");
            axis.values.push_back(*value);
        } else {
            axis.values.push_back(numberIn(text, axis));
        }
    }
}

} // namespace

SweepAxis parseAxis(std::string_view varyText) {
    const std::size_t equals = varyText.find('=');
    if (equals == std::string_view::npos || equals == 0)
        throw GridError::led(service::Input::VariedParameter, "a varied parameter",
                             "takes KEY=FROM:TO:STEP or KEY=V1,V2,..., not " + quoted(varyText));
    const std::string_view key = varyText.substr(0, equals);
    const std::string_view values = varyText.substr(equals + 1);
    const ParameterInfo* info = findParameter(key);
    if (!info) throw GridError::unknownKey(service::Input::VariedParameter, key);
    SweepAxis axis;
    axis.parameter = info->id;
    axis.key = std::string(info->key);
    // The chain replaces such a value by its own: every row would be the same set, labelled
    // differently.
    if (isComputedByTheChain(info->id))
        throw axisError(axis,
                        ": the model computes this value from the others; it cannot be varied");
    if (const auto range = split(values, ':'); range.size() == 3)
        fillRange(axis, range[0], range[1], range[2]);
    else if (range.size() == 1)
        fillList(axis, values);
    else
        throw axisError(axis, ": a range is FROM:TO:STEP, not " + quoted(values));
    // A row is labelled with its value, so the value must be the one the model computes with.
    for (const double value : axis.values)
        if (const double used = valueAsComputed(*info, value); used != value)
            throw axisError(axis, ": " + formatShortest(value) +
                                      " is outside what the model takes; it would compute with " +
                                      formatShortest(used));
    return axis;
}

SweepGrid::SweepGrid(std::vector<SweepAxis> axes) : m_axes(std::move(axes)) {
    for (std::size_t i = 0; i < m_axes.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j)
            if (m_axes[j].parameter == m_axes[i].parameter)
                throw axisError(m_axes[i], " is given twice");
        // Every axis has at least one value, so the product only grows; stop before it could
        // overflow.
        m_size *= m_axes[i].values.size();
        if (m_size > kMaxParameterSets)
            throw GridError::led(service::Input::VariedParameter, "the grid",
                                 "gives more than 1,000,000 parameter sets");
    }
}

ParameterValues SweepGrid::parameterSet(const ParameterValues& base, std::size_t index) const {
    ParameterValues values = base;
    for (auto axis = m_axes.rbegin(); axis != m_axes.rend(); ++axis) {
        const std::size_t count = axis->values.size();
        valueOf(values, axis->parameter) = axis->values[index % count];
        index /= count;
    }
    return values;
}

SweepGrid parseGrid(const std::vector<std::string>& varyTexts) {
    std::vector<SweepAxis> axes;
    axes.reserve(varyTexts.size());
    for (const std::string& varyText : varyTexts)
        axes.push_back(parseAxis(varyText));
    return SweepGrid(std::move(axes));
}

} // namespace velmora::sweep
