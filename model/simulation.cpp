/*
 * Turns a parameter set into a result by running stages on one kept ModelState. The stage methods
 * and experiment() each build a new Run on that shared state, and finish() then records the
 * parameters, messages and refusal. The arrays are copied out because the next computation
 * overwrites them in the state. The two free functions at the end reduce an experiment to its
 * tuning metrics.
 */
#include "simulation.h"

#include "headless_host.h"
#include "stages.h"
#include "tuning.h"

#include <utility>

namespace velmora {

namespace {

// The stages of one computation on `state`, prepared from `values` alone.
struct Run {
    // Must stay declared before `stages`: members are initialised in declaration order, and Stages
    // keeps a reference to this host.
    HeadlessHost host;
    Stages stages;
    Run(ModelState& state, const ParameterValues& values) : host(state), stages(state, host) {
        applyParameterValues(state, values);
    }
};

// Fills what every result shares from the run; false when the stage refused.
bool finish(ResultBase& result, bool computed, const ModelState& state, const HeadlessHost& host) {
    // Read back from the state even after a refusal, so the result shows what the run left there
    // and not the values passed in.
    result.parameters = parameterValues(state);
    result.messages = host.messages;
    // Messages alone do not make a refusal: the coverage message can be present in a computed
    // result. The fallback text makes computed() false whenever the stage returned false.
    if (!computed)
        result.refusal = firstRefusal(host.messages).value_or(std::string(kModelRefusal));
    return computed;
}

} // namespace

Simulation::Simulation() : m_state(std::make_unique<ModelState>()) {}
Simulation::~Simulation() = default;

ReceptiveFieldResult Simulation::receptiveField(const ParameterValues& values) {
    ReceptiveFieldResult result;
    Run run(*m_state, values);
    if (finish(result, run.stages.CreateNeuronButtonClick(), *m_state, run.host)) {
        result.maximalDelay = m_state->MaximalDelay;
        result.weight.assign(m_state->ReceptiveFieldWeight.begin(),
                             m_state->ReceptiveFieldWeight.end());
        result.delay.assign(m_state->PropagationDelay.begin(), m_state->PropagationDelay.end());
    }
    return result;
}

StimulusResult Simulation::stimulus(const ParameterValues& values) {
    StimulusResult result;
    Run run(*m_state, values);
    if (finish(result, run.stages.CreateStimulusButtonClick(), *m_state, run.host)) {
        result.signal.assign(m_state->StimulusSignal.begin(), m_state->StimulusSignal.end());
        result.weight.assign(m_state->ReceptiveFieldWeight.begin(),
                             m_state->ReceptiveFieldWeight.end());
    }
    return result;
}

PsthResult Simulation::psth(const ParameterValues& values) {
    PsthResult result;
    Run run(*m_state, values);
    if (finish(result, run.stages.CalculatePeriStimulusTimeHistogramButtonClick(), *m_state,
               run.host)) {
        result.bins = m_state->PSTHValues;
        result.derived = derivedValues(*m_state);
        result.binCount = m_state->PSTHBinCount;
        result.stimulusOnDuration = m_state->StimulusOnDuration;
        result.recordingDuration = m_state->RecordingDuration;
    }
    return result;
}

ExperimentResult Simulation::experiment(const ParameterValues& values,
                                        const ExperimentControl& control) {
    ExperimentResult result;
    Run run(*m_state, values);
    // The host is asked once per radius, after its progress is shown: the one moment a window
    // lets Stop be clicked.
    run.host.onStep = [&] {
        // ExperimentRow still equals the radius just computed, because runExperiment raises it
        // only after the host has been told of the step.
        if (control.onStep) control.onStep({m_state->ExperimentRow, run.host.progress});
        if (control.stopRequested && control.stopRequested()) {
            // Only a request: runExperiment tests the flag before it starts the next radius, so
            // the row just computed is kept.
            m_state->StopExperimentRequested = true;
            // Provisional until the check at the end. With a field radius of 3.5, a request after
            // radius 3 leaves row 4, which is not below 3.5, so `stopped` becomes false again.
            result.stopped = true;
        }
    };
    const ExperimentOutcome outcome =
        runVariableRadiusExperiment(*m_state, run.host, {control.stepByStep, control.averagesOnly});
    result.outcome = outcome.kind;
    result.fromPrefixSums = outcome.fromPrefixSums;
    // Called for the parameters and messages alone; the refusal comes from the outcome below.
    finish(result, true, *m_state, run.host);
    if (!outcome.completed()) {
        result.refusal = outcome.message;
        // A refused step does not discard the run: the averages computed before it are still
        // copied, next to the refusal.
        if (outcome.kind != ExperimentOutcome::Kind::StepRefused) return result;
    }
    const auto averages = computedExperimentValues(*m_state);
    result.averages.assign(averages.begin(), averages.end());
    // The request stopped nothing when it came after the last radius.
    result.stopped = result.stopped && m_state->ExperimentRow < m_state->RadiusOfReceptiveField;
    return result;
}

ParameterSetResult computeParameterSet(Simulation& simulation, const ParameterValues& values) {
    ExperimentControl control;
    control.averagesOnly = true;
    return experimentSummary(simulation.experiment(values, control));
}

ParameterSetResult experimentSummary(const ExperimentResult& run) {
    // A run with any other outcome must carry a refusal, since it is dereferenced here.
    if (run.outcome != ExperimentOutcome::Kind::Completed)
        return {std::nullopt, *run.refusal, true};
    const double spontaneous = valueOf(run.parameters, ParameterId::SpontaneousActivity);
    auto metrics = tuningMetrics(run.averages, spontaneous);
    if (!metrics) return {std::nullopt, noTuningMetricsReason(run.averages), false};
    return {metrics, {}, false};
}

} // namespace velmora
