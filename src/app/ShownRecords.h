#pragma once
// The loader's walk from a cleaned family table to the rows the grid shows: record 0 passed over
// when its first field is blank, each device name cut of its marker, and each field's first
// longest text among the records shown, which the widths are fitted to. The family view, all
// families and the shortlist kept from the last run all read a family this way.
#include "QelCSV.h"

#include <QStringList>

#include <functional>
#include <vector>

// The title of the column that holds what stood before the ">" of each device name.
inline const QString StatusMarkTitle = QStringLiteral("Status mark");
// What the loader's cleaning leaves out, kept to be shown after the other columns: the dropped
// fields in the file's order, then the device names' marks (StatusMarkTitle). Per column its
// title and, record by record of the cleaned table, its ids in the table's pool.
struct TLeftOutColumns {
  QStringList Titles;
  std::vector<std::vector<TTextPool::TId>> Ids;
};

struct TShownRecords {
  int32_t FirstRecord = 0;  // record 0, or 1 when record 0's first field is blank
  int32_t Count = 0;        // the records shown, from FirstRecord on
  // For each field, its first longest text among the records shown (the cut names for field 0);
  // empty when none is shown.
  std::vector<TTextPool::TId> Longest;
};

// Calls `row` for each record shown, in the file's order, with the ids of its fields (the name
// cut), followed by those of the `leftOut` columns when there are. A table without fields has no
// first field to show, so none of its records is shown. The last record is current afterwards,
// as after walking them all. Longest then covers the left-out columns too.
TShownRecords WalkShownRecords(TCommaSeparatedValues &table, const std::function<void(const TTextPool::TId *ids)> &row,
                               const TLeftOutColumns *leftOut = nullptr);

// What stood before the first ">" of a device name, trimmed; empty for a name without ">".
TTextPool::TId FirstCellMarker(TTextPool &pool, TTextPool::TId name);

// The width step's rule: `longest` becomes `candidate` only when that is longer in code units,
// so the first longest text met stays.
inline void KeepFirstLongest(const TTextPool &pool, TTextPool::TId &longest, TTextPool::TId candidate) {
  if (pool.Length(candidate) > pool.Length(longest)) longest = candidate;
}
