/*
 * Scales a fixed widget layout from measures recorded once. The LayoutZoom constructor notes the
 * places, table sizes and font; apply() works out each new size from those records and not from
 * the current state, so rounding errors do not pile up over repeated zooms. The layout must
 * therefore be complete and unscaled at construction, as widgets added later are not scaled.
 * windowPlacement() stands apart as plain rectangle arithmetic for fitting a window to a screen.
 */
#include "window_zoom.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

int scaled(int length, double factor) {
    // Rounds to the nearest pixel, halves away from zero: 25 at factor 1.5 is 37.5 and becomes 38.
    return static_cast<int>(std::lround(length * factor));
}

QRect scaled(const QRect& rect, double factor) {
    return {scaled(rect.x(), factor), scaled(rect.y(), factor), scaled(rect.width(), factor),
            scaled(rect.height(), factor)};
}

// The widgets the window places itself: those on the client area, on a page or in a group box
// of the layout, unless a layout of their parent places them.
bool placedByTheWindow(const QWidget* widget, const QWidget* client) {
    const QWidget* parent = widget->parentWidget();
    if (!parent || widget->isWindow()) return false;
    // indexOf() gives -1 for a widget that its parent's layout does not hold, which then goes on
    // to the tests below.
    if (parent->layout() && parent->layout()->indexOf(const_cast<QWidget*>(widget)) >= 0)
        return false;
    if (parent == client || qobject_cast<const QGroupBox*>(parent)) return true;
    // A page: the page control's stack holds it, and the page control lies on the client.
    const QWidget* stack = parent->parentWidget();
    const QWidget* pages = stack ? stack->parentWidget() : nullptr;
    return qobject_cast<const QTabWidget*>(pages) && pages->parentWidget() == client;
}

} // namespace

LayoutZoom::LayoutZoom(QWidget* client, QWidget* window)
    : m_client(client), m_window(window), m_clientSize(client->size()), m_font(window->font()) {
    for (QWidget* widget : client->findChildren<QWidget*>()) {
        if (auto* table = qobject_cast<QTableView*>(widget)) {
            Table entry{table,
                        {},
                        table->verticalHeader()->defaultSectionSize(),
                        table->horizontalHeader()->minimumHeight()};
            for (int column = 0; column < table->horizontalHeader()->count(); ++column)
                entry.columnWidths.push_back(table->columnWidth(column));
            m_tables.push_back(std::move(entry));
        }
        // Tables are recorded before this test, so one that a layout places still has its rows and
        // columns scaled.
        if (!placedByTheWindow(widget, client)) continue;
        const auto* label = qobject_cast<QLabel*>(widget);
        m_placed.push_back({widget, widget->geometry(), label && !label->wordWrap()});
    }
}

void LayoutZoom::apply(double factor) {
    m_factor = factor;
    QFont font = m_font;
    // pointSizeF() is -1 for a font sized in pixels, which is then scaled by its pixel size and
    // kept at 1 or more.
    if (m_font.pointSizeF() > 0)
        font.setPointSizeF(m_font.pointSizeF() * factor);
    else
        font.setPixelSize(std::max(1, scaled(m_font.pixelSize(), factor)));
    // The menus and the guide are windows of their own: they take the window's font too.
    for (QWidget* child : m_window->findChildren<QWidget*>())
        if (child->isWindow()) child->setAttribute(Qt::WA_WindowPropagation);
    // Must come before the captions are placed below, because adjustSize() measures their text in
    // the font then in force.
    m_window->setFont(font);

    m_client->setFixedSize(m_clientSize * factor);
    for (const Placed& placed : m_placed) {
        if (!placed.widget) continue;
        if (placed.naturalSize) {
            placed.widget->move(scaled(placed.geometry, factor).topLeft());
            placed.widget->adjustSize();
        } else {
            placed.widget->setGeometry(scaled(placed.geometry, factor));
        }
    }
    for (const Table& entry : m_tables) {
        if (!entry.table) continue;
        entry.table->verticalHeader()->setDefaultSectionSize(scaled(entry.rowHeight, factor));
        if (entry.headingHeight > 0)
            entry.table->horizontalHeader()->setMinimumHeight(scaled(entry.headingHeight, factor));
        for (std::size_t column = 0; column < entry.columnWidths.size(); ++column)
            entry.table->setColumnWidth(static_cast<int>(column),
                                        scaled(entry.columnWidths[column], factor));
    }
}

QRect windowPlacement(QSize wanted, QRect available, QSize frame) {
    // In a free area of 1000 x 800 with a frame of 10 x 40 the room is 990 x 760, so a wanted 1200
    // x 700 becomes 990 x 700.
    const QSize room = (available.size() - frame).expandedTo(QSize(1, 1));
    const QSize size = wanted.boundedTo(room);
    const QSize outer = size + frame;
    QPoint corner = available.topLeft() + QPoint((available.width() - outer.width()) / 2,
                                                 (available.height() - outer.height()) / 2);
    corner.setX(std::max(corner.x(), available.left()));
    corner.setY(std::max(corner.y(), available.top()));
    // The corner is the frame's but the size leaves the frame out, as move() and resize() take
    // them.
    return {corner, size};
}

} // namespace velmora
