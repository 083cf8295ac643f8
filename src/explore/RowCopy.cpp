#include "RowCopy.h"

namespace {

void AppendRow(QString &text, const TStringGrid &grid, int row) {
  for (int col = 0; col < grid.ColCount(); ++col) {
    if (col > 0) text += u'\t';
    const QString cell = grid.Cells(col, row);
    for (const QChar c : cell) text += c == u'\t' || c == u'\n' || c == u'\r' ? QChar(u' ') : c;
  }
  text += u'\n';
}

}  // namespace

QString RowsAsTabText(const TStringGrid &grid, const std::vector<int> &rows) {
  QString text;
  AppendRow(text, grid, 0);
  for (int row : rows) AppendRow(text, grid, row);
  return text;
}
