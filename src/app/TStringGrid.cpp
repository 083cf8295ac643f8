#include "TStringGrid.h"

#include "Exceptions.h"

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
  std::vector<TId> &stored = FRows[size_t(row)];
  if (stored.size() < size_t(cells)) stored.resize(size_t(cells), TTextPool::EmptyId);
  return stored;
}

TStringGrid::TId TStringGrid::CellId(int col, int row) const {
  CheckCell(col, row);
  if (size_t(row) >= FRows.size() || size_t(col) >= FRows[size_t(row)].size()) return TTextPool::EmptyId;
  return FRows[size_t(row)][size_t(col)];
}

std::span<const TStringGrid::TId> TStringGrid::StoredRowIds(int row) const {
  CheckCell(0, row);
  if (size_t(row) >= FRows.size()) return {};
  return FRows[size_t(row)];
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

void TStringGrid::PermuteRows(int first, const std::vector<int> &order) {
  if (order.empty()) return;
  const size_t last = size_t(first) + order.size();
  if (FRows.size() < last) FRows.resize(last);
  const size_t cols = size_t(FColCount);
  // Cells past ColCount stay with their place; the rest of each row moves whole.
  std::vector<std::vector<TId>> tails(order.size());
  for (size_t k = 0; k < order.size(); ++k) {
    const std::vector<TId> &place = FRows[size_t(first) + k];
    if (place.size() > cols) tails[k].assign(place.begin() + ptrdiff_t(cols), place.end());
  }
  std::vector<std::vector<TId>> moved(order.size());
  for (size_t k = 0; k < order.size(); ++k) {
    moved[k] = std::move(FRows[size_t(order[k])]);
    if (moved[k].size() > cols) moved[k].resize(cols);
  }
  for (size_t k = 0; k < order.size(); ++k) {
    std::vector<TId> &row = FRows[size_t(first) + k];
    row = std::move(moved[k]);
    if (!tails[k].empty()) {
      row.resize(cols, TTextPool::EmptyId);
      row.insert(row.end(), tails[k].begin(), tails[k].end());
    }
  }
}
