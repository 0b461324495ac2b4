#pragma once
// The recompute chain: receptive field, stimulus, PSTH. A stage runs the stages before it, marks
// the ones after it outdated, and talks to the outside only through its StageHost.

#include "model_state.h"
#include "parameter_table.h"
#include "stage_host.h"

#include <functional>
#include <string>

namespace velmora {

extern const char* const kCoverageMessage;

// How an experiment computes its radii; by default each step runs the whole chain.
struct ExperimentSteps {
    // One step at the host's radius position and ExperimentRow; false ends the run there.
    std::function<bool()> compute;
    // Once, after the last step and before the results are shown.
    std::function<void()> afterLastStep;
};

// Why the model refuses `value` for the parameter `id` (Parameter #1 or #2 of 0, for example),
// or empty when it takes it. Such a value never reaches the model.
std::string refusedParameterProblem(ParameterId id, double value);

class Stages {
  public:
    Stages(ModelState& state, StageHost& host) : m_state(state), m_host(host) {}

    // Each returns false when it could not compute (a parameter it cannot use, reported through
    // the host); the previous results then stay in place and the stages after it do not run.
    bool CreateNeuronButtonClick();
    bool CreateStimulusButtonClick();
    bool CalculatePeriStimulusTimeHistogramButtonClick();

    // The one of those three whose output is the picture. The experiment's picture comes only
    // from a run, not from one stage: nothing runs for it, and the answer is true.
    bool computeStageOf(ModelPicture picture);

    // Bins 1..1023 of PSTHValues to 0 and the host's PSTH output reset.
    void resetPsthOutput();

    // The experiment steps (checks the averaged range first; false when refused): centres the
    // stimulus, computes one PSTH per radius from 0 up to the receptive-field radius, honours
    // StopExperimentRequested between steps, then fills the grid and plots.
    bool runExperiment(const ExperimentSteps& steps = {});

    // Why the averaged range cannot be used, or empty when it can.
    std::string experimentRangeProblem() const;

    ModelState& state() { return m_state; }
    StageHost& host() { return m_host; }

  private:
    std::string neuronParameterProblem() const;
    // After the receptive field or the stimulus stage has drawn its picture: shown where its page
    // is the active one, and the PSTH output cleared.
    void pictureDrawn(ModelPicture picture);

    ModelState& m_state;
    StageHost& m_host;
};

} // namespace velmora
