#include "stimulus_pointer.h"

#include "geometry.h"
#include "number_format.h"

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

int trackBarPosition(const ParameterInfo& info, double value) {
    // The product is taken as a double before the floor, so 0.3 * 1000 gives 300.
    return std::clamp(floorToInt(value * info.factor), info.minimum, info.maximum);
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

double trackBarOutcome(ParameterId id, double before, double wanted, double unmoved) {
    const ParameterInfo& info = parameterInfo(id);
    const int position = trackBarPosition(info, wanted);
    if (position == trackBarPosition(info, before)) return unmoved;
    return static_cast<double>(position) / info.factor;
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
