// How the window asks the model's stages to compute: with the neuron's edit texts handed over
// first, and the experiment from prefix sums wherever they give the chain's numbers.

#include "main_window.h"
#include "number_format.h"
#include "prefix_experiment.h"

#include <QLineEdit>

namespace velmora {

namespace {

// The neuron's parameters are taken from what their edit boxes show, read strictly.
double strictNumber(const QLineEdit* edit, char separator) {
    const QString text = edit->text();
    const auto value = parseNumber(text.toStdString(), separator);
    if (!value) throw ConversionError("\"" + text.toStdString() + "\" is an invalid float");
    return *value;
}

} // namespace

Stages& VelmoraMainForm::stagesReadingNeuronEdits() {
    const auto edit = [this](ParameterId id) { return control(id).edit(); };
    // All three are read before any is handed over, so a text that is not a number changes
    // nothing.
    NeuronEntry entry;
    entry.distanceToSoma = strictNumber(edit(ParameterId::DistanceToSoma), m_separator);
    entry.parameter1 = strictNumber(edit(ParameterId::Parameter1), m_separator);
    entry.parameter2 = strictNumber(edit(ParameterId::Parameter2), m_separator);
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
