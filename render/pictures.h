#pragma once
// The four 500 x 500 pictures of the field and the drawing passes of the receptive-field and
// stimulus stages. Pictures are 24-bit QImage::Format_RGB888 (bytes R, G, B in memory), created
// once; no pass allocates one. Per-point arrays are indexed x * FieldHeight + y.

#include "field_pixels.h"
#include "model_state.h"
#include "stage_host.h"

#include <QImage>

namespace velmora {

struct Pictures {
    Pictures(); // all four FieldWidth x FieldHeight, RGB888, white

    QImage ReceptiveFieldPicture;
    QImage StimulusPicture;
    QImage PSTHPicture;
    QImage ExperimentPicture;

    QImage& picture(ModelPicture which);
    const QImage& picture(ModelPicture which) const;
};

// The pixel access mode: linux_graphics_engine 2 writes every pixel through one QImage call, any
// other value writes the rows' memory directly. Both give the same picture.
inline bool usesCanvasAccess(const ModelState& state) {
    return state.linux_graphics_engine == 2;
}

// Every pixel of `field` from ReceptiveFieldWeight and RadiusOfReceptiveField.
void drawReceptiveFieldPicture(const ModelState& state, QImage& field);

// `stimulus` becomes a copy of `field` with every pixel whose StimulusSignal is above 0
// brightened.
void drawStimulusPicture(const ModelState& state, const QImage& field, QImage& stimulus);

// The whole picture white.
void resetPsthPicture(QImage& picture);

} // namespace velmora
