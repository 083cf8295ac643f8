#pragma once
// The column sort done literally, for comparison with the real one (tests and benchmarks):
// both cells read, trimmed and converted on every comparison, whole rows exchanged through a
// row buffer, passes until one makes no swap.
#include "ColumnSort.h"
#include "DecimalConversion.h"
#include "RangeCheck.h"
#include "TStringGrid.h"
#include "TextRules.h"

#include <QStringList>

inline bool LiteralComesAfter(const TStringGrid &grid, int column, bool numeric, int row, int next) {
  if (numeric) {
    const auto value = [&](int r) {
      long double v = 0;
      if (!TextToExtended(Trim(grid.Cells(column, r)), v)) v = 0;
      return static_cast<double>(v);
    };
    const double a = value(row), b = value(next);
    return static_cast<long double>(a) - 0.001L > static_cast<long double>(b);
  }
  const QString a = UpperCase(Trim(grid.Cells(column, row)));
  const QString b = UpperCase(Trim(grid.Cells(column, next)));
  for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
    if (a[i].unicode() != b[i].unicode()) return a[i].unicode() > b[i].unicode();
  return a.size() > b.size();
}

inline void LiteralSwapRows(TStringGrid &grid, QStringList &buffer, uint16_t a, uint16_t b) {
  buffer = grid.Rows(a);
  grid.SetRows(a, grid.Rows(b));
  grid.SetRows(b, buffer);
}

inline void LiteralSortByColumn(TStringGrid &grid, uint8_t column) {
  const QString title = UpperCase(Trim(grid.Cells(column, 0)));
  bool numeric = false;
  for (QStringView entry : NumericColumns) {
    if (UpperCase(Trim(entry.toString())) == title) {
      numeric = true;
      break;
    }
  }
  QStringList buffer;
  bool swapped;
  do {
    swapped = false;
    const uint16_t last = CheckedNarrow<uint16_t>(grid.RowCount() - 2);
    for (int r = 1; r <= last; ++r) {
      const uint16_t next = CheckedNarrow<uint16_t>(r + 1);
      if (LiteralComesAfter(grid, column, numeric, r, next)) {
        LiteralSwapRows(grid, buffer, uint16_t(r), next);
        swapped = true;
      }
    }
  } while (swapped);
}
