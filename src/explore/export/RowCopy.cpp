/*
 * Copies cells character by character without quoting, so a CR LF inside a cell turns into two
 * blanks.
 */
#include "RowCopy.h"

QString TabSeparatedText(const TTableSource &table) {
  QString text;
  for (int row = 0; row < table.Rows; ++row) {
    for (int col = 0; col < table.Columns; ++col) {
      if (col > 0) text += u'\t';
      for (const QChar c : table.Cell(row, col)) text += c == u'\t' || c == u'\n' || c == u'\r' ? QChar(u' ') : c;
    }
    text += u'\n';
  }
  return text;
}
