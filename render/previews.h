#pragma once
// The quick previews the track bars put on the output image. Both draw on a copy; the pictures
// themselves never change here.

#include "model_state.h"

#include <QImage>

namespace velmora {

// A copy of the field picture with the stimulus as a white disc outlined in black: centred
// StimulusXOffset pixels right of and StimulusYOffset pixels above the field's centre, radius
// RadiusOfStimulus, whatever the stimulus type.
QImage stimulusPreview(const ModelState& state, const QImage& field, int penWidth);

// A copy of a picture with a white disc outlined in black inside the rectangle whose corners are
// (x1, y1) and (x2, y2), in either order. The dragged stimulus is drawn with it too.
QImage discPreview(const QImage& picture, int x1, int y1, int x2, int y2, int penWidth);

// A copy of the PSTH picture with two black lines, 2 pixels wide, over the whole height at the
// begin and end bins of the averaged range (bin 0 sits at x = PlotMargin).
QImage binMarkers(const ModelState& state, const QImage& psth);
// The bin markers leave the output image's pen this wide; the discs drawn later are outlined
// with the output image's pen as it stands.
constexpr int kBinMarkerPenWidth = 2;

} // namespace velmora
