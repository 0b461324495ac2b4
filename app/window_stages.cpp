// How the window asks the model's stages to compute: with the neuron's edit texts handed over
// first, and the experiment from prefix sums wherever they give the chain's numbers.

#include "main_window.h"
#include "prefix_experiment.h"

namespace velmora {

Stages& VelmoraMainForm::stagesReadingNeuronEdits() {
    // All three are read before any is handed over, so a text that is not a number changes
    // nothing.
    NeuronEntry entry;
    entry.distanceToSoma = control(ParameterId::DistanceToSoma).editNumber();
    entry.parameter1 = control(ParameterId::Parameter1).editNumber();
    entry.parameter2 = control(ParameterId::Parameter2).editNumber();
    m_stages.enterNeuronValues(entry);
    return m_stages;
}

bool VelmoraMainForm::runExperimentSteps() {
    const auto chain = [this] {
        return stagesReadingNeuronEdits().CalculatePeriStimulusTimeHistogramButtonClick();
    };
    return runExperimentAfterFirstChain(m_stages, chain, m_completeExperimentStep);
}

} // namespace velmora
