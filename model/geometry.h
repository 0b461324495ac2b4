#pragma once
// Where the stimulus sits on the field and how its angle is measured: the derived values that the
// stimulus computation, the previews, the pointer drag and the controls all read. Field pixels
// count x to the right and y downwards from the top left corner; the field's centre is
// (FieldWidth div 2, FieldHeight div 2), and the stimulus offsets count to the right and upwards
// from it.

#include "model_state.h"

#include <numbers>

namespace velmora {

constexpr double degreesToRadians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

// StimulusRotationRadians from StimulusRotationAngle (degrees). Whoever changes the angle calls
// this at once: the stimulus computation reads only the radians.
void deriveRotationRadians(ModelState& state);

// A pixel of the field, wide enough for a centre moved by any offset the model may hold.
struct FieldPixel {
    long long x = 0;
    long long y = 0;
};

// The pixel the stimulus is centred on: the offsets are rounded down to whole pixels first, so
// an offset of -0.5 moves the stimulus one column left and 0.5 does not move it.
FieldPixel stimulusCentre(const ModelState& state);

// The corners of the box a disc of the given radius around the stimulus is drawn in:
// (floor(hw + x - radius), floor(hh - y - radius)) and (floor(hw + x + radius),
// floor(hh - y + radius)) with x and y the offsets as they are. The quick previews follow the
// exact offsets, not the whole-pixel centre, so that a preview moves with a typed fraction.
struct DiscBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
DiscBox stimulusDiscBox(const ModelState& state, double radius);

} // namespace velmora
