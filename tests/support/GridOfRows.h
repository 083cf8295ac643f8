#pragma once
// A plain grid model holding the given rows (row 0 the titles), its text widths counted in
// characters.
#include "FixedPitchMeasurer.h"
#include "TStringGrid.h"

#include <QStringList>

#include <vector>

inline TStringGrid GridOfRows(const std::vector<QStringList> &rows) {
  TStringGrid grid(int(rows[0].size()), int(rows.size()), FixedPitchMeasurer());
  for (size_t r = 0; r < rows.size(); ++r) grid.SetRows(int(r), rows[r]);
  return grid;
}
