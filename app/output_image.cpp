#include "output_image.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace velmora {

OutputImage::OutputImage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OutputImage"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void OutputImage::setImage(const QImage& image, const QImage& shown) {
    m_image = image.copy();
    m_shown = shown;
    update();
}

void OutputImage::setZoom(double factor) {
    m_zoom = factor;
    update();
}

void OutputImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    // Zoomed, each pixel of the picture becomes a block of the screen: no smoothing blurs it.
    if (m_zoom != 1) painter.scale(m_zoom, m_zoom);
    painter.drawImage(0, 0, shownImage());
}

// Whole pixels of the image, also left of or above it, where the position is negative.
QPoint OutputImage::pixelAt(const QMouseEvent& event) const {
    const QPointF at = event.position() / m_zoom;
    return {static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y()))};
}

void OutputImage::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = pixelAt(*event);
    emit mouseMoved(at.x(), at.y(), event->buttons().testFlag(Qt::LeftButton));
}

void OutputImage::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = pixelAt(*event);
    emit mouseReleased(at.x(), at.y());
}

} // namespace velmora
