#include "string_grid.h"

#include <QHeaderView>

namespace velmora {

StringGrid::StringGrid(QWidget* parent) : QTableWidget(parent) {
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(24);
    horizontalHeader()->setDefaultSectionSize(64);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The arrow keys move between cells; Tab moves on to the next control, so that a keyboard
    // user is never caught in a table of a thousand rows.
    setTabKeyNavigation(false);
}

void StringGrid::setGridSize(int columns, int rows) {
    setColumnCount(columns);
    setRowCount(rows - 1);
    for (int column = 0; column < columns; ++column)
        if (!horizontalHeaderItem(column)) setHorizontalHeaderItem(column, new QTableWidgetItem);
    // The fixed column shows in the header colour on every row, empty or not.
    for (int row = 1; row < rows; ++row)
        setCell(0, row, cell(0, row));
}

QString StringGrid::cell(int column, int row) const {
    if (row == 0) {
        const QTableWidgetItem* header = horizontalHeaderItem(column);
        return header ? header->text() : QString();
    }
    const QTableWidgetItem* entry = item(row - 1, column);
    return entry ? entry->text() : QString();
}

void StringGrid::setCell(int column, int row, const QString& text) {
    if (row == 0) {
        horizontalHeaderItem(column)->setText(text);
        return;
    }
    QTableWidgetItem* entry = item(row - 1, column);
    if (!entry) {
        entry = new QTableWidgetItem;
        if (column == 0) {
            entry->setFlags(Qt::ItemIsEnabled);
            entry->setBackground(palette().button());
        }
        setItem(row - 1, column, entry);
    }
    entry->setText(text);
}

void StringGrid::clearDataRows() {
    for (int row = 0; row < rowCount(); ++row)
        for (int column = 0; column < columnCount(); ++column)
            if (QTableWidgetItem* entry = item(row, column)) entry->setText(QString());
}

} // namespace velmora
