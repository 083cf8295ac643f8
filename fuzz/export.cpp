// Any table exported in both formats reads back to the same cells.
//   CSV (UTF-8): a plain reader of the common quoting (fields split at commas, a quoted field
//   ending at a quote that no second quote follows, every line ended by CR LF, a byte-order mark
//   first) gives every cell back, "'" put before the ones a spreadsheet would run as a formula
//   (first "=", "+" or "@", or "-" and then neither digit nor blank), a code unit of a broken
//   surrogate pair as "?", which is what UTF-8 can hold of it.
//   Family file: the program's family loader gives every cell back, a line break or the
//   end-of-file mark as a blank and each character outside Windows-1252 as one "?". The table
//   is one the loader can give back: titles are trimmed by the loader and start with a digit
//   here so that none is one it drops or shortens, and device names are not blank.
#include "Export.h"
#include "CsvReference.h"
#include "FuzzSupport.h"
#include "main.h"

#include <QStringDecoder>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// What quoting and the formula guard turn on, what a family file cannot hold (line breaks, the
// end-of-file mark, characters outside the code page, an undefined byte's control, a surrogate
// pair and halves of one), blanks the reader trims and the device-name marker.
const char16_t kAlphabet[] = {',', ',',  '"', '"', '\r', '\n', ' ', '\t', 0x1A,   0x01, '>',  '=',   '+',    '@',
                              '-', '\'', '0', '9', 'a',  'W',  '?', 0xE9, 0x20AC, 0x81, 0x80, 0x3A9, 0xD83D, 0xDE00};

using TLines = std::vector<QStringList>;

TTableSource TableOf(const TLines &lines) {
  auto held = std::make_shared<const TLines>(lines);
  return {int(held->size()), int(held->front().size()),
          [held](int row, int col) { return QStringView((*held)[size_t(row)][col]); }};
}

bool IsSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }
bool IsPair(QStringView text, qsizetype i) {
  return i + 1 < text.size() && text[i].isHighSurrogate() && text[i + 1].isLowSurrogate();
}

bool InWindows1252(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return true;
  for (int byte = 0x80; byte < 0xA0; ++byte)
    if (fuzz::Windows1252(uint8_t(byte)) == c) return true;
  return false;
}

// --- CSV (UTF-8)

QString AsUtf8Holds(QStringView cell) {
  QString out;
  for (qsizetype i = 0; i < cell.size(); ++i) {
    if (IsPair(cell, i)) {
      out += cell.sliced(i, 2);
      ++i;
    } else {
      out += IsSurrogate(cell[i].unicode()) ? QChar(u'?') : cell[i];
    }
  }
  return out;
}

QString Guarded(const QString &cell) {
  if (cell.isEmpty()) return cell;
  const char16_t first = cell[0].unicode(), second = cell.size() > 1 ? cell[1].unicode() : 0;
  const bool formula =
      first == u'=' || first == u'+' || first == u'@' ||
      (first == u'-' && cell.size() > 1 && !(second >= u'0' && second <= u'9') && second != u' ' && second != u'\t');
  return formula ? u'\'' + cell : cell;
}

// The lines of cells of a CSV text; false where it breaks the common quoting.
bool ReadCsv(QStringView text, TLines &lines) {
  qsizetype i = 0;
  while (i < text.size()) {
    QStringList line;
    for (;;) {
      QString cell;
      if (i < text.size() && text[i] == u'"') {
        for (++i;; ++i) {
          if (i >= text.size()) return false;  // a quote left open
          if (text[i] != u'"')
            cell += text[i];
          else if (i + 1 < text.size() && text[i + 1] == u'"')
            cell += text[i++];
          else
            break;
        }
        ++i;
      } else {
        for (; i < text.size() && text[i] != u',' && text[i] != u'\r'; ++i) {
          if (text[i] == u'"' || text[i] == u'\n') return false;  // only quoted fields hold these
          cell += text[i];
        }
      }
      line.append(cell);
      if (i < text.size() && text[i] == u',') {
        ++i;
        continue;
      }
      if (text.sliced(i).startsWith(u"\r\n")) break;
      return false;  // a line that does not end in CR LF
    }
    i += 2;
    lines.push_back(line);
  }
  return true;
}

