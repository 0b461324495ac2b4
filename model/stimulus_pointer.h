#pragma once
// Moving and resizing the stimulus with the pointer on the field picture, as geometry alone: where
// the pointer lies (well inside the stimulus a drag moves it, on its 10-pixel rim a drag resizes
// it) and what a release leaves in the parameters. The drag works on the disc that the radius and
// offsets describe, whatever the stimulus type. The desktop window and the web page share it.

#include "model_state.h"
#include "parameter_table.h"

namespace velmora {

// The rim is this wide; a stimulus of a smaller radius is all rim, with no inner zone.
inline constexpr double kStimulusRimWidth = 10;

enum class DragZone { Inner, Rim, Outside };

// Where a pointer at (x, y) on the field picture lies relative to the stimulus as the parameters
// describe it now: dx and dy run from the pointer to the stimulus centre, in whole pixels.
struct PointerPlace {
    long long dx = 0; // wide enough for any offset the model may hold
    long long dy = 0;
    double distance = 0;
    DragZone zone = DragZone::Outside;
};
PointerPlace pointerPlace(const ModelState& state, int x, int y);

// A move released at (x, y): the release point becomes the stimulus centre, as far as the offsets'
// track bars reach (a release beyond the picture stops at the range's end).
void releaseStimulusMove(ModelState& state, int x, int y);

// A resize released at `distance` from the stimulus centre: the radius becomes the whole pixels
// of the distance, as far as its track bar reaches.
void releaseStimulusResize(ModelState& state, double distance);

} // namespace velmora
