#include "stimulus_drag.h"

#include "number_format.h"

#include <cmath>
#include <numbers>

namespace velmora {

namespace {

void setMode(DragState& state, bool move) {
    state.MoveStimulusMode = move;
    state.ResizeStimulusMode = !move;
}

// Moves a track bar to a value (floored and limited to its range); its change handling runs
// exactly when the position changes.
void moveTrackBar(ParameterControls& controls, ParameterId id, double value) {
    controls.control(id).setPositionForValue(value);
}

} // namespace

Qt::CursorShape zoneCursor(const PointerPlace& place) {
    switch (place.zone) {
    case DragZone::Inner:
        return Qt::SizeAllCursor;
    case DragZone::Outside:
        return Qt::ArrowCursor;
    case DragZone::Rim:
        break;
    }
    // The direction as an angle above 0 and at most 180 degrees: near 0 and near 180 the
    // pointer is above or below the centre, at 90 beside it; straight above or below is 180.
    const double angle =
        place.dx == 0 ? 180.0
                      : std::atan(static_cast<double>(place.dy) / static_cast<double>(place.dx)) *
                                180 / std::numbers::pi +
                            90;
    if (angle < 30) return Qt::SizeVerCursor;
    if (angle < 60) return Qt::SizeBDiagCursor; // upper right or lower left
    if (angle < 120) return Qt::SizeHorCursor;
    if (angle < 150) return Qt::SizeFDiagCursor; // upper left or lower right
    return Qt::SizeVerCursor;
}

StimulusDrag::StimulusDrag(ModelState& state, ControlHost& host, ParameterControls& controls,
                           StimulusDragHost& drawing)
    : m_state(state), m_host(host), m_controls(controls), m_drawing(drawing) {}

void StimulusDrag::OutputImageMouseMove(int x, int y, bool leftButtonHeld, bool fieldShown) {
    if (!fieldShown) return;
    const ModelState& s = m_state;
    DragState& drag = m_drag;
    const PointerPlace place = pointerPlace(s, x, y);
    drag.PointerDistance = place.distance;

    // The zone arms its mode before any drawing, so a held button that enters the stimulus
    // draws at once. A preview already drawn locks the mode for the rest of the drag; outside
    // the stimulus the armed mode stays as it was.
    m_drawing.setOutputCursor(zoneCursor(place));
    if (place.zone == DragZone::Inner && !drag.ResizeInProgress) setMode(drag, true);
    if (place.zone == DragZone::Rim && !drag.MoveInProgress) setMode(drag, false);

    if (!leftButtonHeld) return;
    const int hw = s.FieldWidth / 2;
    const int hh = s.FieldHeight / 2;
    if (drag.MoveStimulusMode) {
        // A disc of the stimulus's size centred on the pointer.
        const int r = floorToInt(s.RadiusOfStimulus);
        m_drawing.previewDisc(x - r, y - r, x + r, y + r);
        drag.MoveInProgress = true;
    } else if (drag.ResizeStimulusMode) {
        // The disc around the stimulus centre whose edge passes through the pointer.
        const double ox = s.StimulusXOffset;
        const double oy = s.StimulusYOffset;
        const double d = drag.PointerDistance;
        m_drawing.previewDisc(hw + floorToInt(ox - d), hh - floorToInt(oy - d),
                              hw + floorToInt(ox + d), hh - floorToInt(oy + d));
        drag.ResizeInProgress = true;
    }
}

void StimulusDrag::OutputImageMouseUp(int x, int y) {
    ModelState& s = m_state;
    m_drawing.setOutputCursor(Qt::ArrowCursor);
    if (m_drag.MoveStimulusMode) {
        // The release point becomes the stimulus centre. A track bar that moves brings its
        // offset to its own position (a release beyond the image stops at the range's end); one
        // that stands still leaves the offset from the release point.
        s.StimulusXOffset = x - s.FieldWidth / 2;
        s.StimulusYOffset = s.FieldHeight / 2 - y;
        moveTrackBar(m_controls, ParameterId::StimulusXOffset, s.StimulusXOffset);
        moveTrackBar(m_controls, ParameterId::StimulusYOffset, s.StimulusYOffset);
    } else if (m_drag.ResizeStimulusMode) {
        // The radius changes only through its track bar, so it never leaves the range.
        moveTrackBar(m_controls, ParameterId::RadiusOfStimulus, std::floor(m_drag.PointerDistance));
    }
    // The stage runs on every release, armed or not, before the flags are cleared.
    m_host.runStage(StageId::Stimulus);
    disarm();
}

void StimulusDrag::disarm() {
    m_drag.MoveStimulusMode = false;
    m_drag.ResizeStimulusMode = false;
    m_drag.MoveInProgress = false;
    m_drag.ResizeInProgress = false;
}

} // namespace velmora
