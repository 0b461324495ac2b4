/*
 * Chains the receptive field, stimulus and PSTH stages over one shared ModelState, and runs the
 * experiment that repeats the PSTH stage with a growing stimulus radius. A stage first calls the
 * one before it and gives up when that returns false, so refused neuron values stop the whole
 * chain. It then computes into the state, has the host draw from it and updates the outdated
 * flags. PSTHInProgress, DrawPSTH and the quiet flag change how the inner code behaves during an
 * outer call, and are put back when that call ends.
 */
#include "stages.h"

#include "computations.h"
#include "finite_results.h"
#include "number_format.h"

#include <cmath>

namespace velmora {

const char* const kCoverageMessage =
    "Error: stimulus does not cover the receptive field of neuron.\r\n"
    "Please create new stimulus which covers the receptive field of neuron.";

namespace {

// Restores a flag on every way out of a scope, also when a host call throws.
class FlagRestorer {
  public:
    // `restored` is written at the end whatever the flag held on entry, so this does not bring
    // back an earlier value.
    FlagRestorer(bool& flag, bool restored) : m_flag(flag), m_restored(restored) {}
    ~FlagRestorer() { m_flag = m_restored; }
    // A copy would write the flag when it is destroyed, possibly while the scope still relies on
    // it.
    FlagRestorer(const FlagRestorer&) = delete;
    FlagRestorer& operator=(const FlagRestorer&) = delete;

