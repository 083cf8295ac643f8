#include "CsvExport.h"

namespace {

bool IsDigitOrBlank(QChar c) { return (c >= u'0' && c <= u'9') || c == u' ' || c == u'\t'; }

void AppendField(QString &text, QStringView cell) {
  bool quote = false;
  for (const QChar c : cell)
    if (c == u',' || c == u'"' || c == u'\r' || c == u'\n') {
      quote = true;
      break;
    }
  if (quote) text += u'"';
  // Goes inside the quotes, as part of the value: the cell =SUM(A1,B1) is written "'=SUM(A1,B1)".
  if (RunsAsFormula(cell)) text += u'\'';
  if (quote)
    AppendDoublingQuotes(text, cell);
  else
    text += cell;
  if (quote) text += u'"';
}

}  // namespace

void AppendDoublingQuotes(QString &text, QStringView part) {
  // Each pass copies up to and including the next quote, then adds its double: a"b gives a"" and
  // then b.
  for (qsizetype quote; (quote = part.indexOf(u'"')) >= 0; part = part.mid(quote + 1)) {
    text += part.left(quote + 1);
    text += u'"';
  }
  text += part;
}

bool RunsAsFormula(QStringView cell) {
  if (cell.isEmpty()) return false;
  const QChar first = cell.front();
  if (first == u'=' || first == u'+' || first == u'@') return true;
  // A lone "-" is a common "no value" and runs nothing.
  return first == u'-' && cell.size() > 1 && !IsDigitOrBlank(cell[1]);
}

QString SpreadsheetSafe(QStringView cell) {
  return RunsAsFormula(cell) ? QChar(u'\'') + cell.toString() : cell.toString();
}

QByteArray CsvUtf8Bytes(const TTableSource &table) {
  QString text;
  for (int row = 0; row < table.Rows; ++row) {
    for (int col = 0; col < table.Columns; ++col) {
      if (col > 0) text += u',';
      AppendField(text, table.Cell(row, col));
    }
    text += QLatin1StringView("\r\n");
  }
  return "\xEF\xBB\xBF" + text.toUtf8();
}
