#include "computations.h"

#include "number_format.h"

#include <cmath>

namespace velmora {

namespace {

struct StimulusGeometry {
    long long centreX, centreY; // stimulus centre in pixels; offsets are floored, y grows upwards
    double cosTheta, sinTheta;
};

StimulusGeometry geometryOf(const ModelState& state) {
    return {state.FieldWidth / 2 + static_cast<long long>(floorToInt(state.StimulusXOffset)),
            state.FieldHeight / 2 - static_cast<long long>(floorToInt(state.StimulusYOffset)),
            std::cos(state.StimulusRotationRadians), std::sin(state.StimulusRotationRadians)};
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
            const double u = g.cosTheta * static_cast<double>(sx) - g.sinTheta * static_cast<double>(sy);
            // Halves go to the even stripe, so a border pixel belongs to the signal stripe.
            const double n = std::nearbyint(u / state.StripeWidth);
            lit = std::fmod(std::fabs(n), 2.0) == 0;
        }
    } else {
        lit = std::sqrt(static_cast<double>(sx * sx + sy * sy)) <= state.RadiusOfStimulus;
    }
    return lit != inverted ? 1.0 : 0.0;
}

} // namespace

double stimulusSignalAt(const ModelState& state, int x, int y) {
    return signalAt(state, geometryOf(state), x, y);
}

void computeStimulus(ModelState& state) {
    state.StripeWidth = 2 * state.RadiusOfStimulus;
    const StimulusGeometry geometry = geometryOf(state);
    for (int x = 0; x < state.FieldWidth; ++x) {
        const int column = x * state.FieldHeight;
        for (int y = 0; y < state.FieldHeight; ++y)
            state.StimulusSignal[column + y] = signalAt(state, geometry, x, y);
    }
}

} // namespace velmora
