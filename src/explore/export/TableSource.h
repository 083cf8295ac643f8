#pragma once
// A table to copy or write out, read cell by cell where it lies, so that writing a large view
// copies no text: `Rows` lines of `Columns` cells, line 0 being the titles.
#include "TStringGrid.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <vector>

struct TTableSource {
  int Rows = 0;
  int Columns = 0;
  // The text stays valid while the table it comes from is unchanged.
  std::function<QStringView(int row, int col)> Cell;
};

// The grid's title row, then the given data rows, each with the given columns, in the order
// given.
TTableSource GridTable(const TStringGrid &grid, std::vector<int> rows, std::vector<int> columns);

// `table` with one column more at its right: `title` on line 0, then `cell(line)` on each line after.
TTableSource WithLastColumn(TTableSource table, QString title, std::function<QStringView(int line)> cell);

// Every column of the grid, left to right.
std::vector<int> AllGridColumns(const TStringGrid &grid);
