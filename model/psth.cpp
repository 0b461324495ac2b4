#include "computations.h"

#include "number_format.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace velmora {

namespace {

// The points ordered by their squared planar distance from the centre, found once: the delay
// grows with that distance whatever the neuron's parameters, so this order (the points outside
// the field moved to the front, where their delay of 0 belongs) is the delay order. The distances
// are small whole numbers, so one counting pass puts the points in order, equal distances in
// the order of their index.
struct DistanceOrder {
    FieldArray<std::int32_t> point;
    FieldArray<std::int32_t> r2;
    DistanceOrder() : point(kPointCount), r2(kPointCount) {
        FieldArray<std::int32_t> squared(kPointCount);
        int largest = 0;
        for (int x = 0; x < kFieldWidth; ++x)
            for (int y = 0; y < kFieldHeight; ++y) {
                const int distance = planarDistanceSquared(x, y);
                squared[x * kFieldHeight + y] = distance;
                largest = std::max(largest, distance);
            }
        std::vector<std::int32_t> start(static_cast<std::size_t>(largest) + 2, 0);
        for (const std::int32_t distance : squared)
            ++start[static_cast<std::size_t>(distance) + 1];
        std::partial_sum(start.begin(), start.end(), start.begin());
        for (int p = 0; p < kPointCount; ++p) {
            const int position = start[static_cast<std::size_t>(squared[p])]++;
            point[position] = p;
            r2[position] = squared[p];
        }
    }
};

const DistanceOrder& distanceOrder() {
    static const DistanceOrder order;
    return order;
}

void placeSorted(ModelState& state, int position, int p) {
    const double signal = state.StimulusSignal[p];
    state.SortedPointIndex[position] = p;
    state.DelayScratch[position] = state.PropagationDelay[p];
    state.SortedStimulusWeight[position] = signal * state.ReceptiveFieldWeight[p];
    state.SortedStimulusSignal[position] = signal;
}

void finishDelayOrder(ModelState& state, int searchFrom) {
    state.FirstTimedPoint = 0;
    for (int i = searchFrom; i < state.PointCount; ++i)
        if (state.PropagationDelay[i] > 0) {
            state.FirstTimedPoint = i;
            break;
        }
    state.DelayOrderValid = true;
}

// The general sort, for delays that the distance order does not sort.
void sortGenerally(ModelState& state) {
    std::iota(state.SortedPointIndex.begin(), state.SortedPointIndex.end(), 0);
    std::sort(state.SortedPointIndex.begin(), state.SortedPointIndex.end(),
              [&](std::int32_t a, std::int32_t b) {
                  return state.PropagationDelay[a] < state.PropagationDelay[b];
              });
    for (int i = 0; i < state.PointCount; ++i)
        placeSorted(state, i, state.SortedPointIndex[i]);
    state.PropagationDelay.swap(state.DelayScratch);
    state.Radial.scratchPointOrder = state.Radial.pointOrder;
    state.Radial.pointOrder = false;
    finishDelayOrder(state, 0);
}

} // namespace

bool findMinimalLitDelay(ModelState& state) {
    const double largest = std::numeric_limits<double>::max();
    double minimal = largest;
    const auto visit = [&](int from, int to) {
        for (int p = from; p < to; ++p) {
            const double delay = state.PropagationDelay[p];
            if (state.StimulusSignal[p] > 0 && delay > 0 && delay < minimal) minimal = delay;
        }
    };
    if (state.Radial.pointOrder) {
        // Straight after the field computation only the points inside have a delay above 0.
        const int cx = state.FieldWidth / 2;
        const int cy = state.FieldHeight / 2;
        for (int x = 0; x < state.FieldWidth; ++x) {
            const int h = halfChord(state.Radial.insideLimit, (cx - x) * (cx - x));
            if (h < 0) continue;
            const int column = x * state.FieldHeight;
            visit(column + std::max(cy - h, 0), column + std::min(cy + h + 1, state.FieldHeight));
        }
    } else {
        visit(0, state.PointCount);
    }
    state.MinimalLitDelay = minimal == largest ? 0 : minimal;
    return minimal != largest;
}

