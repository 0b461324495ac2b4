#include "sweep_table.h"

#include "number_format.h"

namespace velmora::sweep {

namespace {

// A field as CSV readers expect it: quoted when it holds a comma or a quote. Line breaks would
// split the row for line-based tools, so they become blanks.
std::string csvField(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    if (text.find_first_of(",\"") == std::string::npos) return text;
    std::string field = "\"";
    for (const char c : text) {
        if (c == '"') field += '"';
        field += c;
    }
    return field + "\"";
}

} // namespace

std::string csvHeader(const SweepGrid& grid) {
    std::string header;
    for (const SweepAxis& axis : grid.axes())
        header += axis.key + ",";
    for (const NamedTuningMetric& metric : namedTuningMetrics(TuningMetrics{}))
        header += std::string(metric.name) + ",";
    header += "message\n";
    return header;
}

std::string csvRow(const SweepGrid& grid, std::size_t index, const ParameterSetResult& result) {
    std::string row;
    const ParameterValues values = grid.parameterSet(ParameterValues{}, index);
    for (const SweepAxis& axis : grid.axes())
        row += formatShortest(valueOf(values, axis.parameter)) + ",";
    if (result.metrics) {
        for (const NamedTuningMetric& metric : namedTuningMetrics(*result.metrics))
            row += formatShortest(metric.value) + ",";
    } else {
        row += ",,,,,";
    }
    return row + csvField(result.message) + "\n";
}

} // namespace velmora::sweep
