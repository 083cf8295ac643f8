#include "TableSource.h"

#include <numeric>

TTableSource GridTable(const TStringGrid &grid, std::vector<int> rows, std::vector<int> columns) {
  rows.insert(rows.begin(), 0);
  const int rowCount = int(rows.size()), columnCount = int(columns.size());
  return {rowCount, columnCount, [&grid, rows = std::move(rows), columns = std::move(columns)](int row, int col) {
            return grid.TextOf(grid.CellId(columns[size_t(col)], rows[size_t(row)]));
          }};
}

std::vector<int> AllGridColumns(const TStringGrid &grid) {
  std::vector<int> columns(size_t(grid.ColCount()));
  std::iota(columns.begin(), columns.end(), 0);
  return columns;
}
