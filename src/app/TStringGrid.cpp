#include "TStringGrid.h"

#include "Exceptions.h"
#include "RangeCheck.h"

#include <algorithm>

TStringGrid::TStringGrid(int colCount, int rowCount, TTextMeasurer measurer)
    : FColCount(std::max(1, colCount)), FRowCount(std::max(1, rowCount)), FMeasurer(std::move(measurer)) {}

void TStringGrid::SetColCount(int count) { FColCount = std::max(1, count); }
void TStringGrid::SetRowCount(int count) { FRowCount = std::max(1, count); }

void TStringGrid::CheckCell(int col, int row) const {
  if (col < 0 || row < 0) throw ERangeError(QStringLiteral("Range check error"));
}

// The stored row, made long enough for `cells` cells.
std::vector<TStringGrid::TId> &TStringGrid::StoredRow(int row, int cells) {
  if (size_t(row) >= FRows.size()) FRows.resize(size_t(row) + 1);
  if (ShapeOf(size_t(row)) != 0) MakeOrdinary(size_t(row));
  std::vector<TId> &stored = FRows[size_t(row)];
  if (stored.size() < size_t(cells)) stored.resize(size_t(cells), TTextPool::EmptyId);
  return stored;
}

TStringGrid::TId TStringGrid::CellId(int col, int row) const {
  CheckCell(col, row);
  if (size_t(row) >= FRows.size()) return TTextPool::EmptyId;
  const TRowIds ids = StoredRowIds(row);
  return size_t(col) < ids.size() ? ids[size_t(col)] : TTextPool::EmptyId;
}

TStringGrid::TRowIds TStringGrid::StoredRowIds(int row) const {
  CheckCell(0, row);
  if (size_t(row) >= FRows.size()) return TRowIds({}, nullptr);
  const uint32_t shape = ShapeOf(size_t(row));
  return TRowIds(FRows[size_t(row)], shape != 0 ? &FShapes[shape].Places : nullptr);
}

// Each row's ids lie in a block of their own, wherever the rows were when they were made, so
// after a sort the next row's cells are anywhere in memory: the rows this far ahead are asked
// for first, and their reads overlap instead of waiting one after the other.
void TStringGrid::ColumnIds(int col, int first, std::span<TId> out) const {
  CheckCell(col, first);
  constexpr size_t kAhead = 16;
  const size_t from = size_t(first), to = from + out.size();
  const size_t stored = std::min(to, std::max(from, FRows.size()));
  // Where the column's cell stands in the row's ids; -1 for none.
  const auto place = [&](size_t row) -> ptrdiff_t {
    const uint32_t shape = ShapeOf(row);
    if (shape == 0) return size_t(col) < FRows[row].size() ? ptrdiff_t(col) : -1;
    const std::vector<int32_t> &places = FShapes[shape].Places;
    return size_t(col) < places.size() ? places[size_t(col)] : -1;
  };
  for (size_t row = from; row < std::min(stored, from + kAhead); ++row)
    if (const ptrdiff_t at = place(row); at >= 0) __builtin_prefetch(FRows[row].data() + at);
  for (size_t row = from; row < stored; ++row) {
    if (row + kAhead < stored)
      if (const ptrdiff_t at = place(row + kAhead); at >= 0) __builtin_prefetch(FRows[row + kAhead].data() + at);
    const ptrdiff_t at = place(row);
    out[row - from] = at >= 0 ? FRows[row][size_t(at)] : TTextPool::EmptyId;
  }
  std::fill(out.begin() + ptrdiff_t(stored - from), out.end(), TTextPool::EmptyId);
}

int TStringGrid::AddRowShape(std::vector<int32_t> places) {
  std::vector<bool> taken(places.size(), false);
  size_t cells = 0;
  for (const int32_t place : places) {
    if (place < -1 || place >= int32_t(places.size()) || (place >= 0 && taken[size_t(place)]))
      throw ERangeError(QStringLiteral("Range check error"));
    if (place >= 0) taken[size_t(place)] = true, ++cells;
  }
  if (std::find(taken.begin(), taken.begin() + ptrdiff_t(cells), false) != taken.begin() + ptrdiff_t(cells))
    throw ERangeError(QStringLiteral("Range check error"));
  FShapes.push_back({std::move(places), cells});
  return CheckedNarrow<int>(FShapes.size() - 1);
}

