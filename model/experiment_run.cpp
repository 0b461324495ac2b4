#include "experiment_run.h"

#include "control_rules.h"
#include "prefix_experiment.h"
#include "stages.h"

#include <optional>
#include <utility>

namespace velmora {

namespace {

// The averaged range as a run started in the window takes it from the two range track bars.
void putRangeInOrder(ModelState& state) {
    auto& begin = state.begin_PSTH_circular_stimulus_of_variable_radius_experiment;
    auto& end = state.end_PSTH_circular_stimulus_of_variable_radius_experiment;
    const BinPair bins = averagedBinsForRun({begin, end}, state.turn_off_signal_PSTH_response);
    begin = bins.begin;
    end = bins.end;
}

} // namespace

std::optional<std::string> firstRefusal(const std::vector<std::string>& messages,
                                        std::size_t since) {
    for (std::size_t i = since; i < messages.size(); ++i)
        if (messages[i] != kCoverageMessage) return messages[i];
    return std::nullopt;
}

ExperimentOutcome runVariableRadiusExperiment(ModelState& state, HeadlessHost& host,
                                              ExperimentPath path) {
    using Kind = ExperimentOutcome::Kind;
    Stages stages(state, host);
    // As the window's start: the chain runs once with the given parameters before anything else,
    // so the first step is tested against this field's radius, not the defaults'.
    const std::size_t messagesBefore = host.messages.size();
    if (!stages.CalculatePeriStimulusTimeHistogramButtonClick())
        return {Kind::ParametersRefused,
                firstRefusal(host.messages, messagesBefore).value_or(std::string(kModelRefusal))};
    putRangeInOrder(state);
    if (std::string problem = stages.experimentRangeProblem(); !problem.empty())
        return {Kind::RangeRefused, std::move(problem)};
    // A refusal during the run means a step could not be computed and the run ended early.
    const std::size_t messagesBeforeRun = host.messages.size();
    const bool fromPrefixSums =
        !path.stepByStep && runExperimentFromPrefixSums(state, stages, path.averagesOnly);
    if (!fromPrefixSums) stages.runExperiment();
    if (auto refusal = firstRefusal(host.messages, messagesBeforeRun))
        return {Kind::StepRefused, *refusal, fromPrefixSums};
    return {Kind::Completed, {}, fromPrefixSums};
}

} // namespace velmora