void sortByDelay(ModelState& state) {
    const auto& order = distanceOrder();
    // Straight after the receptive-field computation the points beyond its radius hold the
    // delay 0 and the weights 0; otherwise the general sort decides.
    if (!state.Radial.pointOrder) {
        sortGenerally(state);
        return;
    }
    const int insideLimit = state.Radial.insideLimit;
    const int inside = static_cast<int>(
        std::upper_bound(order.r2.begin(), order.r2.end(), insideLimit) - order.r2.begin());
    const int outside = state.PointCount - inside;
    const double* delay = state.PropagationDelay.data();
    double* sortedDelay = state.DelayScratch.data();

    int position = 0;
    const int cx = state.FieldWidth / 2;
    const int cy = state.FieldHeight / 2;
    for (int x = 0; x < state.FieldWidth; ++x) {
        const int h = halfChord(insideLimit, (cx - x) * (cx - x));
        const int column = x * state.FieldHeight;
        for (int y = 0; y < state.FieldHeight; ++y) {
            if (h >= 0 && y == cy - h) {
                y = cy + h; // the inside run of this column comes later
                continue;
            }
            const double signal = state.StimulusSignal[column + y];
            state.SortedPointIndex[position] = column + y;
            state.SortedStimulusSignal[position] = signal;
            ++position;
        }
    }
    std::fill(sortedDelay, sortedDelay + outside, 0.0);
    std::fill(state.SortedStimulusWeight.begin(), state.SortedStimulusWeight.begin() + outside,
              0.0);

    bool ascending = true;
    double previous = 0;
    for (int j = 0; j < inside; ++j) {
        const int p = order.point[j];
        ascending = ascending && !(delay[p] < previous);
        previous = delay[p];
        placeSorted(state, outside + j, p);
    }
    if (!ascending) {
        sortGenerally(state);
        return;
    }
    state.PropagationDelay.swap(state.DelayScratch);
    state.Radial.scratchPointOrder = true;
    state.Radial.pointOrder = false;
    finishDelayOrder(state, outside);
}

void computeTimeAxis(ModelState& state) {
    state.StimulusOnDuration = state.MaximalDelay * 6;
    state.RecordingDuration = state.StimulusOnDuration * 2;
    state.turn_off_signal_PSTH_response = floorToInt(state.StimulusOnDuration / state.TimeScale);
    const double binCount = std::floor(state.RecordingDuration / state.TimeScale);
    state.PSTHBinCount =
        binCount >= state.PSTHLength ? state.PSTHLength : static_cast<int>(std::max(binCount, 0.0));
}

// Each "on" bin is the sum of the lit weights whose delay has been reached, added in the order
// of the sorted positions; each "off" bin subtracts them again from the turn-off value in the
// same order. Walking the sorted positions once while the bin time grows gives every bin with
// the very additions a bin-by-bin loop over all points makes (dark points add a signed zero,
// which changes no sum), at a cost of O(points + bins).
void computeBins(ModelState& state) {
    std::fill(state.PSTHValues.begin(), state.PSTHValues.end(), 0.0);
    const double* delay = state.PropagationDelay.data();
    const double* signal = state.SortedStimulusSignal.data();
    const double* weight = state.SortedStimulusWeight.data();
    const int end = state.PointCount;

    double onSum = 0;
    int onNext = state.FirstTimedPoint;
    double offValue = 0;
    int offNext = state.FirstTimedPoint;
    bool offStarted = false;
    state.PSTHValueAtTurnOff = 0;
    for (int t = 1; t < state.PSTHBinCount; ++t) {
        const double binTime = t * state.TimeScale;
        if (binTime <= state.StimulusOnDuration) {
            for (; onNext < end && delay[onNext] <= binTime; ++onNext)
                if (signal[onNext] > 0) onSum += weight[onNext];
            state.PSTHValues[t] = onSum;
            state.PSTHValueAtTurnOff = onSum;
        } else {
            if (!offStarted) {
                offValue = state.PSTHValueAtTurnOff;
                offStarted = true;
            }
            const double elapsed = binTime - state.StimulusOnDuration;
            for (; offNext < end && delay[offNext] <= elapsed; ++offNext)
                if (signal[offNext] > 0) offValue -= weight[offNext];
            state.PSTHValues[t] = offValue;
        }
    }
    for (double& bin : state.PSTHValues)
        bin += state.SpontaneousActivity;
}

BinRange averagedBins(const ModelState& state) {
    BinRange range;
    range.first = std::clamp(state.begin_PSTH_circular_stimulus_of_variable_radius_experiment, 0,
                             state.PSTHLength);
    range.end = std::clamp(state.end_PSTH_circular_stimulus_of_variable_radius_experiment, 0,
                           state.PSTHLength);
    return range;
}

double averageOfBins(const ModelState& state, BinRange range) {
    double sum = 0;
    for (int b = range.first; b < range.end; ++b)
        sum += state.PSTHValues[b];
    return sum / range.count();
}

} // namespace velmora
