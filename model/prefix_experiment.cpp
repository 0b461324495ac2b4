#include "prefix_experiment.h"

#include "computations.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

namespace velmora {

namespace {

// The distance of a point from the centre of a centred stimulus, as the disc's lit test takes it.
double distanceFromCentre(const ModelState& state, int point) {
    const double across = state.FieldWidth / 2 - point / state.FieldHeight;
    const double down = state.FieldHeight / 2 - point % state.FieldHeight;
    return std::sqrt(across * across + down * down);
}

class PrefixExperiment {
  public:
    explicit PrefixExperiment(ModelState& state)
        : m_state(state), m_first(state.FirstTimedPoint), m_end(state.PointCount),
          m_range(averagedBins(state)), m_lit(m_first) {}

    // Whether prefix sums give the step-by-step numbers; reads the state, changes nothing.
    bool applies() const {
        const ModelState& s = m_state;
        if (s.StimulusType == 2 || s.InvertedStimulus != 0) return false;
        if (!(s.TimeScale > 0) || !std::isfinite(s.TimeScale)) return false;
        for (int bin = m_range.first; bin < m_range.end; ++bin)
            if (!isSpontaneousOnly(bin) && !(bin * s.TimeScale <= s.StimulusOnDuration))
                return false;
        // Every bin of every step stays well inside the range of numbers, as the chain checks.
        double magnitudes = std::abs(s.SpontaneousActivity);
        double previous = 0;
        for (int position = m_first; position < m_end; ++position) {
            const int point = s.SortedPointIndex[position];
            magnitudes += std::abs(s.ReceptiveFieldWeight[point]);
            const double distance = distanceFromCentre(s, point);
            if (distance < previous) return false;
            previous = distance;
        }
        return std::isfinite(magnitudes * 4.0 * s.PSTHLength);
    }

    // The running sums of the sorted weights (a lit point's sorted weight is its weight), kept in
    // SortedStimulusWeight, which the last step's chain writes again; and for each averaged bin
    // the end of the sorted positions whose signal has reached the soma by then.
    void prepare() {
        double sum = 0;
        for (int position = m_first; position < m_end; ++position) {
            sum += m_state.ReceptiveFieldWeight[m_state.SortedPointIndex[position]];
            m_state.SortedStimulusWeight[position] = sum;
        }
        m_reached.assign(static_cast<std::size_t>(m_range.count()), m_first);
        int next = m_first;
        for (int bin = m_range.first; bin < m_range.end; ++bin) {
            if (isSpontaneousOnly(bin)) continue;
            const double binTime = bin * m_state.TimeScale;
            while (next < m_end && m_state.PropagationDelay[next] <= binTime)
                ++next;
            m_reached[static_cast<std::size_t>(bin - m_range.first)] = next;
        }
    }

    // One step at `radius`: its average into ExperimentValues, as the chain does.
    bool step(int radius, StageHost& host) {
        while (m_lit < m_end &&
               distanceFromCentre(m_state, m_state.SortedPointIndex[m_lit]) <= radius)
            ++m_lit;
        if (m_lit == m_first) host.showMessage(kCoverageMessage);
        double sum = 0;
        for (int bin = m_range.first; bin < m_range.end; ++bin) {
            double value = 0;
            if (!isSpontaneousOnly(bin)) {
                const int reached = m_reached[static_cast<std::size_t>(bin - m_range.first)];
                value = sumBefore(reached < m_lit ? reached : m_lit);
            }
            sum += value + m_state.SpontaneousActivity;
        }
        m_state.AveragedBinCount = m_range.count();
        m_state.ExperimentValues[m_state.ExperimentRow] = sum / m_range.count();
        return true;
    }

    // The last step again through the chain, so the model is left as a step-by-step run leaves
    // it (its PSTH, stimulus, sorted arrays and pictures); what that step says was said already.
    void computeLastStepAgain(Stages& stages) {
        if (m_state.ExperimentRow == 0) return; // no step ran
        // The run has moved on to the first radius it did not compute.
        const double nextRadius = m_state.RadiusOfStimulus;
        --m_state.ExperimentRow;
        m_state.RadiusOfStimulus = nextRadius - 1;
        stages.calculatePsthQuietly();
        ++m_state.ExperimentRow;
        m_state.RadiusOfStimulus = nextRadius;
    }

  private:
    // Bin 0 and the bins past the recorded ones hold the spontaneous activity alone.
    bool isSpontaneousOnly(int bin) const { return bin == 0 || bin >= m_state.PSTHBinCount; }
    double sumBefore(int position) const {
        return position == m_first ? 0.0 : m_state.SortedStimulusWeight[position - 1];
    }

    ModelState& m_state;
    const int m_first;
    const int m_end;
    const BinRange m_range;
    std::vector<int> m_reached;
    int m_lit; // the end of the lit prefix at the current radius
};

} // namespace

bool runExperimentFromPrefixSums(ModelState& state, Stages& stages, bool averagesOnly) {
    PrefixExperiment experiment(state);
    if (!experiment.applies()) return false;
    experiment.prepare();
    stages.runExperiment({[&](int radius) { return experiment.step(radius, stages.host()); },
                          [&] {
                              if (!averagesOnly) experiment.computeLastStepAgain(stages);
                          }});
    return true;
}

bool runExperimentAfterFirstChain(Stages& stages, const std::function<bool()>& chain,
                                  std::function<void()>& completeStep) {
    const ModelState& state = stages.state();
    // Made after radius 0, the first chain with the parameters; empty while none ran, and where
    // prefix sums do not give the chain's numbers.
    std::optional<PrefixExperiment> prefix;
    bool firstStep = true;
    bool lastStepFromPrefixSums = false;
    bool sumsWritten = false; // the running sums stand in SortedStimulusWeight
    const auto compute = [&](int radius) {
        // A chain shows the stimulus picture of its radius where that page is the active one.
        lastStepFromPrefixSums =
            prefix && state.ActivePage != static_cast<int>(ModelPicture::Stimulus);
        if (lastStepFromPrefixSums) {
            if (!sumsWritten) prefix->prepare();
            sumsWritten = true;
            // The field is the same at every radius: its picture is shown again as a chain
            // shows it.
            if (state.ActivePage == static_cast<int>(ModelPicture::ReceptiveField))
                stages.host().showPicture(ModelPicture::ReceptiveField);
            return prefix->step(radius, stages.host());
        }
        // The chain writes the sorted weights again, over the running sums.
        sumsWritten = false;
        if (!chain()) return false;
        if (firstStep) {
            firstStep = false;
            prefix.emplace(stages.state());
            if (!prefix->applies()) prefix.reset();
        }
        return true;
    };
    completeStep = [&] {
        if (!lastStepFromPrefixSums || !sumsWritten) return;
        // The chain writes the sorted weights again, over the running sums; what it says was
        // said by the step already.
        stages.calculatePsthQuietly();
        sumsWritten = false;
    };
    struct EndOfRun {
        std::function<void()>& completeStep;
        ~EndOfRun() { completeStep = nullptr; }
    } endOfRun{completeStep};
    return stages.runExperiment({compute, [&] {
                                     if (lastStepFromPrefixSums)
                                         prefix->computeLastStepAgain(stages);
                                 }});
}

} // namespace velmora
