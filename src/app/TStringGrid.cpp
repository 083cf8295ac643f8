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

QString TStringGrid::Cells(int col, int row) const {
  CheckCell(col, row);
  if (size_t(row) >= FRows.size() || col >= FRows[size_t(row)].size()) return QString();
  return FRows[size_t(row)][col];
}

void TStringGrid::SetCells(int col, int row, const QString &text) {
  CheckCell(col, row);
  if (size_t(row) >= FRows.size()) FRows.resize(size_t(row) + 1);
  QStringList &cells = FRows[size_t(row)];
  if (col >= cells.size()) cells.resize(col + 1);
  cells[col] = text;
}

QStringList TStringGrid::Rows(int row) const {
  CheckCell(0, row);
  QStringList cells = size_t(row) < FRows.size() ? FRows[size_t(row)] : QStringList();
  cells.resize(FColCount);
  return cells;
}

void TStringGrid::SetRows(int row, const QStringList &items) {
  CheckCell(0, row);
  const qsizetype n = std::min<qsizetype>(items.size(), FColCount);
  if (n == 0) return;
  if (size_t(row) >= FRows.size()) FRows.resize(size_t(row) + 1);
  QStringList &cells = FRows[size_t(row)];
  if (cells.size() <= n) {
    cells = items.mid(0, n);  // shares the texts
  } else {
    for (qsizetype c = 0; c < n; ++c) cells[c] = items[c];
  }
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
  std::vector<QStringList> moved(order.size());
  for (size_t k = 0; k < order.size(); ++k) {
    const QStringList &from = FRows[size_t(order[k])];
    const QStringList &to = FRows[size_t(first) + k];
    if (from.size() <= FColCount && to.size() <= FColCount) {
      moved[k] = from;  // the common case: the whole row moves, sharing its texts
    } else {
      QStringList row = from.mid(0, FColCount);
      row.resize(std::min<qsizetype>(FColCount, std::max(from.size(), to.size())));
      row += to.mid(FColCount);
      moved[k] = row;
    }
  }
  for (size_t k = 0; k < order.size(); ++k) FRows[size_t(first) + k] = std::move(moved[k]);
}
