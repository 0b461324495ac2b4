#pragma once
// The recompute chain: receptive field, stimulus, PSTH. A stage runs the stages before it, marks
// the ones after it outdated, and talks to the outside only through its StageHost.

#include "model_state.h"
#include "parameter_table.h"
#include "stage_host.h"

#include <functional>
#include <optional>
#include <string>

namespace velmora {

extern const char* const kCoverageMessage;

// How an experiment computes its radii; by default each step runs the whole chain.
struct ExperimentSteps {
    // One step at `radius` (already in RadiusOfStimulus) and ExperimentRow; false ends the run
    // there.
    std::function<bool(int radius)> compute;
    // Once, after the last step and before the results are shown.
    std::function<void()> afterLastStep;
};

// The neuron's three values as someone typed them, for the next receptive-field stage.
struct NeuronEntry {
    double distanceToSoma = 0;
    double parameter1 = 0;
    double parameter2 = 0;
};

// Why the model refuses `value` for the parameter `id` (Parameter #1 or #2 of 0, for example),
// or empty when it takes it. Such a value never reaches the model.
std::string refusedParameterProblem(ParameterId id, double value);

class Stages {
  public:
    Stages(ModelState& state, StageHost& host) : m_state(state), m_host(host) {}

    // Values typed for the neuron: the next receptive-field stage takes all three, or none of
    // them when the model refuses one (it then says why and computes nothing).
    void enterNeuronValues(const NeuronEntry& entry) { m_neuronEntry = entry; }

    // Each returns false when it could not compute (a parameter it cannot use, reported through
    // the host); the previous results then stay in place and the stages after it do not run.
    bool CreateNeuronButtonClick();
    bool CreateStimulusButtonClick();
    bool CalculatePeriStimulusTimeHistogramButtonClick();
    // The PSTH stage once more, saying nothing: what it would say was said when the same values
    // were computed before.
    bool calculatePsthQuietly();

    // The one of those three whose output is the picture. The experiment's picture comes only
    // from a run, not from one stage: nothing runs for it, and the answer is true.
    bool computeStageOf(ModelPicture picture);

    // Bins 1..1023 of PSTHValues to 0 and the host's PSTH output reset.
    void resetPsthOutput();

    // The experiment (checks the averaged range first; false when refused): centres the
    // stimulus, computes one PSTH per whole radius from 0 up to the receptive-field radius,
    // honours StopExperimentRequested between steps, then shows the results. RadiusOfStimulus is
    // left at the first radius not computed.
    bool runExperiment(const ExperimentSteps& steps = {});

    // Why the averaged range cannot be used, or empty when it can.
    std::string experimentRangeProblem() const;

    ModelState& state() { return m_state; }
    StageHost& host() { return m_host; }

  private:
    std::string neuronParameterProblem() const;
    // The typed neuron values into the model; false, with the old values kept, when refused.
    bool takeNeuronEntry();
    // After the receptive field or the stimulus stage has drawn its picture: shown where its page
    // is the active one, and the PSTH output cleared.
    void pictureDrawn(ModelPicture picture);
    void tell(const std::string& message);
    void setExperimentRadius(int radius);

    ModelState& m_state;
    StageHost& m_host;
    std::optional<NeuronEntry> m_neuronEntry;
    bool m_quiet = false;
};

} // namespace velmora
