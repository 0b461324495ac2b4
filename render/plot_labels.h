#pragma once
// The texts of a readable plot, placed one after another: each takes the first of its candidate
// places that lies inside the picture and covers no text placed before it.

#include <QRect>

#include <optional>
#include <span>
#include <vector>

namespace velmora {

class LabelPlacer {
  public:
    explicit LabelPlacer(QRect picture) : m_picture(picture) {}

    // A box that no text may cover (a legend).
    void reserve(QRect box) { m_boxes.push_back(box); }

    // The box of `size` at the first free candidate corner; nothing where none is free, and the
    // text is left out rather than drawn over another.
    std::optional<QRect> place(QSize size, std::span<const QPoint> corners);

    const std::vector<QRect>& boxes() const { return m_boxes; }

  private:
    QRect m_picture;
    std::vector<QRect> m_boxes;
};

} // namespace velmora
