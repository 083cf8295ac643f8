/*
 * Builds tables as callbacks that look cells up on demand. `GridTable` captures its grid by
 * reference, so the grid must outlive the table.
 */
#include "TableSource.h"

#include <numeric>

TTableSource GridTable(const TStringGrid &grid, std::vector<int> rows, std::vector<int> columns) {
  rows.insert(rows.begin(), 0);
  const int rowCount = int(rows.size()), columnCount = int(columns.size());
  return {rowCount, columnCount, [&grid, rows = std::move(rows), columns = std::move(columns)](int row, int col) {
            return grid.TextOf(grid.CellId(columns[size_t(col)], rows[size_t(row)]));
          }};
}

TTableSource WithLastColumn(TTableSource table, QString title, std::function<QStringView(int line)> cell) {
  const int last = table.Columns;
  return {table.Rows, last + 1,
          [inner = std::move(table.Cell), title = std::move(title), cell = std::move(cell), last](int row, int col) {
            if (col < last) return inner(row, col);
            // The title's view points into the string this callback holds, so it needs the
            // callback alive.
            return row == 0 ? QStringView(title) : cell(row);
          }};
}

std::vector<int> AllGridColumns(const TStringGrid &grid) {
  std::vector<int> columns(size_t(grid.ColCount()));
  std::iota(columns.begin(), columns.end(), 0);
  return columns;
}
