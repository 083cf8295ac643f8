#pragma once
// Rows of the grid as text for the clipboard, in the shape spreadsheets paste into cells.
#include "TStringGrid.h"

#include <QString>

#include <vector>

// The title row, then each given row; the row's ColCount cells separated by tabs, every line
// ended by a line feed. A tab or line break inside a cell becomes a blank, so that it cannot
// move the cells after it.
QString RowsAsTabText(const TStringGrid &grid, const std::vector<int> &rows);
// The same with only the given columns, in their order: the columns in sight.
QString RowsAsTabText(const TStringGrid &grid, const std::vector<int> &rows, const std::vector<int> &columns);
