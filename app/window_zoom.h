#pragma once
// The zoom of the window while it runs: the fixed layout, its texts and the picture on the left
// grow or shrink in place, so that every value, result and kept curve stays as it is. The zoom a
// window starts at is the scale factor of the whole program (see applyStoredZoom); a change
// while it runs scales the layout by the new zoom over that one.

#include <QFont>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <vector>

class QTableView;

namespace velmora {

class LayoutZoom {
  public:
    // Remembers the places, column widths and the font of `client`'s layout as they are now, at
    // factor 1.
    explicit LayoutZoom(QWidget* client, QWidget* window);

    // Shows the layout at `factor` times its size (1: as it was remembered).
    void apply(double factor);
    double factor() const { return m_factor; }

  private:
    struct Placed {
        QPointer<QWidget> widget;
        QRect geometry;
        bool naturalSize; // a caption sized to its text: it follows its font
    };
    struct Table {
        QPointer<QTableView> table;
        std::vector<int> columnWidths;
        int rowHeight;
        int headingHeight; // the least height of the heading row, 0 for none
    };

    QWidget* m_client;
    QWidget* m_window;
    QSize m_clientSize;
    QFont m_font;
    std::vector<Placed> m_placed;
    std::vector<Table> m_tables;
    double m_factor = 1;
};

// Where a window of `wanted` size goes on a screen whose free area is `available`, its frame
// adding `frame`: no larger than the free area (the layout scrolls inside), centred, and its top
// left corner, the menu bar with it, never above or left of the free area.
QRect windowPlacement(QSize wanted, QRect available, QSize frame);

} // namespace velmora
