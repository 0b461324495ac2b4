#include "output_image.h"

#include <QPainter>

namespace velmora {

OutputImage::OutputImage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OutputImage"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void OutputImage::setImage(const QImage& image) {
    m_image = image.copy();
    update();
}

void OutputImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.drawImage(0, 0, m_image);
}

} // namespace velmora
