#pragma once
// Runs of the variable-radius experiment kept for comparison: what a curve needs to be drawn
// again later (its averages and the receptive-field radius that set its x scale) and the run
// parameters that shaped it, so the legend can name a kept curve by what differs from the
// current run.

#include "model_state.h"
#include "parameter_descriptions.h"
#include "simulation.h"

#include <array>
#include <string>
#include <vector>

namespace velmora {

// The parameters that change an experiment curve, those the legend names (see
// parameter_descriptions.h). The stimulus radius and offsets are not among them: every run sets
// those itself.
constexpr int kCurveParameterCount = static_cast<int>(legendParameterCount());
using CurveParameters = std::array<double, kCurveParameterCount>;

// One finished run: the result of an experiment, or the window's model as its run left it.
struct ExperimentRun {
    // The radii the run computed (a stopped run's fewer): entry r is the average of radius r.
    // The curve is drawn over these alone.
    std::vector<double> values;
    double radiusOfReceptiveField = 0;
    CurveParameters parameters{};
};

ExperimentRun experimentRun(const ExperimentResult& result);
ExperimentRun experimentRun(const ModelState& state);
CurveParameters curveParameters(const ParameterValues& values);
CurveParameters curveParameters(const ModelState& state);

// The legend text of a kept run: the parameters in which it differs from the current one, as
// the window captions them with their kept values ("Distance to soma 30, Time scale 0.5"), or
// "Same parameters".
std::string curveLabel(const CurveParameters& kept, const CurveParameters& current,
                       char separator = '.');

// At most this many runs are kept; each has its own colour, in the order they were kept.
constexpr int kMaxKeptCurves = 6;

} // namespace velmora
