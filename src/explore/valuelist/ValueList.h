#pragma once
// The values of one column to pick from: one entry per distinct value among the rows that pass
// every other filter, with how many of those rows hold it. Values are told apart as the filter's
// "=" compares them, so that "=" and an entry's operand keeps exactly that entry's rows:
// - in a text column, and for the cells of a numeric column that are no number, by their key in
//   the text order (trimmed, "a" to "z" without regard to case), shown as first met;
// - in a numeric column, cells that are numbers by the value the sort gives them, shown as that
//   number in its shortest form, listed before the others.
// A column of lists or of counted items lists its items or item names instead, and a column of
// quantities gives their span (ColumnStatements.h).
// The list holds its own texts, so it outlives the grid it was made from.
#include "ColumnStatements.h"
#include "GridFilter.h"
#include "TStringGrid.h"

#include <QString>
#include <QStringList>

#include <vector>

// How an entry of empty cells is listed.
inline const QString kEmptyEntry = QStringLiteral("(empty)");

struct TValueEntry {
  QString Value;        // the number in its shortest form, or the trimmed text, item or name as first met
  bool Number = false;  // a number of a numeric column
  QStringList Merged;   // the different texts that meet in it, when there is more than one
  qsizetype Count = 0;  // rows that hold it (an item, or at least one of a name)
  bool Kept = false;    // whether the column's input keeps all its rows

  // As listed: "(empty)" for the empty cells.
  const QString &Shown() const { return Value.isEmpty() && !Number ? kEmptyEntry : Value; }
};

class TValueList {
public:
  // The list of column `col` of the grid, under the filter's other inputs.
  TValueList(const TStringGrid &grid, TGridFilter &filter, int col);

  const QString &Title() const { return FTitle; }
  bool Numeric() const { return FNumeric; }
  TValueListKind Kind() const { return FKind; }
  const std::vector<TValueEntry> &Entries() const { return FEntries; }
  // "from 6 to 100": the smallest and the largest number, in a numeric column that holds any;
  // "from 1.8 V to 5.5 V" in a column of quantities.
  const QString &RangeText() const { return FRangeText; }
  // What "=" keeps exactly the entry's rows with: the number, or the text or item, quoted where
  // it has to be and always in a numeric column.
  QString Operand(const TValueEntry &entry) const;
  // The input's alternative for the entry: "=" and its operand, or "name>=1" for an item name.
  QString Alternative(const TValueEntry &entry) const;

private:
  QString FTitle;
  bool FNumeric = false;
  TValueListKind FKind = TValueListKind::Cells;
  std::vector<TValueEntry> FEntries;
  QString FRangeText;
};
