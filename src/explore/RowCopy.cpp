/*
 * Builds the text line by line through AppendRow; the shorter overload lists columns 0 to ColCount
 * - 1 and passes them on.
 */
#include "RowCopy.h"

#include <numeric>

namespace {

void AppendRow(QString &text, const TStringGrid &grid, int row, const std::vector<int> &columns) {
  for (size_t i = 0; i < columns.size(); ++i) {
    const int col = columns[i];
    if (i > 0) text += u'\t';
    const QString cell = grid.Cells(col, row);
    // Replaces character by character, so a carriage return with a line feed becomes two blanks.
    for (const QChar c : cell) text += c == u'\t' || c == u'\n' || c == u'\r' ? QChar(u' ') : c;
  }
  text += u'\n';
}

}  // namespace

QString RowsAsTabText(const TStringGrid &grid, const std::vector<int> &rows) {
  std::vector<int> columns(size_t(grid.ColCount()));
  std::iota(columns.begin(), columns.end(), 0);
  return RowsAsTabText(grid, rows, columns);
}

QString RowsAsTabText(const TStringGrid &grid, const std::vector<int> &rows, const std::vector<int> &columns) {
  QString text;
  // Written even when no rows are given.
  AppendRow(text, grid, 0, columns);
  for (int row : rows) AppendRow(text, grid, row, columns);
  return text;
}
