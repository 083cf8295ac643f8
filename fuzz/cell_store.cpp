// The cell store under any sequence of operations: the family table and the grid that share a
// text pool (loading any bytes, by the table alone or by the program's loader, which fills the
// grid by ids), reading and writing single cells and whole rows, deleting records and fields,
// permuting rows, resizing, changing the grid's pool, filling the grid from the table by texts
// or by ids, and texts many and long enough to grow the pool's index and blocks. A plain model holding one QString per
// cell follows along; every read of the table or the grid agrees with it, and so do the column widths the loader fits.
#include "CsvReference.h"
#include "FuzzSupport.h"
#include "TextRules.h"
#include "main.h"

#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <numeric>

namespace {

// Blanks, the loader's marker, a quote and a comma, letters in both cases and a code unit past
// Latin-1, so that equal and nearly equal texts meet often.
const char16_t kAlphabet[] = {'a', 'A', 'b', ' ', '>', '"', ',', '1', 0xE9, 0x2013};
constexpr int kMaxIndex = 12;  // rows and columns the operations reach, past the grid's counts too

class TBytes {
public:
  TBytes(const uint8_t *data, size_t size) : FData(data), FSize(size) {}
  bool AtEnd() const { return FAt >= FSize; }
  uint8_t Next() { return FAt < FSize ? FData[FAt++] : 0; }
  QByteArrayView Take(size_t length) {
    length = std::min(length, FSize - std::min(FAt, FSize));
    const QByteArrayView bytes(FData + FAt, qsizetype(length));
    FAt += length;
    return bytes;
  }
  QString Text() {
    const QByteArrayView bytes = Take(Next() % 6);
    return fuzz::FromAlphabet(reinterpret_cast<const uint8_t *>(bytes.data()), size_t(bytes.size()),
                              QStringView(kAlphabet, std::size(kAlphabet)));
  }

private:
  const uint8_t *FData;
  size_t FSize;
  size_t FAt = 0;
};

struct TTableModel {
  QStringList Header;
  QList<QStringList> Records;
  int32_t Current = -1;
};

// Cells as written, by (column, row); a cell never written reads as the empty text.
struct TGridModel {
  int ColCount = 7, RowCount = 25;
  std::map<std::pair<int, int>, QString> Stored;

  QString Cell(int col, int row) const {
    const auto found = Stored.find({col, row});
    return found == Stored.end() ? QString() : found->second;
  }
  void Set(int col, int row, const QString &text) { Stored[{col, row}] = text; }
  void SetRow(int row, const QStringList &items) {
    for (int c = 0; c < std::min<int>(int(items.size()), ColCount); ++c) Set(c, row, items[c]);
  }
  int RowsReached() const {
    int rows = RowCount;
    for (const auto &cell : Stored) rows = std::max(rows, cell.first.second + 1);
    return rows;
  }
  int ColsReached() const {
    int cols = ColCount;
    for (const auto &cell : Stored) cols = std::max(cols, cell.first.first + 1);
    return cols;
  }
};

int Measure(const QString &, const QString &text) { return int(text.size()); }

struct TStore {
  QTemporaryDir Dir{fuzz::ScratchFolder()};
  TForm1 Form{Measure};
  TCommaSeparatedValues &Table() { return *Form.FamilyTable; }
  TStringGrid &Grid() { return Form.StringGrid1; }
  TTableModel TableModel;
  TGridModel GridModel;

