// The columns of families joined side by side: the order first met, one column for titles that
// differ in case only, two for a title a family holds twice, and the titles each column
// gathered.
#include "TitleUnion.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Without full titles the list stays empty, and Sources then names a column by its short title, as
// it does for a full title that is an empty string.
TTableTitles Table(const QString &family, const QStringList &titles, std::vector<QString> fullTitles = {}) {
  return {family, titles, std::move(fullTitles)};
}

// Column 0 takes each table's first field whatever its title, so "Product" joins "Device", and
// column 1 is kept for the family. A file's own "Family" field therefore gets column 2.
TEST(TitleUnion, JoinsTitlesInTheOrderFirstMet) {
  struct TCase {
    const char *Name;
    std::vector<TTableTitles> Tables;
    QStringList Titles;
    // No field maps to 1, the family column. Where a title repeats within a table, its nth
    // occurrence goes to the nth column of that title: the third "Progr (Kb)" of C finds 2 and 5
    // taken and makes 6.
    std::vector<std::vector<int>> Columns;  // per table, the column of each field
  };
  const TCase cases[] = {
      {"one table keeps its order",
       {Table("A", {"Device", "RAM (B)", "Pins"})},
       {"Device", "Family", "RAM (B)", "Pins"},
       {{0, 2, 3}}},
      {"later tables add their new titles at the end",
       {Table("A", {"Device", "RAM (B)", "Pins"}), Table("B", {"Product", "Pins", "USB", "RAM (B)"})},
       {"Device", "Family", "RAM (B)", "Pins", "USB"},
       {{0, 2, 3}, {0, 3, 4, 2}}},
      {"case alone makes no new column; the first spelling shows",
       {Table("A", {"Device", "A/D bits"}), Table("B", {"Device", "A/D BITS", "Mhz"}), Table("C", {"x", "MHZ"})},
       {"Device", "Family", "A/D bits", "Mhz"},
       {{0, 2}, {0, 2, 3}, {0, 3}}},
      {"only the case of a to z: other letters keep their columns apart",
       {Table("A", {"Device", "\u00c9tat", "Gr\u00f6\u00dfe"}), Table("B", {"Device", "\u00e9tat", "GR\u00d6SSE"})},
       {"Device", "Family", "\u00c9tat", "Gr\u00f6\u00dfe", "\u00e9tat", "GR\u00d6SSE"},
       {{0, 2, 3}, {0, 4, 5}}},
      {"a title held twice takes two columns, the second made where it is first needed",
       {Table("A", {"Device", "Progr (Kb)", "Pins"}), Table("B", {"Device", "Progr (Kb)", "DMA", "progr (kb)"}),
        Table("C", {"Device", "Progr (Kb)", "Progr (Kb)", "Progr (Kb)"})},
       {"Device", "Family", "Progr (Kb)", "Pins", "DMA", "progr (kb)", "Progr (Kb)"},
       {{0, 2, 3}, {0, 2, 4, 5}, {0, 2, 5, 6}}},
      {"a table without fields adds nothing, and the next one titles the names",
       {Table("A", {}), Table("B", {"Product"}), Table("C", {"Device", "Family"})},
       {"Product", "Family", "Family"},
       {{}, {0}, {0, 2}}},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Name);
    TTitleUnion union_;
    // The tables must be added in order, because each result depends on the columns that earlier
    // ones made.
    for (size_t k = 0; k < c.Tables.size(); ++k) EXPECT_EQ(union_.Add(c.Tables[k]), c.Columns[k]) << "table " << k;
    EXPECT_EQ(union_.Titles(), c.Titles);
    EXPECT_EQ(union_.ColumnCount(), c.Titles.size());
  }
}

// Sources gives one line for each distinct full title, in the order first met, with the families
// that had it in brackets. Column 2 joins "Progr (Kb)" and "PROGR (KB)", yet lists two lines
// because the full titles differ.
TEST(TitleUnion, EachColumnListsTheTitlesItsFilesHadWithTheirFamilies) {
  TTitleUnion union_;
  union_.Add(Table("PIC10 MCU", {"Product", "Progr (Kb)", "Pins"}, {"", "Program Memory KBytes", "Pin Count"}));
  union_.Add(Table("PIC24F MCU", {"Product", "Progr (Kb)", "USB"}, {"", "Flash (KB)", ""}));
  union_.Add(Table("PIC32 MCU", {"Device", "PROGR (KB)", "Pins"}, {"", "Flash (KB)", "Pin Count"}));
  union_.Add(Table("dsPIC33 MCU", {"Product", "USB"}));
  EXPECT_EQ(union_.Sources(0), "Product (PIC10 MCU, PIC24F MCU, dsPIC33 MCU)\nDevice (PIC32 MCU)");
  EXPECT_EQ(union_.Sources(1), "");  // the family column comes from no file
  EXPECT_EQ(union_.Sources(2), "Program Memory KBytes (PIC10 MCU)\nFlash (KB) (PIC24F MCU, PIC32 MCU)");
  EXPECT_EQ(union_.Sources(3), "Pin Count (PIC10 MCU, PIC32 MCU)");
  EXPECT_EQ(union_.Sources(4), "USB (PIC24F MCU, dsPIC33 MCU)");
  // The columns run from 0 to 4, so 5 and -1 are out of range and give an empty text.
  EXPECT_EQ(union_.Sources(5), "");
  EXPECT_EQ(union_.Sources(-1), "");
}

// Many columns are joined by looking titles up, not by comparing each with all.
TEST(TitleUnion, TenThousandTitlesOfOneTableMeetTheOthersOnce) {
  QStringList wide{"Device"};
  for (int i = 0; i < 10000; ++i) wide.append(QStringLiteral("Column %1").arg(i));
  TTitleUnion union_;
  // The narrow table goes first, so "Column 9999" already has column 2 and "Other" column 3 when
  // the wide one arrives.
  union_.Add(Table("A", {"Device", "Column 9999", "Other"}));
  const std::vector<int> columns = union_.Add(Table("B", wide));
  // Names and family, the two titles of A, then the 9999 titles of B that A lacks.
  EXPECT_EQ(union_.ColumnCount(), 2 + 2 + 9999);
  // "Column i" is field i + 1 of the wide table, as "Device" is field 0.
  EXPECT_EQ(columns[10000], 2);  // "Column 9999" met first in A
  EXPECT_EQ(columns[1], 4);
  EXPECT_EQ(union_.Titles().last(), "Column 9998");
}

}  // namespace
