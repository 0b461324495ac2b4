#pragma once
// Size tuning: the few standard quantities that summarise an area-summation curve, computed from
// the averages of a variable-radius run (entry r is the average spike frequency at stimulus
// radius r) and the spontaneous activity S. The evoked response is E(r) = R(r) - S, so an
// OFF-centre cell, whose extreme response lies below S, is summarised the same way.

#include "model_state.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velmora {

struct TuningMetrics {
    int PreferredRadius = 0;          // the r of the largest |E(r)|, the first one on ties
    double PeakResponse = 0;          // R(PreferredRadius)
    int SummationRadius = 0;          // the smallest r with E(r) / E(PreferredRadius) >= 0.95
    double LargestRadiusResponse = 0; // R(N - 1), the largest radius computed
    double SuppressionIndex = 0;      // (E(PreferredRadius) - E(N - 1)) / E(PreferredRadius)
};

// The metrics of the radii 0 .. averages.size() - 1; nothing when no radius was computed or the
// response never leaves the spontaneous activity (E(PreferredRadius) = 0). A stopped run passes
// only the radii it computed.
std::optional<TuningMetrics> tuningMetrics(std::span<const double> averages, double spontaneous);

// Why tuningMetrics gave nothing for these averages, as one sentence for the user.
std::string noTuningMetricsReason(std::span<const double> averages);

// The radii the last experiment computed: the first ExperimentRow entries of ExperimentValues.
std::span<const double> computedExperimentValues(const ModelState& state);

// The five metrics by name, in their fixed order, for printing and display.
struct NamedTuningMetric {
    std::string_view name;
    double value;
};
std::array<NamedTuningMetric, 5> namedTuningMetrics(const TuningMetrics& metrics);

// The metrics of these averages as text: one "Name: value" line each in the general number
// format, or the one-line reason why there are none. Lines end in "\n".
std::string tuningMetricsText(std::span<const double> averages, double spontaneous,
                              char separator = '.');

} // namespace velmora
