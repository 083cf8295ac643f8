// The family file export: its bytes, what it cannot hold, and hostile cells and a whole sample
// family loaded back through the program's own family loader.
#include "FamilyFileExport.h"
#include "CodePage1252.h"
#include "Export.h"
#include "FixedPitchMeasurer.h"
#include "HostileCells.h"
#include "QtPrinters.h"
#include "TableLines.h"
#include "TempDir.h"
#include "main.h"

#include <gtest/gtest.h>

namespace {

std::vector<QStringList> GridLines(const TStringGrid &grid) {
  std::vector<QStringList> lines;
  for (int row = 0; row < grid.RowCount(); ++row) lines.push_back(grid.Rows(row));
  return lines;
}

// The grid that the family loader shows for the file.
std::vector<QStringList> LoadedAsFamily(const QString &file) {
  TForm1 form(FixedPitchMeasurer());
  form.LoadTableFile(file);
  return GridLines(form.StringGrid1);
}

// The cell as a family file gives it back: what ends a line or the file as a blank, every
// character outside the code page as one "?".
QString AsHeld(const QString &cell) {
  QString held;
  for (qsizetype i = 0; i < cell.size(); ++i) {
    const QChar c = cell[i];
    if (c == u'\r' || c == u'\n' || c == QChar(0x1A)) {
      held += u' ';
    } else if (c.isHighSurrogate()) {
      held += u'?';
      ++i;
    } else {
      held += FitsWindows1252(QStringView(&c, 1)) ? c : QChar(u'?');
    }
  }
  return held;
}

TEST(FamilyFileExport, TheProgramsDialectInWindows1252) {
  const TTableSource table = TableOfLines({
      {"Name", "Value", "More", "Empty"},
      {"A > B", "\"", QString::fromUtf8("\u00e9\u20ac\u03a9"), ""},
      {"C", "a \"b\"", "x,y", ""},
  });
  EXPECT_EQ(FamilyFileBytes(table),
            "Name,Value,More,Empty\r\n"
            "\">A > B\",\"\",\xE9\x80?,\r\n"
            "C,\"a \"\"b\"\"\",\"x,y\",\r\n");
  EXPECT_EQ(CellsAFamilyFileChanges(table), 1);
}

TEST(FamilyFileExport, TellsWhichCellsItCannotHold) {
  struct TCase {
    const char *Cell;
    bool Held;
  };
  const TCase cases[] = {
      {"plain", true},
      {"\xC3\xA9\xE2\x82\xAC", true},
      {"tab\tand \"quote\", comma", true},
      {"\x01"
       "ctrl",
       true},
      {"\xCE\xA9", false},
      {"\xF0\x9F\x98\x80", false},
      {"line\nbreak", false},
      {"lone\rcr", false},
      {"end\x1a"
       "mark",
       false},
  };
  std::vector<QStringList> lines = {{"Title"}};
  for (const TCase &c : cases) {
    EXPECT_EQ(FamilyFileHolds(QString::fromUtf8(c.Cell)), c.Held) << c.Cell;
    lines.push_back({QString::fromUtf8(c.Cell)});
  }
  EXPECT_EQ(CellsAFamilyFileChanges(TableOfLines(lines)), 5);
}

TEST(FamilyFileExport, HostileCellsLoadBackThroughTheFamilyLoader) {
  const std::vector<QStringList> cells = HostileCells();
  TTempDir dir;
  const QString file = dir.File(QStringLiteral("Exported.csv"));
  WriteExport(file, TableOfLines(cells), TExportFormat::FamilyFile);
  const std::vector<QStringList> loaded = LoadedAsFamily(file);
  ASSERT_EQ(loaded.size(), cells.size());
  for (size_t row = 0; row < cells.size(); ++row) {
    ASSERT_EQ(loaded[row].size(), cells[row].size()) << row;
    for (qsizetype col = 0; col < cells[row].size(); ++col)
      EXPECT_EQ(loaded[row][col], AsHeld(cells[row][col])) << row << ", " << col;
  }
}

// A one-column table's rows and a table with rows but only empty cells after the name.
TEST(FamilyFileExport, NarrowAndEmptyRowsLoadBack) {
  const std::vector<std::vector<QStringList>> tables = {
      {{"Name"}, {"A"}, {"\""}, {" b "}},
      {{"Name", "X", "Y"}, {"A", "", ""}, {"B", "", "1"}},
      {{"Name", "", ""}, {"A", "1", ""}},
  };
  for (const auto &cells : tables) {
    TTempDir dir;
    const QString file = dir.File(QStringLiteral("Exported.csv"));
    WriteExport(file, TableOfLines(cells), TExportFormat::FamilyFile);
    EXPECT_EQ(LoadedAsFamily(file), cells) << TTempDir::Read(file).toStdString();
  }
}

// A whole family as the loader shows it, sorted, goes out and comes back cell for cell.
TEST(FamilyFileExport, ASampleFamilyLoadsBackAsItWasShown) {
  for (const char *family : {"PIC18 MCU", "dsPIC33 MCU"}) {
    TForm1 form(FixedPitchMeasurer());
    form.LoadTableFile(QStringLiteral(PARTSCOPE_SAMPLE_DATA "/%1.csv").arg(family));
    form.StringGrid1FixedCellClick(1, 0);
    TStringGrid &grid = form.StringGrid1;
    ASSERT_GT(grid.RowCount(), 10) << family;
    std::vector<int> rows;
    for (int row = 1; row < grid.RowCount(); ++row) rows.push_back(row);
    TTempDir dir;
    const QString file = dir.File(QStringLiteral("Exported.csv"));
    WriteExport(file, GridTable(grid, rows, AllGridColumns(grid)), TExportFormat::FamilyFile);
    EXPECT_EQ(LoadedAsFamily(file), GridLines(grid)) << family;
  }
}

}  // namespace
