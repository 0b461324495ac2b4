#pragma once
// The whole variable-radius experiment for one parameter set, without a window: what
// velmora-cli, the sweeps and the Python module run.

#include "headless_host.h"
#include "model_state.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// What is said when the model refuses its parameters and gave no reason of its own.
inline constexpr std::string_view kModelRefusal =
    "the model cannot be computed with these parameters";

// The first of `messages` from `since` on that is not the coverage message: the model's reason
// for refusing its parameters.
std::optional<std::string> firstRefusal(const std::vector<std::string>& messages,
                                        std::size_t since = 0);

struct ExperimentOutcome {
    enum class Kind {
        Completed,
        ParametersRefused, // the chain cannot be computed with the parameters: nothing was run
        RangeRefused,      // the averaged range holds no bin: nothing was run
        StepRefused,       // a step refused its parameters: the run ended early
    };
    Kind kind = Kind::Completed;
    std::string message;         // empty when completed; otherwise why, as the model says it
    bool fromPrefixSums = false; // the radii came from prefix sums, not one chain each

    bool completed() const { return kind == Kind::Completed; }
};

// How a run computes its radii, and what it leaves in the model besides the averages.
struct ExperimentPath {
    bool stepByStep = false; // one chain per radius even where prefix sums give the same numbers
    // Nothing reads the model after the run but its averages and parameters: prefix sums then
    // leave the arrays of the last step uncomputed (the PSTH, the stimulus, the sorted arrays),
    // which saves that step's chain. The averages, parameters and messages are the same.
    bool averagesOnly = false;
};

// Runs the experiment on `state` through `host`: the chain runs once with the parameters first
// (as the window's start does), the averaging range is limited and put in order as the window's
// track bars leave it, a range without bins is refused, and a step that cannot be
// computed ends the run. The coverage message of a step is not a failure. The computed radii are
// the first ExperimentRow entries of ExperimentValues. Where prefix sums give the same numbers
// they compute the radii, unless the path asks for one chain per radius.
ExperimentOutcome runVariableRadiusExperiment(ModelState& state, HeadlessHost& host,
                                              ExperimentPath path = {});

} // namespace velmora
