// All families joined, from up to nine family files made of the input's bytes, against a plain
// reference: each family loaded alone by the family view's loader, then joined by the rules.
//   The families that load are read, in their order; one that does not is left out and named
//   with the loader's message on the families line.
//   Column 0 holds the device names and takes the first read family's first title; column 1 is
//   "Family"; then every other title in the order first met, titles that differ only in the case
//   of "a" to "z" sharing a column, a table's n-th use of a title going to the n-th column of that
//   title.
//   Each family's rows follow in its own order, each cell in its title's column, the other
//   cells empty, the family's name in column 1. No record is lost or counted twice.
//   Each column is as wide as its first longest text, top down, title included.
// Then the joined grid, sorted, narrowed and edited, against a grid of ordinary rows.
#include "AllFamilies.h"
#include "ColumnSort.h"
#include "CsvReference.h"
#include "ErrorMessage.h"
#include "Exceptions.h"
#include "FuzzSupport.h"
#include "main.h"

#include <QTemporaryDir>

#include <vector>

namespace {

// Files are cut apart at this pair of bytes; a part of this one byte alone is a missing file.
constexpr QByteArrayView kFileBreak("\x1e\x1e");
constexpr char kMissingFile = 0x1f;

// A "W" measures more than other characters, so a width shows which text was measured.
int MeasuredWidth(const QString &, const QString &text) {
  int width = 0;
  for (const QChar c : text) width += c == u'W' ? 20 : 7;
  return width;
}
constexpr int kPadding = 10;

struct TFamilyAlone {
  QString Family;
  bool Read = false;
  QString Error;
  QStringList Titles;
  std::vector<QStringList> Rows;
  int LeftOutRecords = 0;
};

// The family as the family view shows it when it is loaded alone.
TFamilyAlone LoadAlone(const QString &fileName, const QString &family) {
  TFamilyAlone alone;
  alone.Family = family;
  TForm1 form(&MeasuredWidth);
  try {
    form.LoadTableFile(fileName);
  } catch (const Exception &error) {
    alone.Error = error.Message();
    return alone;
  }
  alone.Read = true;
  alone.LeftOutRecords = form.LeftOutRecords;
  const TCommaSeparatedValues &table = *form.FamilyTable;
  if (table.FieldCount() == 0) return alone;  // nothing to show a device by
  alone.Titles = form.StringGrid1.Rows(0);
  // A blank first record is passed over; the rows after the shown ones stay empty.
  const int first = table.RecordCount() > 0 && fuzz::TrimmedView(table.Value(0, 0)).isEmpty() ? 1 : 0;
  for (int row = 1; row <= table.RecordCount() - first; ++row) alone.Rows.push_back(form.StringGrid1.Rows(row));
  return alone;
}

struct TJoined {
  QStringList Titles{QString(), QStringLiteral("Family")};
  std::vector<QStringList> Rows;
};

TJoined Join(const std::vector<TFamilyAlone> &families) {
  TJoined joined;
  QStringList keys{QString(), QStringLiteral("FAMILY")};  // the joined titles upper-cased
  bool named = false;
  for (const TFamilyAlone &family : families) {
    if (!family.Read || family.Titles.isEmpty()) continue;
    if (!named) joined.Titles[0] = family.Titles[0];
    named = true;
    std::vector<int> columnOf(size_t(family.Titles.size()), 0);
    columnOf[0] = 0;
    QStringList own;
    for (const QString &title : family.Titles) own.append(fuzz::AsciiUpper(title));
    for (qsizetype f = 1; f < family.Titles.size(); ++f) {
      // Its use of this title so far, then the column of the same use, made if none is.
      qsizetype use = 0;
      for (qsizetype g = 1; g < f; ++g) use += own[g] == own[f];
      int column = -1;
      for (qsizetype c = 2; c < joined.Titles.size() && column < 0; ++c)
        if (keys[c] == own[f] && use-- == 0) column = int(c);
      if (column < 0) {
        column = int(joined.Titles.size());
        joined.Titles.append(family.Titles[f]);
        keys.append(own[f]);
      }
      columnOf[size_t(f)] = column;
    }
    for (const QStringList &cells : family.Rows) {
      QStringList row;
      for (qsizetype f = 0; f < cells.size(); ++f) {
        const int column = columnOf[size_t(f)];
        while (row.size() <= column) row.append(QString());
        row[column] = cells[f];
      }
      while (row.size() < 2) row.append(QString());
      row[1] = family.Family;
      joined.Rows.push_back(row);
    }
  }
  for (QStringList &row : joined.Rows)
    while (row.size() < joined.Titles.size()) row.append(QString());
  return joined;
}

QString FamiliesLine(const std::vector<TFamilyAlone> &families) {
  QStringList reasons;
  int read = 0;
  for (const TFamilyAlone &family : families) {
    if (family.Read)
      ++read;
    else
      reasons.append(family.Family + QStringLiteral(": ") + ErrorBoxText(family.Error));
  }
  if (reasons.isEmpty()) return QStringLiteral("%1 families").arg(families.size());
  return QStringLiteral("%1 of %2 families; %3").arg(read).arg(families.size()).arg(reasons.join(u' '));
}

// Cell `col` of a row as its stored ids give it, without making a text of it.
QStringView StoredCell(const TStringGrid &grid, const TStringGrid::TRowIds &ids, int col) {
  return size_t(col) < ids.size() ? grid.TextOf(ids[size_t(col)]) : QStringView();
}

bool RowHolds(const TStringGrid &grid, int row, const QStringList &cells) {
  if (cells.size() != grid.ColCount()) return false;
  const TStringGrid::TRowIds ids = grid.StoredRowIds(row);
  for (int col = 0; col < grid.ColCount(); ++col)
    if (StoredCell(grid, ids, col) != cells[col]) return false;
  return true;
}

bool SameRow(const TStringGrid &grid, const TStringGrid &plain, int row) {
  const TStringGrid::TRowIds ids = grid.StoredRowIds(row), plainIds = plain.StoredRowIds(row);
  for (int col = 0; col < grid.ColCount(); ++col)
    if (StoredCell(grid, ids, col) != StoredCell(plain, plainIds, col)) return false;
  return true;
}

// The cells through the stored ids, and at the end through the texts a reader gets as well.
void CheckSameCells(const TStringGrid &grid, const TStringGrid &plain, const char *after, bool texts = false) {
  FUZZ_CHECK(grid.ColCount() == plain.ColCount() && grid.RowCount() == plain.RowCount(),
             "after %s: %dx%d, expected %dx%d", after, grid.ColCount(), grid.RowCount(), plain.ColCount(),
             plain.RowCount());
  for (int row = 0; row < grid.RowCount(); ++row)
    FUZZ_CHECK(SameRow(grid, plain, row) && (!texts || grid.Rows(row) == plain.Rows(row)),
               "after %s: row %d %s, expected %s", after, row, fuzz::Dump(grid.Rows(row)).c_str(),
               fuzz::Dump(plain.Rows(row)).c_str());
}

// The joined rows share shapes, each holding only its family's cells; sorted, with fewer
// columns shown and sorted again, then edited, they must hold what the same cells in ordinary
// rows hold after the same steps. The steps come from the input's last bytes.
void CheckShapedRows(TStringGrid &grid, const uint8_t *data, size_t size) {
  const auto byte = [&](size_t back) { return back < size ? data[size - 1 - back] : uint8_t(0); };
  TStringGrid plain(grid.ColCount(), grid.RowCount(), &MeasuredWidth);
  for (int row = 0; row < grid.RowCount(); ++row) plain.SetRows(row, grid.Rows(row));
  const int cols = grid.ColCount();

  const int first = byte(0) % (cols + 1);  // one past the grid: nothing moves
  SortRowsByColumn(grid, first);
  SortRowsByColumn(plain, first);
  CheckSameCells(grid, plain, "the sort");

  // Only the cells inside the count move with their rows.
  const int shown = 1 + byte(1) % cols;
  grid.SetColCount(shown);
  plain.SetColCount(shown);
  const int second = byte(2) % (shown + 1);
  SortRowsByColumn(grid, second);
  SortRowsByColumn(plain, second);
  grid.SetColCount(cols);
  plain.SetColCount(cols);
  CheckSameCells(grid, plain, "the sort of fewer columns");

  // A written cell makes its row an ordinary one, with every other cell kept.
  const int col = byte(3) % cols, row = byte(4) % grid.RowCount();
  const QString text = QStringLiteral("edited %1").arg(byte(5));
  grid.SetCells(col, row, text);
  plain.SetCells(col, row, text);
  SortRowsByColumn(grid, col);
  SortRowsByColumn(plain, col);
  CheckSameCells(grid, plain, "an edit and a sort", true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const QTemporaryDir dir(fuzz::ScratchFolder());
  const QByteArrayView input(data, qsizetype(size));

  std::vector<TFamilyAlone> alone;
  QStringList families;
  for (qsizetype from = 0; families.size() < FamilyNames.size();) {
    const qsizetype end = input.indexOf(kFileBreak, from);
    const QByteArrayView part = input.sliced(from, (end < 0 ? input.size() : end) - from);
    const QString family = FamilyNames[families.size()];
    const QString file = FamilyFileName(dir.path(), family);
    QFile::remove(file);
    if (part != QByteArrayView(&kMissingFile, 1)) fuzz::WriteFile(file, part);
    families.append(family);
    alone.push_back(LoadAlone(file, family));
    if (end < 0) break;
    from = end + kFileBreak.size();
  }

  TStringGrid grid(7, 25, &MeasuredWidth);
  grid.SetCells(3, 20, QStringLiteral("left from before"));
  const TAllFamilies all(grid, dir.path(), families);
  const TJoined expected = Join(alone);

  // The families line names the families read of all and why each other one is left out.
  int leftOutRecords = 0;
  for (const TFamilyAlone &family : alone)
    if (family.Read) leftOutRecords += family.LeftOutRecords;
  FUZZ_CHECK(all.FamiliesLine() == FamiliesLine(alone), "families line %s, expected %s",
             fuzz::Dump(all.FamiliesLine()).c_str(), fuzz::Dump(FamiliesLine(alone)).c_str());
  FUZZ_CHECK(all.LeftOutRecords() == leftOutRecords, "%d records left out, alone %d", all.LeftOutRecords(),
             leftOutRecords);

  FUZZ_CHECK(grid.ColCount() == expected.Titles.size(), "%d columns, expected %lld", grid.ColCount(),
             (long long)expected.Titles.size());
  FUZZ_CHECK(grid.RowCount() == qsizetype(expected.Rows.size()) + 1, "%d rows, expected %zu + 1", grid.RowCount(),
             expected.Rows.size());
  FUZZ_CHECK(grid.Rows(0) == expected.Titles, "titles %s, expected %s", fuzz::Dump(grid.Rows(0)).c_str(),
             fuzz::Dump(expected.Titles).c_str());
  for (size_t row = 0; row < expected.Rows.size(); ++row)
    FUZZ_CHECK(grid.Rows(int(row) + 1) == expected.Rows[row], "row %zu %s, expected %s", row + 1,
               fuzz::Dump(grid.Rows(int(row) + 1)).c_str(), fuzz::Dump(expected.Rows[row]).c_str());

  for (int col = 0; col < grid.ColCount(); ++col) {
    QString longest = expected.Titles[col];
    for (const QStringList &row : expected.Rows)
      if (row[col].size() > longest.size()) longest = row[col];
    FUZZ_CHECK(grid.ColWidths(col) == MeasuredWidth(QString(), longest) + kPadding, "column %d %d wide, longest %s",
               col, grid.ColWidths(col), fuzz::Dump(longest).c_str());
  }

  CheckShapedRows(grid, data, size);
  return 0;
}
