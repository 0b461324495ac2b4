#pragma once
// Size tuning: the few standard quantities that summarise an area-summation curve, computed from
// the averages of a variable-radius run (entry r is the average spike frequency at stimulus
// radius r) and the spontaneous activity S. The evoked response is E(r) = R(r) - S. The cell's
// sign is that of its centre: of E at the smallest radius whose |E| reaches kCentreShare of the
// largest |E|. An ON centre (above S) peaks at its largest E, an OFF centre (below S) at its
// most negative E; a deep surround on the other side of S never becomes the peak.

#include "model_state.h"
#include "translatable.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velmora {

// A curve whose |E| stays below this (spikes/s) everywhere has no metrics: its shape is rounding.
inline constexpr double kFlatCurveTolerance = 1e-6;
// The share of the largest |E| from which on a radius counts as leaving the spontaneous activity.
inline constexpr double kCentreShare = 0.05;

struct TuningMetrics {
    int PreferredRadius = 0;          // the r of the largest E(r) in the centre's direction
                                      // (+E for ON, -E for OFF), the first one on ties
    double PeakResponse = 0;          // R(PreferredRadius)
    int SummationRadius = 0;          // the smallest r with E(r) / E(PreferredRadius) >= 0.95
    double LargestRadiusResponse = 0; // R(N - 1), the largest radius computed
    double SuppressionIndex = 0;      // (E(PreferredRadius) - E(N - 1)) / E(PreferredRadius)
};

// The metrics of the radii 0 .. averages.size() - 1; nothing when no radius was computed or the
// response stays within kFlatCurveTolerance of the spontaneous activity. A stopped run passes
// only the radii it computed.
std::optional<TuningMetrics> tuningMetrics(std::span<const double> averages, double spontaneous);

// Why tuningMetrics gave nothing for these averages, as one sentence for the user.
std::string noTuningMetricsReason(std::span<const double> averages);

// Why a run stopped before its end has no metrics: a part of the curve has no peak or suppression
// to speak of. "%1" is the radii it computed, "%2" those of a whole run.
inline constexpr const char* kStoppedRunReason =
    VELMORA_TRANSLATE_NOOP("Velmora", "No tuning metrics: the run stopped at radius %1 of %2.");
// That sentence with its numbers in.
std::string stoppedRunReason(int computed, int wholeRun);

// The radii the last experiment computed: the first ExperimentRow entries of ExperimentValues.
std::span<const double> computedExperimentValues(const ModelState& state);
// How many radii a whole run computes on a receptive field of this radius: 0 up to the radius
// (not included), at most ExperimentLength.
int experimentRadiusCount(double radiusOfReceptiveField);

// What each of the five metrics is called and how it is shown, in their fixed order: the order of
// the texts, tables, maps, Python's dicts and the window's metrics.
struct TuningMetricDescription {
    std::string_view name;        // as texts, tables and Python name it ("PreferredRadius")
    std::string_view caption;     // the window's caption, in English (the window translates it)
    std::string_view explanation; // what it means, the caption's tool tip (translated too)
    int decimals = 0;             // the window shows this many; exports carry the whole value
    bool integer = false;         // a radius: a whole number of pixels
};

inline constexpr std::array<TuningMetricDescription, 5> kTuningMetricDescriptions = {{
    {"PreferredRadius", VELMORA_TRANSLATE_NOOP("Velmora", "Preferred radius"),
     VELMORA_TRANSLATE_NOOP("Velmora",
                            "The stimulus radius with the strongest response in the direction of "
                            "the centre: above the spontaneous activity for an ON centre, below it "
                            "for an OFF centre."),
     0, true},
    {"PeakResponse", VELMORA_TRANSLATE_NOOP("Velmora", "Peak response"),
     VELMORA_TRANSLATE_NOOP("Velmora", "The average spike frequency at the preferred radius."), 2,
     false},
    {"SummationRadius", VELMORA_TRANSLATE_NOOP("Velmora", "Summation radius"),
     VELMORA_TRANSLATE_NOOP("Velmora",
                            "The smallest radius that already gives 95 % of the peak's evoked "
                            "response: how far the centre sums light."),
     0, true},
    {"LargestRadiusResponse", VELMORA_TRANSLATE_NOOP("Velmora", "Response at largest radius"),
     VELMORA_TRANSLATE_NOOP("Velmora", "The average spike frequency of the largest radius of the "
                                       "run: the whole field lit."),
     2, false},
    {"SuppressionIndex", VELMORA_TRANSLATE_NOOP("Velmora", "Suppression index"),
     VELMORA_TRANSLATE_NOOP("Velmora",
                            "How far the response falls back from the peak as the disc covers the "
                            "surround: 0 not at all, 1 back to the spontaneous activity, above 1 "
                            "below it."),
     3, false},
}};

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
