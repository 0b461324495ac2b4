/*
 * Turns the stimulus parameters of a model state into radians, a centre pixel and a preview box,
 * with rows counted downwards.
 */
#include "geometry.h"

#include "number_format.h"

namespace velmora {

void deriveRotationRadians(ModelState& state) {
    state.StimulusRotationRadians = degreesToRadians(state.StimulusRotationAngle);
}

FieldPixel stimulusCentre(const ModelState& state) {
    // Widened before the sum so that a huge offset cannot overflow int; a y offset of -0.5 floors
    // to -1, one row down.
    return {state.FieldWidth / 2 + static_cast<long long>(floorToInt(state.StimulusXOffset)),
            state.FieldHeight / 2 - static_cast<long long>(floorToInt(state.StimulusYOffset))};
}

DiscBox stimulusDiscBox(const ModelState& state, double radius) {
    const double x = state.FieldWidth / 2 + state.StimulusXOffset;
    const double y = state.FieldHeight / 2 - state.StimulusYOffset;
    return {floorToInt(x - radius), floorToInt(y - radius), floorToInt(x + radius),
            floorToInt(y + radius)};
}

} // namespace velmora
