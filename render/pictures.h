#pragma once
// The four 500 x 500 pictures of the field and the drawing passes of the receptive-field and
// stimulus stages. Pictures are 24-bit QImage::Format_RGB888 (bytes R, G, B in memory), created
// once; no pass allocates one. Per-point arrays are indexed x * FieldHeight + y.

#include "field_pixels.h"
#include "model_state.h"
#include "parameter_set.h"
#include "stage_host.h"

#include <QImage>

#include <span>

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

// How the passes reach the pixels: linux_graphics_engine 2 writes every pixel through one QImage
// call, any other value writes the rows' memory directly. Both give the same picture.
enum class PixelAccess { Direct, Canvas };
PixelAccess pixelAccess(int linuxGraphicsEngine);
PixelAccess pixelAccess(const ModelState& state);
PixelAccess pixelAccess(const ParameterValues& values);

// Every pixel of `field` from the field's weights and radius.
void drawReceptiveFieldPicture(const FieldWeights& weights, QImage& field,
                               PixelAccess access = PixelAccess::Direct);

// `stimulus` becomes a copy of `field` with every pixel whose stimulus signal is above 0
// brightened. signal: PointCount values, in the order of the field's weights.
void drawStimulusPicture(std::span<const double> signal, const QImage& field, QImage& stimulus,
                         PixelAccess access = PixelAccess::Direct);

// The whole picture white.
void resetPsthPicture(QImage& picture);

} // namespace velmora
