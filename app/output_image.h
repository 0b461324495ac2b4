#pragma once
// The picture on the left of the window. It holds a copy of one picture and only paints it;
// pictures, previews and markers are drawn elsewhere and handed over whole.

#include <QImage>
#include <QWidget>

namespace velmora {

class OutputImage : public QWidget {
    Q_OBJECT
  public:
    explicit OutputImage(QWidget* parent = nullptr);

    // Takes a copy, so later drawing into the source never shows here by accident. shown: what
    // the screen shows of it where that differs (a plot drawn readable for a projector).
    void setImage(const QImage& image, const QImage& shown = {});
    const QImage& image() const { return m_image; }
    const QImage& shownImage() const { return m_shown.isNull() ? m_image : m_shown; }
    // Shows the picture at `factor` times its size; pointer positions stay in the picture's
    // pixels.
    void setZoom(double factor);

  signals:
    // The pointer moved over the image (it is tracked with no button held too), or anywhere
    // while a button pressed on the image is held; positions are in the image's pixels.
    void mouseMoved(int x, int y, bool leftButtonHeld);
    // A button was released over the image or after a press on it, wherever the pointer is.
    void mouseReleased(int x, int y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QPoint pixelAt(const QMouseEvent& event) const;

    QImage m_image;
    QImage m_shown;
    double m_zoom = 1;
};

} // namespace velmora