void TStringGrid::SetShapedRow(int row, int shape, std::vector<TId> ids) {
  CheckCell(0, row);
  if (shape <= 0 || size_t(shape) >= FShapes.size() || ids.size() != FShapes[size_t(shape)].Cells)
    throw ERangeError(QStringLiteral("Range check error"));
  if (size_t(row) >= FRows.size()) FRows.resize(size_t(row) + 1);
  if (size_t(row) >= FRowShapes.size()) FRowShapes.resize(size_t(row) + 1, 0);
  FRows[size_t(row)] = std::move(ids);
  FRowShapes[size_t(row)] = uint32_t(shape);
}

// Lays a shaped row out as an ordinary one: cell c at id c, as far as its last cell.
void TStringGrid::MakeOrdinary(size_t row) {
  const std::vector<int32_t> &places = FShapes[FRowShapes[row]].Places;
  const std::vector<TId> &ids = FRows[row];
  size_t cells = places.size();
  while (cells > 0 && places[cells - 1] < 0) --cells;
  std::vector<TId> ordinary(cells, TTextPool::EmptyId);
  for (size_t col = 0; col < cells; ++col)
    if (places[col] >= 0) ordinary[col] = ids[size_t(places[col])];
  FRows[row] = std::move(ordinary);
  FRowShapes[row] = 0;
}

void TStringGrid::Clear() {
  std::vector<std::vector<TId>>().swap(FRows);
  std::vector<uint32_t>().swap(FRowShapes);
  FShapes.assign(1, TShape());
  std::vector<int>().swap(FColWidths);
  FSelection = {};
  FPool = std::make_shared<TTextPool>();
}

QString TStringGrid::Cells(int col, int row) const { return FPool->String(CellId(col, row)); }

void TStringGrid::SetCells(int col, int row, const QString &text) {
  CheckCell(col, row);
  SetCellId(col, row, FPool->Intern(text));
}

void TStringGrid::SetCellId(int col, int row, TId id) {
  CheckCell(col, row);
  StoredRow(row, col + 1)[size_t(col)] = id;
}

QStringList TStringGrid::Rows(int row) const {
  CheckCell(0, row);
  QStringList cells;
  cells.reserve(FColCount);
  for (int col = 0; col < FColCount; ++col) cells.append(Cells(col, row));
  return cells;
}

void TStringGrid::SetRows(int row, const QStringList &items) {
  CheckCell(0, row);
  const int n = int(std::min<qsizetype>(items.size(), FColCount));
  if (n == 0) return;
  std::vector<TId> &cells = StoredRow(row, n);
  for (int c = 0; c < n; ++c) cells[size_t(c)] = FPool->Intern(items[c]);
}

void TStringGrid::SetRowIds(int row, const TId *ids, int count) {
  CheckCell(0, row);
  const int n = std::min(count, FColCount);
  if (n <= 0) return;
  std::copy(ids, ids + n, StoredRow(row, n).begin());
}

void TStringGrid::UsePool(std::shared_ptr<TTextPool> pool) {
  if (pool == FPool) return;
  // Each distinct text is added once; the cells then only look up its new id.
  constexpr TId kUnknown = ~TId(0);
  std::vector<TId> renamed(FPool->Count(), kUnknown);
  renamed[TTextPool::EmptyId] = TTextPool::EmptyId;
  for (std::vector<TId> &row : FRows)
    for (TId &id : row) {
      if (renamed[id] == kUnknown) renamed[id] = pool->Intern(FPool->Text(id));
      id = renamed[id];
    }
  FPool = std::move(pool);
}

int TStringGrid::ColWidths(int col) const {
  CheckCell(col, 0);
  return size_t(col) < FColWidths.size() ? FColWidths[size_t(col)] : DefaultColWidth;
}

void TStringGrid::SetColWidths(int col, int width) {
  CheckCell(col, 0);
  if (size_t(col) >= FColWidths.size()) FColWidths.resize(size_t(col) + 1, DefaultColWidth);
  FColWidths[size_t(col)] = width;
}

