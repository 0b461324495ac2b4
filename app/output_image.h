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

    // Takes a copy, so later drawing into the source never shows here by accident.
    void setImage(const QImage& image);
    const QImage& image() const { return m_image; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage m_image;
};

} // namespace velmora