void CheckCsv(const TLines &cells) {
  const QByteArray bytes = ExportBytes(TableOf(cells), TExportFormat::CsvUtf8);
  FUZZ_CHECK(bytes.startsWith("\xEF\xBB\xBF"), "no byte-order mark");
  // A byte-order mark that a first cell starts with is the cell's: only the one before it goes.
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
  const QString text = utf8.decode(bytes.sliced(3));
  FUZZ_CHECK(text.toUtf8() == bytes.sliced(3), "not UTF-8: %s", bytes.toHex().constData());
  TLines read;
  FUZZ_CHECK(ReadCsv(text, read), "unreadable CSV %s", fuzz::Dump(text).c_str());
  FUZZ_CHECK(read.size() == cells.size(), "%zu lines read of %zu", read.size(), cells.size());
  for (size_t row = 0; row < cells.size(); ++row) {
    QStringList expected;
    for (const QString &cell : cells[row]) expected.append(Guarded(AsUtf8Holds(cell)));
    FUZZ_CHECK(read[row] == expected, "CSV line %zu read as %s, written %s", row, fuzz::Dump(read[row]).c_str(),
               fuzz::Dump(expected).c_str());
  }
}

// --- Family file

QString AsFamilyFileHolds(QStringView cell) {
  QString out;
  for (qsizetype i = 0; i < cell.size(); ++i) {
    const char16_t c = cell[i].unicode();
    if (c == u'\r' || c == u'\n' || c == 0x1A)
      out += u' ';
    else
      out += InWindows1252(c) && !IsSurrogate(c) ? QChar(c) : QChar(u'?');
    if (IsPair(cell, i)) ++i;
  }
  return out;
}

int MeasuredLength(const QString &, const QString &text) { return int(text.size()); }

// The table made one the family loader can give back, and what it gives back of it.
void FamilyDomain(TLines &cells, TLines &expected) {
  expected = cells;
  for (qsizetype col = 0; col < cells[0].size(); ++col) {
    cells[0][col].prepend(u'1');
    expected[0][col] = fuzz::TrimmedView(AsFamilyFileHolds(cells[0][col])).toString();
  }
  for (size_t row = 1; row < cells.size(); ++row) {
    QString &name = cells[row][0];
    if (fuzz::TrimmedView(AsFamilyFileHolds(name)).isEmpty()) name.prepend(u'N');
    // A name with ">" is cut after it by the loader, and trimmed.
    const QString held = AsFamilyFileHolds(name);
    expected[row][0] = held.contains(u'>') ? fuzz::TrimmedView(held).toString() : held;
    for (qsizetype col = 1; col < cells[row].size(); ++col) expected[row][col] = AsFamilyFileHolds(cells[row][col]);
  }
}

void CheckFamilyFile(TLines cells) {
  static const QTemporaryDir dir(fuzz::ScratchFolder());
  const QString file = dir.filePath(QStringLiteral("Exported.csv"));
  TLines expected;
  FamilyDomain(cells, expected);
  fuzz::WriteFile(file, ExportBytes(TableOf(cells), TExportFormat::FamilyFile));
  TForm1 form(&MeasuredLength);
  form.LoadTableFile(file);
  const TStringGrid &grid = form.StringGrid1;
  FUZZ_CHECK(grid.RowCount() == qsizetype(expected.size()) && grid.ColCount() == expected[0].size(),
             "loaded %d x %d, written %zu x %lld", grid.RowCount(), grid.ColCount(), expected.size(),
             (long long)expected[0].size());
  for (size_t row = 0; row < expected.size(); ++row)
    FUZZ_CHECK(grid.Rows(int(row)) == expected[row], "family file line %zu loaded as %s, expected %s", row,
               fuzz::Dump(grid.Rows(int(row))).c_str(), fuzz::Dump(expected[row]).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  // The first byte gives the columns; the rest is the cells, cut at each occurrence of the
  // text's first code unit, row after row.
  if (size < 1) return 0;
  const int columns = 1 + data[0] % 6;
  const QString text = fuzz::TextFromInput(data + 1, size - 1, QStringView(kAlphabet, std::size(kAlphabet)));
  QStringList flat;
  if (!text.isEmpty()) flat = text.mid(1).split(text[0]);
  TLines cells;
  for (qsizetype i = 0; i < std::max<qsizetype>(flat.size(), 1); i += columns) {
    QStringList line = flat.mid(i, columns);
    while (line.size() < columns) line.append(QString());
    cells.push_back(line);
  }
  CheckCsv(cells);
  CheckFamilyFile(cells);
  return 0;
}
