#include "previews.h"

#include "geometry.h"

#include <QPainter>

#include <algorithm>

namespace velmora {

QImage stimulusPreview(const ModelState& state, const QImage& field, int penWidth) {
    const DiscBox box = stimulusDiscBox(state, state.RadiusOfStimulus);
    return discPreview(field, box.left, box.top, box.right, box.bottom, penWidth);
}

QImage discPreview(const QImage& picture, int x1, int y1, int x2, int y2, int penWidth) {
    QImage copy = picture.copy();
    const int left = std::min(x1, x2);
    const int right = std::max(x1, x2);
    const int top = std::min(y1, y2);
    const int bottom = std::max(y1, y2);
    if (right == left || bottom == top) return copy; // nothing lies inside an empty rectangle
    QPainter painter(&copy);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, penWidth));
    painter.setBrush(Qt::white);
    // The disc fills its bounding box without the right column and the bottom row; an aliased
    // one-pixel outline of a w x h rectangle covers w + 1 columns, hence the minus one.
    painter.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
    return copy;
}

QImage binMarkers(const ModelState& state, const QImage& psth) {
    QImage copy = psth.copy();
    QPainter painter(&copy);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, kBinMarkerPenWidth));
    for (const int bin : {state.begin_PSTH_circular_stimulus_of_variable_radius_experiment,
                          state.end_PSTH_circular_stimulus_of_variable_radius_experiment}) {
        const int x = kPlotMargin + bin;
        painter.drawLine(x, 0, x, state.FieldHeight);
    }
    return copy;
}

} // namespace velmora