  private:
    bool& m_flag;
    bool m_restored;
};

} // namespace

std::string refusedParameterProblem(ParameterId id, double value) {
    // Both values are divisors in the receptive field's formulas. NaN and infinity are refused
    // along with 0; negative values pass.
    const bool unusable = value == 0 || !std::isfinite(value);
    if (unusable && id == ParameterId::Parameter1)
        return "Parameter #1 must not be 0: the signals would never reach the soma. "
               "The receptive field was not recomputed.";
    if (unusable && id == ParameterId::Parameter2)
        return "Parameter #2 must not be 0: the receptive field would have no period. "
               "The receptive field was not recomputed.";
    return {};
}

// Parameter #1 is checked first, so when both are unusable only its problem is reported.
std::string Stages::neuronParameterProblem() const {
    if (std::string problem = refusedParameterProblem(ParameterId::Parameter1, m_state.Parameter1);
        !problem.empty())
        return problem;
    return refusedParameterProblem(ParameterId::Parameter2, m_state.Parameter2);
}

void Stages::resetPsthOutput() {
    // Every data row of the grid belongs to a bin; the last row has no bin.
    for (int bin = 1; bin < m_state.PSTHLength; ++bin)
        m_state.PSTHValues[bin] = 0;
    m_host.resetPsthOutput();
}

void Stages::pictureDrawn(ModelPicture picture) {
    if (m_state.ActivePage == static_cast<int>(picture)) m_host.showPicture(picture);
    // The PSTH shown no longer belongs to the parameters; a PSTH being computed writes its own.
    if (!m_state.PSTHInProgress) resetPsthOutput();
}

void Stages::tell(const std::string& message) {
    if (!m_quiet) m_host.showMessage(message);
}

// Saves the model's three values, writes the typed ones over them and checks the result, putting
// the saved ones back on refusal. The entry is used up either way, so a refused one is not tried
// again by the next stage. With no entry waiting, the values already in the model go through the
// same check.
bool Stages::takeNeuronEntry() {
    const double distance = m_state.DistanceToSoma;
    const double speed = m_state.Parameter1;
    const double period = m_state.Parameter2;
    if (m_neuronEntry) {
        m_state.DistanceToSoma = m_neuronEntry->distanceToSoma;
        m_state.Parameter1 = m_neuronEntry->parameter1;
        m_state.Parameter2 = m_neuronEntry->parameter2;
        m_neuronEntry.reset();
    }
    if (const std::string problem = neuronParameterProblem(); !problem.empty()) {
        // The refused values never stay in the model: nothing is computed, saved or recorded
        // with them.
        m_state.DistanceToSoma = distance;
        m_state.Parameter1 = speed;
        m_state.Parameter2 = period;
        tell(problem);
        return false;
    }
    return true;
}

bool Stages::CreateNeuronButtonClick() {
    // computeReceptiveFieldPoints leaves the delays in point order, so an order made by an earlier
    // sort no longer holds.
    m_state.DelayOrderValid = false;
    if (!takeNeuronEntry()) return false;
    computeReceptiveFieldRadius(m_state);
    m_host.showReceptiveFieldRadius(m_state.RadiusOfReceptiveField);

    // Needs the radius computed just above: it decides which points lie inside the field.
    computeReceptiveFieldPoints(m_state);
    m_host.drawReceptiveFieldPicture();
    pictureDrawn(ModelPicture::ReceptiveField);
    m_state.ReceptiveFieldOutdated = false;
    m_state.StimulusOutdated = true;
    m_state.PSTHOutdated = true;
    return true;
}

bool Stages::CreateStimulusButtonClick() {
    if (!CreateNeuronButtonClick()) return false;
    m_state.DelayOrderValid = false;
    computeStimulus(m_state);
    m_host.drawStimulusPicture();
    pictureDrawn(ModelPicture::Stimulus);
    m_state.StimulusOutdated = false;
    m_state.PSTHOutdated = true;
    return true;
}

bool Stages::CalculatePeriStimulusTimeHistogramButtonClick() {
    // Cleared on every way out, so a failed run never leaves the stages believing they are
    // called from here.
    m_state.PSTHInProgress = true;
    FlagRestorer inProgress(m_state.PSTHInProgress, false);

    if (!CreateStimulusButtonClick()) return false;
    // Missing coverage is reported but does not stop the stage; the bins are still computed.
    if (!findMinimalLitDelay(m_state)) tell(kCoverageMessage);
    if (!m_state.DelayOrderValid) sortByDelay(m_state);

    // The comparison is false for NaN as well; infinity passes it and needs the second test.
    if (m_state.TimeScale > 0 && std::isfinite(m_state.TimeScale)) {
        computeTimeAxis(m_state);
        m_host.setBinRangeMaximum(m_state.turn_off_signal_PSTH_response);
    } else {
        // No bin can be placed in time: every bin keeps the spontaneous activity alone.
        tell("Time scale must be above 0; the PSTH holds only the spontaneous "
             "activity. Please enter a time scale from 0.001 to 1.");
        // A maximal delay of 10 gives a switch-off at 60 and a recording that ends at 120.
        m_state.StimulusOnDuration = m_state.MaximalDelay * 6;
        m_state.RecordingDuration = m_state.StimulusOnDuration * 2;
        m_state.PSTHBinCount = 0;
    }
    computeBins(m_state);
    // Checked before averaging and plotting, so bins beyond the range reach neither. PSTHOutdated
    // stays true, as the earlier stages set it.
    if (!psthResultsFinite(m_state)) {
        tell(beyondRangeMessage(m_state));
        resetPsthOutput();
        return false;
    }

    // runExperiment turns DrawPSTH off, so a step stores one average in its row instead of
    // plotting.
    if (!m_state.DrawPSTH) {
        const BinRange range = averagedBins(m_state);
        m_state.AveragedBinCount = range.count();
        if (range.count() > 0 && m_state.ExperimentRow >= 0 &&
            m_state.ExperimentRow < m_state.ExperimentLength)
            m_state.ExperimentValues[m_state.ExperimentRow] = averageOfBins(m_state, range);
    } else {
        m_host.plotPsth();
        if (m_state.ActivePage == 3) m_host.showPicture(ModelPicture::PSTH);
        m_host.fillPsthGrid();
    }
    m_state.PSTHOutdated = false;
    return true;
}

// Only messages are held back; the host still receives the drawing calls.
bool Stages::calculatePsthQuietly() {
    m_quiet = true;
    FlagRestorer speakAgain(m_quiet, false);
    return CalculatePeriStimulusTimeHistogramButtonClick();
}

bool Stages::computeStageOf(ModelPicture picture) {
    switch (picture) {
    case ModelPicture::ReceptiveField:
        return CreateNeuronButtonClick();
    case ModelPicture::Stimulus:
        return CreateStimulusButtonClick();
    case ModelPicture::PSTH:
        return CalculatePeriStimulusTimeHistogramButtonClick();
    case ModelPicture::Experiment:
        break;
    }
    return true;
}

std::string Stages::experimentRangeProblem() const {
    const int begin = m_state.begin_PSTH_circular_stimulus_of_variable_radius_experiment;
    const int end = m_state.end_PSTH_circular_stimulus_of_variable_radius_experiment;
    // averagedBins alone decides whether the range is usable; the tests below only choose the
    // wording.
    if (averagedBins(m_state).count() > 0) return {};
    if (end <= begin)
        return "The experiment was not run: the PSTH range to average must end above its "
               "beginning (begin from " +
               formatInteger(begin) + ", end at " + formatInteger(end) + ").";
    return "The experiment was not run: the PSTH range to average (" + formatInteger(begin) +
           " to " + formatInteger(end) + ") holds none of the bins 0 to " +
           formatInteger(m_state.PSTHLength - 1) + ".";
}

void Stages::setExperimentRadius(int radius) {
    m_state.RadiusOfStimulus = radius;
    m_host.showStimulusRadius(radius);
}

bool Stages::runExperiment(const ExperimentSteps& steps) {
    // Checked before anything is changed, so a refused range leaves the state as it was.
    if (const std::string problem = experimentRangeProblem(); !problem.empty()) {
        tell(problem);
        return false;
    }
    m_state.DrawPSTH = false;
    // Runs when the function returns, so showExperimentResults is still called with DrawPSTH off.
    FlagRestorer drawAgain(m_state.DrawPSTH, true);
    m_state.ExperimentRow = 0;
    m_state.StimulusXOffset = 0;
    m_state.StimulusYOffset = 0;
    m_host.experimentStarted();
    // Rows that no step reaches therefore read 0.
    std::fill(m_state.ExperimentValues.begin(), m_state.ExperimentValues.end(), 0.0);

    // Row r holds the average of radius r.
    int radius = 0;
    setExperimentRadius(radius);
    // The field radius is read again on each turn because a step may recompute it. At a constant
    // 3.5, radii 0 to 3 are computed, with progress 0, 28, 57 and 85, and RadiusOfStimulus ends at
    // 4. At 0 no step runs, yet the results are still shown.
    while (m_state.RadiusOfReceptiveField > radius) {
        if (m_state.StopExperimentRequested) break;
        if (m_state.ExperimentRow >= m_state.ExperimentLength) break;
        // A failed step ends the loop before the row is raised, and the function still returns
        // true: false is kept for a refused range.
        if (!(steps.compute ? steps.compute(radius)
                            : CalculatePeriStimulusTimeHistogramButtonClick()))
            break;
        // Must come before the two increments, so that the host finds the row and radius just
        // computed in the state.
        m_host.experimentStepDone(floorToInt(radius * 100 / m_state.RadiusOfReceptiveField));
        setExperimentRadius(++radius);
        ++m_state.ExperimentRow;
    }
    if (steps.afterLastStep) steps.afterLastStep();
    // Cleared at the end and not at the start, so a request does not carry over into the next run,
    // while one made before the first step ends this run at once.
    m_state.StopExperimentRequested = false;
    m_host.showExperimentResults();
    return true;
}

} // namespace velmora
