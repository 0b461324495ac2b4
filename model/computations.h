#pragma once
// The three computations of the model, free of any window. Each reads and writes ModelState only.

#include "model_state.h"

namespace velmora {

// Receptive field: fills ReceptiveFieldProfile, RadiusOfReceptiveField (a whole number of pixels,
// 0 when the profile never changes its sign twice), MaximalDelay and, for every point,
// PropagationDelay and ReceptiveFieldWeight (both 0 outside the field). Needs Parameter1 and
// Parameter2 different from 0 (the caller checks).
void computeReceptiveFieldRadius(ModelState& state); // steps up to the radius and MaximalDelay
void computeReceptiveFieldPoints(ModelState& state); // the two per-point arrays

// Planar squared distance of point (x, y) from the field centre, an integer.
inline int planarDistanceSquared(int x, int y) {
    const int dx = kFieldWidth / 2 - x;
    const int dy = kFieldHeight / 2 - y;
    return dx * dx + dy * dy;
}

// The largest whole q (at most limit) whose square root is at most radius: the points with a
// squared planar distance up to q lie within radius. -1 when none does.
int largestSquareWithin(double radius, int limit);
// The largest h with dx2 + h * h <= squaredLimit, or -1 when dx2 alone exceeds it.
int halfChord(int squaredLimit, int dx2);

// Stimulus: StripeWidth and StimulusSignal (exactly 0 or 1 per point) from the stimulus
// parameters and StimulusRotationRadians. A grating with StripeWidth 0 has no signal stripe.
void computeStimulus(ModelState& state);

// The stimulus signal of one point, for the stimulus computation and its tests.
double stimulusSignalAt(const ModelState& state, int x, int y);

// PSTH pieces, in the order the PSTH stage runs them.
bool findMinimalLitDelay(ModelState& state); // false: no lit point inside the field
void sortByDelay(ModelState& state);         // delay order and the sorted arrays
void computeTimeAxis(ModelState& state);     // needs TimeScale > 0
void computeBins(ModelState& state);         // running sums, O(points + bins)

// The averaged range of the experiment clipped to the bins that exist: [first, end).
struct BinRange {
    int first = 0;
    int end = 0;
    int count() const { return end - first; }
};
BinRange averagedBins(const ModelState& state);
double averageOfBins(const ModelState& state, BinRange range);

} // namespace velmora
