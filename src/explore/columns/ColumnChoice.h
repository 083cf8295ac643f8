#pragma once
// Putting columns out of sight and back, as the title's context menu and the "Columns…" list
// do it. Hiding a column clears the filters of the columns it hides: nothing filters from out
// of sight.
#include "GridFilter.h"
#include "HiddenColumns.h"
#include "TStringGrid.h"

#include <QString>

#include <vector>

// Hides the title of grid column `col`, with every column of that title. The device names
// (column 0) cannot be hidden: nothing happens for them.
void HideColumn(THiddenColumns &hidden, TGridFilter &filter, const TStringGrid &grid, int col);

// One line of the "Columns…" list.
struct TColumnEntry {
  QString Title;
  bool Shown = true;
  bool operator==(const TColumnEntry &) const = default;
};

// The titles of the grid's columns after the device names, each once, left to right.
std::vector<TColumnEntry> ColumnEntries(const THiddenColumns &hidden, const TStringGrid &grid);
// Takes the list back as the user left it: titles not shown are hidden, the others shown.
// Hidden titles that the grid does not have stay hidden.
void ChooseColumns(THiddenColumns &hidden, TGridFilter &filter, const TStringGrid &grid,
                   const std::vector<TColumnEntry> &entries);