void TStringGrid::Repaint() const {
  if (FOnRepaint) FOnRepaint();
}

// Whether a row of the shape has a cell at or past column `cols`.
bool TStringGrid::ShapeReaches(uint32_t shape, size_t cols) const {
  const std::vector<int32_t> &places = FShapes[shape].Places;
  return std::any_of(places.begin() + ptrdiff_t(std::min(cols, places.size())), places.end(),
                     [](int32_t place) { return place >= 0; });
}

void TStringGrid::PermuteRows(int first, const std::vector<int> &order) {
  if (order.empty()) return;
  const size_t last = size_t(first) + order.size();
  if (FRows.size() < last) FRows.resize(last);
  if (!FRowShapes.empty()) FRowShapes.resize(std::max(FRowShapes.size(), FRows.size()), 0);
  const size_t cols = size_t(FColCount);
  // Cells past ColCount stay with their place; the rest of each row moves whole.
  bool cellsStay = false;
  for (size_t row = size_t(first); row < last && !cellsStay; ++row)
    cellsStay = ShapeOf(row) == 0 ? FRows[row].size() > cols : ShapeReaches(ShapeOf(row), cols);
  if (!cellsStay) {
    MoveWholeRows(size_t(first), order);
    return;
  }
  // A shaped row with such cells is made an ordinary row first; the others move whole with
  // their shape.
  for (size_t row = size_t(first); row < last; ++row)
    if (ShapeOf(row) != 0 && ShapeReaches(ShapeOf(row), cols)) MakeOrdinary(row);
  std::vector<std::vector<TId>> tails(order.size());
  for (size_t k = 0; k < order.size(); ++k) {
    const std::vector<TId> &place = FRows[size_t(first) + k];
    if (ShapeOf(size_t(first) + k) == 0 && place.size() > cols)
      tails[k].assign(place.begin() + ptrdiff_t(cols), place.end());
  }
  std::vector<std::vector<TId>> moved(order.size());
  for (size_t k = 0; k < order.size(); ++k) {
    moved[k] = std::move(FRows[size_t(order[k])]);
    if (ShapeOf(size_t(order[k])) == 0 && moved[k].size() > cols) moved[k].resize(cols);
  }
  if (!FRowShapes.empty()) {
    std::vector<uint32_t> shapes(order.size());
    for (size_t k = 0; k < order.size(); ++k) shapes[k] = FRowShapes[size_t(order[k])];
    std::copy(shapes.begin(), shapes.end(), FRowShapes.begin() + first);
  }
  for (size_t k = 0; k < order.size(); ++k) {
    const size_t place = size_t(first) + k;
    FRows[place] = std::move(moved[k]);
    if (tails[k].empty()) continue;
    if (ShapeOf(place) != 0) MakeOrdinary(place);
    std::vector<TId> &row = FRows[place];
    row.resize(cols, TTextPool::EmptyId);
    row.insert(row.end(), tails[k].begin(), tails[k].end());
  }
}

// Whole rows (with their shapes) moved where `order` puts them, gathered into a new list in their
// new order: each read is known in advance, and the rows some way ahead are asked for first, so
// the reads overlap, where following the permutation's cycles waits for one after the other.
void TStringGrid::MoveWholeRows(size_t first, const std::vector<int> &order) {
  constexpr size_t kAhead = 16;
  std::vector<std::vector<TId>> rows(order.size());
  for (size_t k = 0; k < order.size(); ++k) {
    if (k + kAhead < order.size()) __builtin_prefetch(&FRows[size_t(order[k + kAhead])]);
    rows[k] = std::move(FRows[size_t(order[k])]);
  }
  std::move(rows.begin(), rows.end(), FRows.begin() + ptrdiff_t(first));
  if (FRowShapes.empty()) return;
  std::vector<uint32_t> shapes(order.size());
  for (size_t k = 0; k < order.size(); ++k) {
    if (k + kAhead < order.size()) __builtin_prefetch(&FRowShapes[size_t(order[k + kAhead])]);
    shapes[k] = FRowShapes[size_t(order[k])];
  }
  std::copy(shapes.begin(), shapes.end(), FRowShapes.begin() + ptrdiff_t(first));
}
