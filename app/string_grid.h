#pragma once
// A table of text cells addressed as (column, row) with row 0 holding the headings and column 0
// the row labels, both fixed. Row 0 is the table's own header, so it stays in view while the
// data rows scroll; column 0 is drawn in the header colour and cannot be selected.

#include <QTableWidget>

namespace velmora {

class StringGrid : public QTableWidget {
    Q_OBJECT
  public:
    explicit StringGrid(QWidget* parent = nullptr);

    // rows counts the heading row too.
    void setGridSize(int columns, int rows);
    int gridRowCount() const { return rowCount() + 1; }

    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString& text);
    // Both cells of every data row empty; the headings stay.
    void clearDataRows();
};

} // namespace velmora
