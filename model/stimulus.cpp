#include "computations.h"

#include "geometry.h"
#include "number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace velmora {

namespace {

struct StimulusGeometry {
    long long centreX, centreY; // stimulus centre in pixels; offsets are floored, y grows upwards
    double cosTheta, sinTheta;
};

StimulusGeometry geometryOf(const ModelState& state) {
    const FieldPixel centre = stimulusCentre(state);
    return {centre.x, centre.y, std::cos(state.StimulusRotationRadians),
            std::sin(state.StimulusRotationRadians)};
}

double signalAt(const ModelState& state, const StimulusGeometry& g, int x, int y) {
    const bool inverted = state.InvertedStimulus != 0;
    const long long sx = g.centreX - x;
    const long long sy = g.centreY - y;
    bool lit;
    if (state.StimulusType == 2) {
        if (state.StripeWidth == 0) {
            lit = false; // a grating without width has no signal stripe
        } else {
            const double u =
                g.cosTheta * static_cast<double>(sx) - g.sinTheta * static_cast<double>(sy);
            // Halves go to the even stripe, so a border pixel belongs to the signal stripe.
            const double n = std::nearbyint(u / state.StripeWidth);
            lit = std::fmod(std::fabs(n), 2.0) == 0;
        }
    } else {
        // Summed as doubles: exact for any centre within 2^26 pixels, and no overflow beyond.
        const double across = static_cast<double>(sx), down = static_cast<double>(sy);
        lit = std::sqrt(across * across + down * down) <= state.RadiusOfStimulus;
    }
    return lit != inverted ? 1.0 : 0.0;
}

} // namespace

double stimulusSignalAt(const ModelState& state, int x, int y) {
    return signalAt(state, geometryOf(state), x, y);
}

// A disc near the field lights one run of rows in each column: fill the runs instead of testing
// every point. Far-away or huge discs take the point-by-point path.
bool fillDisc(ModelState& state, const StimulusGeometry& g) {
    constexpr long long kNear = 4096;
    if (state.StimulusType == 2 || std::llabs(g.centreX) > kNear || std::llabs(g.centreY) > kNear ||
        !(state.RadiusOfStimulus < kNear))
        return false;
    const int limit = largestSquareWithin(state.RadiusOfStimulus, std::numeric_limits<int>::max());
    const double lit = state.InvertedStimulus != 0 ? 0.0 : 1.0;
    const double dark = 1.0 - lit;
    for (int x = 0; x < state.FieldWidth; ++x) {
        double* column = &state.StimulusSignal[static_cast<std::size_t>(x) * state.FieldHeight];
        const long long dx = g.centreX - x;
        const int h = dx * dx > limit ? -1 : halfChord(limit, static_cast<int>(dx * dx));
        const long long first =
            h < 0 ? 0 : std::clamp<long long>(g.centreY - h, 0, state.FieldHeight);
        const long long end =
            h < 0 ? 0 : std::clamp<long long>(g.centreY + h + 1, first, state.FieldHeight);
        std::fill(column, column + first, dark);
        std::fill(column + first, column + end, lit);
        std::fill(column + end, column + state.FieldHeight, dark);
    }
    return true;
}

void computeStimulus(ModelState& state) {
    state.StripeWidth = 2 * state.RadiusOfStimulus;
    const StimulusGeometry geometry = geometryOf(state);
    if (fillDisc(state, geometry)) return;
    for (int x = 0; x < state.FieldWidth; ++x) {
        const int column = x * state.FieldHeight;
        for (int y = 0; y < state.FieldHeight; ++y)
            state.StimulusSignal[column + y] = signalAt(state, geometry, x, y);
    }
}

} // namespace velmora
