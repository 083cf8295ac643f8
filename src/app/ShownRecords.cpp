#include "ShownRecords.h"

#include "TextRules.h"

namespace {

// Record 0 is passed over when its first field is blank (the only blank one the cleaning leaves).
int32_t FirstShownRecord(const TCommaSeparatedValues &table) {
  return table.RecordCount() > 0 && table.FieldCount() > 0 && IsBlank(table.Pool()->Text(table.ValueId(0, 0))) ? 1 : 0;
}

// A device name as the grid shows it: a marker before the first ">" is cut off with the ">", and
// the rest trimmed; the same id for a name without ">".
TTextPool::TId CutFirstCellMarker(TTextPool &pool, TTextPool::TId name) {
  const QStringView text = pool.Text(name);
  const qsizetype marker = text.indexOf(u'>');
  return marker < 0 ? name : pool.Intern(TrimView(text.mid(marker + 1)));
}

}  // namespace

TTextPool::TId FirstCellMarker(TTextPool &pool, TTextPool::TId name) {
  const QStringView text = pool.Text(name);
  const qsizetype marker = text.indexOf(u'>');
  return marker < 0 ? TTextPool::EmptyId : pool.Intern(TrimView(text.first(marker)));
}

TShownRecords WalkShownRecords(TCommaSeparatedValues &table, const std::function<void(const TTextPool::TId *ids)> &row,
                               const TLeftOutColumns *leftOut) {
  TShownRecords shown;
  const int32_t records = table.RecordCount(), fields = table.FieldCount();
  if (records == 0) return shown;
  table.GoToRecord(records - 1);
  if (fields == 0) return shown;

  TTextPool &pool = *table.Pool();
  shown.FirstRecord = FirstShownRecord(table);
  shown.Count = records - shown.FirstRecord;
  const size_t extra = leftOut ? leftOut->Ids.size() : 0;
  shown.Longest.assign(size_t(fields) + extra, TTextPool::EmptyId);
  // The table knows where each field's longest value stands; the cut names are measured here.
  for (int32_t f = 1; f < fields; ++f) {
    const int32_t record = table.FirstLongestRecord(f, shown.FirstRecord);
    if (record >= 0) shown.Longest[size_t(f)] = table.ValueId(f, record);
  }
  std::vector<const TTextPool::TId *> columns(static_cast<size_t>(fields));
  for (int32_t f = 0; f < fields; ++f) columns[size_t(f)] = table.FieldValueIds(f).data();
  std::vector<TTextPool::TId> ids(size_t(fields) + extra);
  for (int32_t j = shown.FirstRecord; j < records; ++j) {
    for (int32_t f = 0; f < fields; ++f) ids[size_t(f)] = columns[size_t(f)][j];
    ids[0] = CutFirstCellMarker(pool, ids[0]);
    KeepFirstLongest(pool, shown.Longest[0], ids[0]);
    for (size_t e = 0; e < extra; ++e) {
      TTextPool::TId &id = ids[size_t(fields) + e];
      id = leftOut->Ids[e][size_t(j)];
      KeepFirstLongest(pool, shown.Longest[size_t(fields) + e], id);
    }
    row(ids.data());
  }
  return shown;
}
