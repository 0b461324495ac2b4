/*
 * Reduces an area-summation curve, in which the index of an entry is its stimulus radius, to five
 * numbers and puts them into words. tuningMetrics rejects unusable curves, settles the centre's
 * sign, then finds the peak and measures the rest against it. tuningMetricsText prints that result
 * by name, or the reason when there is none. The remaining functions cut the stored values to the
 * computed radii, count the radii of a whole run and word the message for a stopped one.
 */
#include "tuning.h"

#include "number_format.h"

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

// +1 for an ON centre, -1 for an OFF centre: the sign of E at the first radius that leaves the
// spontaneous activity by kCentreShare of the largest departure.
double centreSign(std::span<const double> averages, double spontaneous, double largest) {
    // With S = 10 and averages 10.1, 14, 2 the departures are 0.1, 4 and -8, and the bar is 0.05 x
    // 8 = 0.4. Radius 1 reaches it first, so the centre is ON although the surround departs
    // further.
    for (const double average : averages) {
        const double evoked = average - spontaneous;
        if (std::fabs(evoked) >= kCentreShare * largest) return evoked < 0 ? -1 : 1;
    }
    return 1;
}

} // namespace

std::optional<TuningMetrics> tuningMetrics(std::span<const double> averages, double spontaneous) {
    if (averages.empty()) return std::nullopt;
    const auto evoked = [&](std::size_t r) { return averages[r] - spontaneous; };

    double largest = 0;
    for (std::size_t r = 0; r < averages.size(); ++r) {
        // NaN would pass every comparison below unnoticed: it is refused here.
        if (std::isnan(evoked(r))) return std::nullopt;
        largest = std::max(largest, std::fabs(evoked(r)));
    }
    if (!(largest >= kFlatCurveTolerance)) return std::nullopt;

    const double sign = centreSign(averages, spontaneous, largest);
    // The radius that set the sign has a positive sign * evoked, so the maximum is positive too
    // and peak, a divisor below, cannot be 0.
    std::size_t preferred = 0;
    for (std::size_t r = 1; r < averages.size(); ++r)
        if (sign * evoked(r) > sign * evoked(preferred)) preferred = r;
    const double peak = evoked(preferred);

    // The preferred radius itself has the ratio 1, so the search always ends there at the latest.
    std::size_t summation = 0;
    // Dividing by the signed peak serves both kinds of centre: with a peak of -8, an evoked -6
    // gives 0.75 and the search goes on, while -7.8 gives 0.975 and ends it.
    while (evoked(summation) / peak < 0.95)
        ++summation;

    // For a peak of 8, a last evoked response of 2 gives a suppression index of 0.75, and one of
    // -2 gives 1.25.
    const std::size_t last = averages.size() - 1;
    TuningMetrics metrics;
    metrics.PreferredRadius = int(preferred);
    metrics.PeakResponse = averages[preferred];
    metrics.SummationRadius = int(summation);
    metrics.LargestRadiusResponse = averages[last];
    // Adding 0 turns the -0 of a negative peak that never falls back into a plain 0.
    metrics.SuppressionIndex = (peak - evoked(last)) / peak + 0.0;
    return metrics;
}

std::string noTuningMetricsReason(std::span<const double> averages) {
    // Only tells an empty curve from a filled one, so ask it after tuningMetrics has returned
    // nothing.
    if (averages.empty()) return "No tuning metrics: the experiment computed no stimulus radius.";
    return "No tuning metrics: the response never departs from the spontaneous activity by "
           "1e-6 spikes/s or more.";
}

std::span<const double> computedExperimentValues(const ModelState& state) {
    const auto count =
        std::size_t(std::clamp(state.ExperimentRow, 0, int(state.ExperimentValues.size())));
    return std::span<const double>(state.ExperimentValues).first(count);
}

std::string stoppedRunReason(int computed, int wholeRun) {
    std::string text = kStoppedRunReason;
    // The template must contain both placeholders: find would otherwise return npos and replace
    // would throw.
    text.replace(text.find("%1"), 2, std::to_string(computed));
    text.replace(text.find("%2"), 2, std::to_string(wholeRun));
    return text;
}

int experimentRadiusCount(double radiusOfReceptiveField) {
    int count = 0;
    // A radius of 2.5 counts 0, 1 and 2, giving 3; a radius of 3 also gives 3, and 0 or less gives
    // none.
    while (count < kExperimentLength && radiusOfReceptiveField > count)
        ++count;
    return count;
}

std::array<NamedTuningMetric, 5> namedTuningMetrics(const TuningMetrics& metrics) {
    // Paired with kTuningMetricDescriptions by index alone, so a change of order there must be
    // made here as well.
    const std::array<double, 5> values = {double(metrics.PreferredRadius), metrics.PeakResponse,
                                          double(metrics.SummationRadius),
                                          metrics.LargestRadiusResponse, metrics.SuppressionIndex};
    std::array<NamedTuningMetric, 5> named;
    for (std::size_t i = 0; i < named.size(); ++i)
        named[i] = {kTuningMetricDescriptions[i].name, values[i]};
    return named;
}

std::string tuningMetricsText(std::span<const double> averages, double spontaneous,
                              char separator) {
    const auto metrics = tuningMetrics(averages, spontaneous);
    if (!metrics) return noTuningMetricsReason(averages) + "\n";
    std::string text;
    for (const auto& [name, value] : namedTuningMetrics(*metrics))
        text += std::string(name) + ": " + formatNumber(value, separator) + "\n";
    return text;
}

} // namespace velmora