  TStore() { Form.DataDirectory = Dir.path(); }
  // The file the loader reads for the selected family.
  QString FamilyFile() const {
    return Dir.filePath(FamilyNames[Form.RadioGroup1.ItemIndex()] + QStringLiteral(".csv"));
  }
};

// The table as loaded: the reference reader's, or, where that leaves the reading open, the
// table's own (the table_load target checks the reading; this one what follows).
TTableModel Loaded(TStore &store, QByteArrayView bytes) {
  const fuzz::TReference ref = fuzz::Reference(reinterpret_cast<const uint8_t *>(bytes.data()), size_t(bytes.size()));
  TTableModel model;
  if (ref.Ambiguous) {
    TCommaSeparatedValues &table = store.Table();
    model.Header = table.FieldNames().Items();
    for (int32_t i = 0; i < table.RecordCount(); ++i) {
      QStringList record;
      for (int32_t f = 0; f < table.FieldCount(); ++f) record.append(table.Value(f, i));
      model.Records.append(record);
    }
  } else {
    model.Header = ref.Header;
    model.Records = ref.Records;
  }
  model.Current = model.Records.isEmpty() ? -1 : 0;
  return model;
}

void RemoveField(TTableModel &model, int f) {
  model.Header.removeAt(f);
  for (QStringList &record : model.Records) record.removeAt(f);
}

// What the loader makes of a loaded table, plainly: records after the first with a blank
// first value go, the dropped columns go, long titles become short ones; the grid gets the
// titles and the records from the first one with a non-blank first value, that value cut
// after a marker ">"; each column is as wide as its longest text plus a margin.
void LoaderModel(TStore &store) {
  TTableModel &table = store.TableModel;
  for (qsizetype n = table.Records.size() - 1; n >= 1; --n)
    if (IsBlank(table.Records[n][0])) table.Records.removeAt(n);
  for (const QString &title : DroppedColumns)
    if (const qsizetype k = TStringList(table.Header).IndexOf(title); k >= 0) RemoveField(table, int(k));
  for (const auto &[longTitle, shortTitle] : ColumnRenames)
    if (const qsizetype k = TStringList(table.Header).IndexOf(longTitle); k >= 0) table.Header[k] = shortTitle;

  TGridModel &grid = store.GridModel;
  const int records = int(table.Records.size()), fields = int(table.Header.size());
  grid.ColCount = std::max(1, fields);
  grid.RowCount = std::max(1, records + 1);
  grid.SetRow(0, table.Header);
  if (records > 0) table.Current = records - 1;
  if (records > 0 && fields > 0) {
    int r = 1;
    for (int j = IsBlank(table.Records[0][0]) ? 1 : 0; j < records; ++j, ++r) {
      QStringList row = table.Records[j];
      if (const qsizetype marker = row[0].indexOf(u'>'); marker >= 0) row[0] = Trim(row[0].mid(marker + 1));
      grid.SetRow(r, row);
    }
  }
  for (int col = 0; col < grid.ColCount; ++col) {
    qsizetype longest = 0;
    for (int row = 0; row < grid.RowCount; ++row) longest = std::max(longest, grid.Cell(col, row).size());
    FUZZ_CHECK(store.Grid().ColWidths(col) == int(longest) + 10, "column %d is %d wide, longest text %lld", col,
               store.Grid().ColWidths(col), (long long)longest);
  }
}

void CheckTable(TStore &store) {
  TCommaSeparatedValues &table = store.Table();
  const TTableModel &model = store.TableModel;
  FUZZ_CHECK(table.FieldNames().Items() == model.Header, "titles %s, expected %s",
             fuzz::Dump(table.FieldNames().Items()).c_str(), fuzz::Dump(model.Header).c_str());
  FUZZ_CHECK(table.RecordCount() == model.Records.size(), "%d records, expected %lld", table.RecordCount(),
             (long long)model.Records.size());
  FUZZ_CHECK(table.Current() == model.Current, "current %d, expected %d", table.Current(), model.Current);
  if (model.Current >= 0)
    FUZZ_CHECK(table.CurrentRecord().Items() == model.Records[model.Current], "current record %s, expected %s",
               fuzz::Dump(table.CurrentRecord().Items()).c_str(), fuzz::Dump(model.Records[model.Current]).c_str());
  for (int32_t f = 0; f < table.FieldCount(); ++f) {
    for (int32_t i = 0; i < table.RecordCount(); ++i)
      FUZZ_CHECK(table.Value(f, i) == model.Records[i][f], "value (%d, %d) %s, expected %s", f, i,
                 fuzz::Dump(table.Value(f, i)).c_str(), fuzz::Dump(model.Records[i][f]).c_str());
    // The first record from each start whose value is the longest from there on, found
    // going up from the end.
    int32_t expected = -1;
    qsizetype longest = 0;
    for (int32_t from = table.RecordCount(); from >= 0; --from) {
      if (from < table.RecordCount() && model.Records[from][f].size() >= longest && !model.Records[from][f].isEmpty())
        longest = model.Records[from][f].size(), expected = from;
      FUZZ_CHECK(table.FirstLongestRecord(f, from) == expected, "field %d from %d: longest at %d, expected %d", f, from,
                 table.FirstLongestRecord(f, from), expected);
    }
  }
}

void CheckGrid(TStore &store) {
  const TStringGrid &grid = store.Grid();
  const TGridModel &model = store.GridModel;
  FUZZ_CHECK(grid.ColCount() == model.ColCount && grid.RowCount() == model.RowCount, "grid %dx%d, expected %dx%d",
             grid.ColCount(), grid.RowCount(), model.ColCount, model.RowCount);
  const int cols = model.ColsReached() + 1, rows = model.RowsReached() + 1;
  for (int row = 0; row < rows; ++row) {
    const TStringGrid::TRowIds ids = grid.StoredRowIds(row);
    for (int col = 0; col < cols; ++col) {
      const QString expected = model.Cell(col, row);
      FUZZ_CHECK(grid.Cells(col, row) == expected, "cell (%d, %d) %s, expected %s", col, row,
                 fuzz::Dump(grid.Cells(col, row)).c_str(), fuzz::Dump(expected).c_str());
      const QStringView stored = size_t(col) < ids.size() ? grid.TextOf(ids[size_t(col)]) : QStringView();
      FUZZ_CHECK(stored == expected, "stored id of (%d, %d) names %s, expected %s", col, row,
                 fuzz::Dump(stored).c_str(), fuzz::Dump(expected).c_str());
    }
    QStringList expected;
    for (int col = 0; col < model.ColCount; ++col) expected.append(model.Cell(col, row));
    FUZZ_CHECK(grid.Rows(row) == expected, "row %d %s, expected %s", row, fuzz::Dump(grid.Rows(row)).c_str(),
               fuzz::Dump(expected).c_str());
  }
}

// Indexes from the bytes, ascending and distinct, below `count`.
std::vector<int32_t> Selection(TBytes &bytes, int32_t count) {
  std::vector<int32_t> chosen;
  const uint8_t mask = bytes.Next();
  for (int32_t i = 0; i < count; ++i)
    if (mask >> (i % 8) & 1) chosen.push_back(i);
  return chosen;
}

void Step(TStore &store, TBytes &bytes) {
  TCommaSeparatedValues &table = store.Table();
  TStringGrid &grid = store.Grid();
  TTableModel &tableModel = store.TableModel;
  TGridModel &gridModel = store.GridModel;
  switch (bytes.Next() % 16) {
  case 0:
  case 1: {  // a new file, loaded by the table alone or by the program's loader
    const bool loader = bytes.Next() & 1;
    const QByteArrayView file = bytes.Take(bytes.Next());
    fuzz::WriteFile(store.FamilyFile(), file);
    if (loader) {
      store.Form.Button1Click();
    } else {
      table.LoadFromFile(store.FamilyFile());
    }
    tableModel = Loaded(store, file);
    if (loader) LoaderModel(store);
    break;
  }
  case 2: {
    const int col = bytes.Next() % kMaxIndex, row = bytes.Next() % kMaxIndex;
    const QString text = bytes.Text();
    grid.SetCells(col, row, text);
    gridModel.Set(col, row, text);
    break;
  }
  case 3: {
    const int row = bytes.Next() % kMaxIndex;
    QStringList items;
    for (int n = bytes.Next() % 9; n > 0; --n) items.append(bytes.Text());
    grid.SetRows(row, items);
    gridModel.SetRow(row, items);
    break;
  }
  case 4: {
    const int col = bytes.Next() % kMaxIndex, row = bytes.Next() % kMaxIndex;
    FUZZ_CHECK(grid.Cells(col, row) == gridModel.Cell(col, row), "cell (%d, %d) %s, expected %s", col, row,
               fuzz::Dump(grid.Cells(col, row)).c_str(), fuzz::Dump(gridModel.Cell(col, row)).c_str());
    // Two cells hold the same id exactly when they hold the same text.
    const int col2 = bytes.Next() % kMaxIndex, row2 = bytes.Next() % kMaxIndex;
    FUZZ_CHECK(
        (grid.CellId(col, row) == grid.CellId(col2, row2)) == (gridModel.Cell(col, row) == gridModel.Cell(col2, row2)),
        "ids of (%d, %d) and (%d, %d)", col, row, col2, row2);
    break;
  }
  case 5: {  // rows of the grid rearranged, as the sort does
    const int first = bytes.Next() % kMaxIndex, count = bytes.Next() % 8;
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), first);
    for (int k = count - 1; k > 0; --k) std::swap(order[size_t(k)], order[bytes.Next() % (k + 1)]);
    grid.PermuteRows(first, order);
    std::map<std::pair<int, int>, QString> moved = gridModel.Stored;
    for (int k = 0; k < count; ++k)
      for (int col = 0; col < gridModel.ColCount; ++col) {
        const QString text = gridModel.Cell(col, order[size_t(k)]);
        if (text.isEmpty())
          moved.erase({col, first + k});
        else
          moved[{col, first + k}] = text;
      }
    gridModel.Stored = std::move(moved);
    break;
  }
  case 6:
    gridModel.ColCount = std::max(1, int(bytes.Next() % 10) - 1);
    grid.SetColCount(gridModel.ColCount);
    break;
  case 7:
    gridModel.RowCount = std::max(1, int(bytes.Next() % 14) - 1);
    grid.SetRowCount(gridModel.RowCount);
    break;
  case 8:
    if (table.RecordCount() > 0) {
      const int32_t index = bytes.Next() % table.RecordCount();
      table.DeleteRecord(index);
      tableModel.Records.removeAt(index);
      const int32_t count = int32_t(tableModel.Records.size());
      tableModel.Current = count == 0 ? -1 : std::min(tableModel.Current, count - 1);
    }
    break;
  case 9: {
    const std::vector<int32_t> chosen = Selection(bytes, table.RecordCount());
    table.DeleteRecords(chosen);
    for (auto index = chosen.rbegin(); index != chosen.rend(); ++index) tableModel.Records.removeAt(*index);
    const int32_t count = int32_t(tableModel.Records.size());
    if (!chosen.empty()) tableModel.Current = count == 0 ? -1 : std::min(tableModel.Current, count - 1);
    break;
  }
  case 10:
    if (table.FieldCount() > 0) {
      const int32_t field = bytes.Next() % table.FieldCount();
      table.DeleteField(field);
      RemoveField(tableModel, field);
    }
    break;
  case 11:
    if (table.RecordCount() > 0) {
      tableModel.Current = bytes.Next() % table.RecordCount();
      table.GoToRecord(tableModel.Current);
    }
    break;
  case 12: {  // the grid filled from the table, by texts or, sharing its pool, by ids
    const bool byIds = bytes.Next() & 1;
    if (byIds) grid.UsePool(table.Pool());
    grid.SetRows(0, table.FieldNames().Items());
    gridModel.SetRow(0, tableModel.Header);
    for (int32_t i = 0; i < table.RecordCount() && i + 1 < kMaxIndex; ++i) {
      if (byIds) {
        std::vector<TTextPool::TId> ids;
        for (int32_t f = 0; f < table.FieldCount(); ++f) ids.push_back(table.ValueId(f, i));
        grid.SetRowIds(i + 1, ids.data(), int(ids.size()));
      } else {
        QStringList values;
        for (int32_t f = 0; f < table.FieldCount(); ++f) values.append(table.Value(f, i));
        grid.SetRows(i + 1, values);
      }
      gridModel.SetRow(i + 1, tableModel.Records[i]);
    }
    break;
  }
  case 13:
    CheckTable(store);
    CheckGrid(store);
    break;
  case 14: {  // many distinct texts through one cell, so the pool's index grows several times
    const int col = bytes.Next() % kMaxIndex, row = bytes.Next() % kMaxIndex;
    const QString stem = bytes.Text();
    const int count = 256 * (1 + bytes.Next() % 8);
    for (int i = 0; i < count; ++i) {
      const QString text = stem + QString::number(i);
      grid.SetCells(col, row, text);
      gridModel.Set(col, row, text);
    }
    break;
  }
  case 15: {  // a text longer than the pool's first block, and than the blocks after it
    // Lengths spread evenly over the powers of two, so that each block size is passed as often
    // as the one before, while most texts stay short enough to keep a run fast.
    const int col = bytes.Next() % kMaxIndex, row = bytes.Next() % kMaxIndex;
    const QString text = bytes.Text().repeated(1 << (bytes.Next() % 18));
    grid.SetCells(col, row, text);
    gridModel.Set(col, row, text);
    break;
  }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  TStore store;
  TBytes bytes(data, size);
  for (int steps = 0; steps < 64 && !bytes.AtEnd(); ++steps) Step(store, bytes);
  CheckTable(store);
  CheckGrid(store);
  return 0;
}
