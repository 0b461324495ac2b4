/*
 * Tries the corners in the order given, so callers list their preferred place first, and remembers
 * each box it grants.
 */
#include "plot_labels.h"

#include <algorithm>

namespace velmora {

std::optional<QRect> LabelPlacer::place(QSize size, std::span<const QPoint> corners) {
    for (const QPoint corner : corners) {
        const QRect box(corner, size);
        if (!m_picture.contains(box)) continue;
        // Boxes may touch: columns 0 to 9 and 10 to 19 share no pixel.
        if (std::any_of(m_boxes.begin(), m_boxes.end(),
                        [&](const QRect& taken) { return taken.intersects(box); }))
            continue;
        m_boxes.push_back(box);
        return box;
    }
    return std::nullopt;
}

} // namespace velmora
