#pragma once
// A view line's titles found among a table's columns, before the view is put onto it: each
// title as the table spells it (a title the line writes in another case of "a" to "z" stands
// for the table's), and for each filter input the column it goes to. A title no column has,
// more inputs for a title than it has columns, or an input under a column out of sight raises
// EViewLineError, naming the option.
#include "TStringGrid.h"
#include "ViewLine.h"

#include <vector>

struct TViewInput {
  int Column = 0;
  QString Option;  // as the line writes it: --filter 'Title=input'
};

struct TViewColumns {
  TViewLine Line;  // its titles spelled as the table's
  std::vector<TViewInput> Inputs;
  int SortColumn = -1;  // -1: no sort
};

TViewColumns FindViewColumns(const TViewLine &line, const TStringGrid &grid);

// Raises EViewLineError for the first input that is no filter, with the reason its input's
// tooltip gives. `errorOf` gives a column's reason, empty for a valid filter.
void CheckViewInputs(const TViewColumns &columns, const std::function<QString(int col)> &errorOf);
