#include "stimulus_pointer.h"

#include "control_rules.h"
#include "geometry.h"

#include <cmath>

namespace velmora {

namespace {

// The value a parameter's track bar leaves in the model when the release moves it for `wanted`
// while the model holds `before` (the bar stands at that value's position).
double trackBarOutcome(ParameterId id, double before, double wanted, double unmoved) {
    const ParameterInfo& info = parameterInfo(id);
    const TrackBarRange range = initialTrackBarRange(info);
    return valueAfterTrackBarMove(info, trackBarPosition(info, before, range), wanted, range,
                                  unmoved);
}

} // namespace

PointerPlace pointerPlace(const ModelState& state, int x, int y) {
    const FieldPixel centre = stimulusCentre(state);
    PointerPlace place;
    place.dx = centre.x - x;
    place.dy = centre.y - y;
    // The squares are summed before the root, as doubles: exact for any pointer within 2^26
    // pixels of the centre, and no overflow for the absurd offsets beyond.
    const double across = static_cast<double>(place.dx), down = static_cast<double>(place.dy);
    place.distance = std::sqrt(across * across + down * down);
    const double radius = state.RadiusOfStimulus;
    if (place.distance <= radius - kStimulusRimWidth)
        place.zone = DragZone::Inner;
    else if (place.distance <= radius)
        place.zone = DragZone::Rim;
    else
        place.zone = DragZone::Outside;
    return place;
}

void releaseStimulusMove(ModelState& state, int x, int y) {
    const double wantedX = x - state.FieldWidth / 2;
    const double wantedY = state.FieldHeight / 2 - y;
    state.StimulusXOffset =
        trackBarOutcome(ParameterId::StimulusXOffset, state.StimulusXOffset, wantedX, wantedX);
    state.StimulusYOffset =
        trackBarOutcome(ParameterId::StimulusYOffset, state.StimulusYOffset, wantedY, wantedY);
}

void releaseStimulusResize(ModelState& state, double distance) {
    state.RadiusOfStimulus = trackBarOutcome(ParameterId::RadiusOfStimulus, state.RadiusOfStimulus,
                                             std::floor(distance), state.RadiusOfStimulus);
}

} // namespace velmora
