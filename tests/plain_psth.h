#pragma once
// The plain PSTH algorithm, kept as the oracle of the tests and the baseline of the benchmarks:
// a general sort of the points by delay, then every bin visiting every sorted position.

#include "computations.h"
#include "model_state.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace velmora::plain {

// Sorts the delays with their point indices by a general sort and fills the sorted arrays.
inline void sortByDelay(ModelState& s) {
    std::iota(s.SortedPointIndex.begin(), s.SortedPointIndex.end(), 0);
    std::sort(s.SortedPointIndex.begin(), s.SortedPointIndex.end(),
              [&](int a, int b) { return s.PropagationDelay[a] < s.PropagationDelay[b]; });
    FieldArray<double> delays(s.PointCount);
    s.FirstTimedPoint = 0;
    bool found = false;
    for (int i = 0; i < s.PointCount; ++i) {
        const int p = s.SortedPointIndex[i];
        delays[i] = s.PropagationDelay[p];
        s.SortedStimulusWeight[i] = s.StimulusSignal[p] * s.ReceptiveFieldWeight[p];
        s.SortedStimulusSignal[i] = s.StimulusSignal[p];
        if (!found && delays[i] > 0) {
            s.FirstTimedPoint = i;
            found = true;
        }
    }
    s.PropagationDelay = std::move(delays);
    s.Radial.pointOrder = false;
    s.Radial.scratchPointOrder = false;
    s.DelayOrderValid = true;
}

// The bins of the sorted arrays as they stand, every bin visiting every position.
inline std::vector<double> bins(const ModelState& s) {
    std::vector<double> result(s.PSTHLength, 0.0);
    double atTurnOff = 0;
    // A dark point adds nothing; a lit one its weight once its delay has passed.
    const auto contribution = [&](int i, double tau) {
        if (s.SortedStimulusSignal[i] > 0)
            return s.PropagationDelay[i] <= tau ? s.SortedStimulusWeight[i] : 0.0;
        return 0.0;
    };
    for (int t = 1; t < s.PSTHBinCount; ++t) {
        const double time = t * s.TimeScale;
        if (time <= s.StimulusOnDuration) {
            for (int i = s.FirstTimedPoint; i < s.PointCount; ++i)
                result[t] += contribution(i, time);
            atTurnOff = result[t];
        } else {
            result[t] = atTurnOff;
            for (int i = s.FirstTimedPoint; i < s.PointCount; ++i)
                result[t] -= contribution(i, time - s.StimulusOnDuration);
        }
    }
    for (double& bin : result)
        bin += s.SpontaneousActivity;
    return result;
}

// The whole chain computed the plain way (no pictures): field, stimulus, sort, bins.
inline void chain(ModelState& s) {
    computeReceptiveFieldRadius(s);
    computeReceptiveFieldPoints(s);
    computeStimulus(s);
    findMinimalLitDelay(s);
    plain::sortByDelay(s);
    computeTimeAxis(s);
    s.PSTHValues = bins(s);
}

} // namespace velmora::plain
