#pragma once
// Moving and resizing the stimulus with the pointer on the output image (stimulus_pointer.h has
// the geometry). The pointer well inside the stimulus arms a move, on its 10-pixel rim a resize; a
// left-button drag then previews a white disc on a copy of the receptive-field picture, and the
// release hands the new offsets or radius to their track bars and recomputes the stimulus. The drag
// works on the disc that the radius and offsets describe, whatever the stimulus type.

#include "parameter_controls.h"
#include "stimulus_pointer.h"

#include <Qt>

namespace velmora {

// What the drag needs from the window besides the controls.
class StimulusDragHost {
  public:
    virtual ~StimulusDragHost() = default;
    // OutputImage gets a copy of ReceptiveFieldPicture with a white disc, outlined with the
    // output image's pen, inside the rectangle with corners (x1, y1) and (x2, y2), given in
    // either order. The picture itself stays as it is.
    virtual void previewDisc(int x1, int y1, int x2, int y2) = 0;
    virtual void setOutputCursor(Qt::CursorShape shape) = 0;
};

// The cursor shown at a place: the four-way move cursor inside, a resize cursor on the rim by
// the pointer's direction from the centre, the default cursor outside.
Qt::CursorShape zoneCursor(const PointerPlace& place);

// Where a drag stands: the mode the pointer armed and whether a preview has been drawn.
struct DragState {
    bool ResizeStimulusMode = false;
    bool MoveStimulusMode = false;
    bool ResizeInProgress = false;
    bool MoveInProgress = false;
    double PointerDistance = 0; // from the stimulus centre at the last move
};

class StimulusDrag {
  public:
    // The stimulus stage runs through host.runStage; the offsets and the radius reach the model
    // through their track bars in controls.
    StimulusDrag(ModelState& state, ControlHost& host, ParameterControls& controls,
                 StimulusDragHost& drawing);

    // The pointer moved over the output image, or anywhere while a button pressed on it is held.
    // Where the picture does not show the field nothing happens at all.
    void OutputImageMouseMove(int x, int y, bool leftButtonHeld, bool fieldShown);
    // Any button released over the output image (or after a press on it), on any page.
    void OutputImageMouseUp(int x, int y);
    // Drops an armed mode without moving anything (a release where the field is not shown).
    void disarm();

    const DragState& dragState() const { return m_drag; }

  private:
    ModelState& m_state;
    ControlHost& m_host;
    ParameterControls& m_controls;
    StimulusDragHost& m_drawing;
    DragState m_drag;
};

} // namespace velmora
