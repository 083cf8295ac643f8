#include "FamilyFileExport.h"

#include "CodePage1252.h"
#include "CsvExport.h"
#include "TextRules.h"

namespace {

constexpr char16_t kEndOfFileMark = 0x1A;

bool EndsLineOrFile(QChar c) { return c == u'\r' || c == u'\n' || c == kEndOfFileMark; }

bool NeedsReplacing(QStringView cell) {
  for (const QChar c : cell)
    if (EndsLineOrFile(c) || c.isSurrogate()) return true;
  return false;
}

// The cell with what would end its line or its file made a blank, and a character of two code
// units made one, so that it becomes one "?" like any other character outside the code page.
QString HoldableText(QStringView cell) {
  QString text;
  text.reserve(cell.size());
  for (qsizetype i = 0; i < cell.size(); ++i) {
    const QChar c = cell[i];
    if (EndsLineOrFile(c)) {
      text += u' ';
    } else if (c.isHighSurrogate() && i + 1 < cell.size() && cell[i + 1].isLowSurrogate()) {
      text += u'?';
      ++i;
    } else {
      text += c;
    }
  }
  return text;
}

// One field as the line splitter reads it back. Quotes around the value keep its blanks, commas
// and control characters (the reader trims a line's ends), and each quote inside is doubled. A
// doubled quote is a literal quote wherever it stands, so a value of quotes alone is written as
// its doubled quotes without quotes around them: with them, the first pair would be read as
// one more literal quote. `marker` goes before the value as part of it.
void AppendField(QString &line, QStringView marker, QStringView value) {
  if (marker.isEmpty() && value.isEmpty()) return;
  bool quote = false, onlyQuotes = true;
  for (const QStringView part : {marker, value})
    for (const QChar c : part) {
      quote = quote || c == u',' || c == u'"' || IsTrimmedCode(c.unicode());
      onlyQuotes = onlyQuotes && c == u'"';
    }
  quote = quote && !onlyQuotes;
  if (quote) line += u'"';
  for (const QStringView part : {marker, value}) AppendDoublingQuotes(line, part);
  if (quote) line += u'"';
}

}  // namespace

bool FamilyFileHolds(QStringView cell) {
  for (const QChar c : cell)
    if (EndsLineOrFile(c)) return false;
  return FitsWindows1252(cell);
}

qsizetype CellsAFamilyFileChanges(const TTableSource &table) {
  qsizetype changed = 0;
  for (int row = 0; row < table.Rows; ++row)
    for (int col = 0; col < table.Columns; ++col) changed += FamilyFileHolds(table.Cell(row, col)) ? 0 : 1;
  return changed;
}

QByteArray FamilyFileBytes(const TTableSource &table) {
  QString text, replaced;
  for (int row = 0; row < table.Rows; ++row) {
    for (int col = 0; col < table.Columns; ++col) {
      if (col > 0) text += u',';
      QStringView value = table.Cell(row, col);
      if (NeedsReplacing(value)) value = replaced = HoldableText(value);
      // The loader cuts a record's first field up to its first ">": a ">" put before the name
      // is what it cuts, and the name comes back whole.
      const bool marker = row > 0 && col == 0 && value.contains(u'>');
      AppendField(text, marker ? QStringView(u">") : QStringView(), value);
    }
    text += QLatin1StringView("\r\n");
  }
  return EncodeWindows1252(text);
}
