#pragma once
// The chain as values: a parameter set goes in, a result comes out that holds the parameter set
// it was computed from. velmora-cli, the sweep and the Python module compute through here; the
// window runs the same stages with its controls and pictures as the host, so every front end
// gets the same numbers to the last bit.

#include "derived_values.h"
#include "experiment_run.h"
#include "model_state.h"
#include "parameter_set.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

// What every result shares. `parameters` is the set as the chain leaves it: sanitised, with the
// receptive field's radius and (from the PSTH on) the switch-off bin it computed. Computing again
// from `parameters` gives the same result.
struct ResultBase {
    ParameterValues parameters{};
    std::vector<std::string> messages;  // what the chain said on the way (the coverage message)
    std::optional<std::string> refusal; // why there is no result, in the model's words
    bool computed() const { return !refusal; }
};

struct ReceptiveFieldResult : ResultBase {
    double maximalDelay = 0;
    // The arrays over the field's points take their memory as the model's own do: few page faults.
    FieldArray<double> weight; // PointCount, point (x, y) at x * FieldHeight + y; 0 outside
    FieldArray<double> delay;  // PointCount, in the same order; 0 outside
};

struct StimulusResult : ResultBase {
    FieldArray<double> signal; // PointCount, exactly 0 or 1
    FieldArray<double> weight; // the receptive field it lies on, as ReceptiveFieldResult holds it
};

struct PsthResult : ResultBase {
    std::vector<double> bins; // PSTHLength bins
    std::vector<DerivedValue> derived;
    int binCount = 0;              // the bins computed, at most PSTHLength
    double stimulusOnDuration = 0; // the stimulus is switched off here
    double recordingDuration = 0;  // the recording ends here
};

// One computed radius of a running experiment.
struct ExperimentStep {
    int radius = 0;  // the stimulus radius just computed
    int percent = 0; // the progress shown after it
};

struct ExperimentControl {
    std::function<void(const ExperimentStep&)> onStep; // after every radius
    std::function<bool()> stopRequested; // asked after every radius; true ends the run there
    bool stepByStep = false; // one chain per radius even where prefix sums give the same numbers
    // Only the result is wanted, not state() as a step-by-step run leaves it: saves a chain.
    bool averagesOnly = false;
};

struct ExperimentResult : ResultBase {
    std::vector<double> averages; // the averaged PSTH range of each radius computed, from 0
    ExperimentOutcome::Kind outcome = ExperimentOutcome::Kind::Completed;
    bool stopped = false;        // a stop request ended the run before the field's radius
    bool fromPrefixSums = false; // the radii came from prefix sums, not one chain each
    // Whether any radius was tried: a refused parameter set or averaged range runs nothing.
    bool begun() const {
        return outcome == ExperimentOutcome::Kind::Completed ||
               outcome == ExperimentOutcome::Kind::StepRefused;
    }
};

// One model state kept for many computations (the per-point arrays are large): a worker of a
// sweep keeps one for all its parameter sets. Each computation starts from its parameter set
// alone, so the results never depend on what was computed before.
class Simulation {
  public:
    Simulation();
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    ReceptiveFieldResult receptiveField(const ParameterValues& values);
    StimulusResult stimulus(const ParameterValues& values);
    PsthResult psth(const ParameterValues& values);
    // The variable-radius experiment: the chain once with the parameters, the averaged range put
    // in order as the window's range track bars leave it, then one PSTH per radius from 0 up to
    // the receptive field's radius. `parameters` is the set as the run leaves it (the stimulus
    // centred, its radius the last one computed).
    ExperimentResult experiment(const ParameterValues& values,
                                const ExperimentControl& control = {});

    // The model as the last computation left it, for drawing and tables that read the arrays.
    const ModelState& state() const { return *m_state; }

  private:
    std::unique_ptr<ModelState> m_state;
};

// The variable-radius experiment of one parameter set, summed up in its size-tuning metrics. The
// simulation may have computed other sets before: a worker keeps one for all its sets.
ParameterSetResult computeParameterSet(Simulation& simulation, const ParameterValues& values);

// A run summed up as computeParameterSet does: the metrics of a completed run's averages, or why
// there are none.
ParameterSetResult experimentSummary(const ExperimentResult& run);

} // namespace velmora
