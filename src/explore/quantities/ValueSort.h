#pragma once
// Sorting the rows by what their cells state rather than by their text: ascending by the
// smallest quantity a cell states, descending by the largest, range ends included and every
// value in its unit without prefix ("31 kHz-8 MHz" is 31e3 ascending and 8e6 descending). Rows
// whose cell states no quantity go last; rows of equal value keep their order. Unlike the title
// click it has no row limits and no range errors, in any view.
#include "TStringGrid.h"

#include <vector>

enum class TValueOrder { Ascending, Descending };

// Rows 1 .. RowCount - 1 in that order: new row 1 + k is old row result[k]. A column outside
// the grid gives the rows as they are.
std::vector<int> RowsByValue(const TStringGrid &grid, int column, TValueOrder order);

// Moves the rows into that order.
void SortRowsByValue(TStringGrid &grid, int column, TValueOrder order);
