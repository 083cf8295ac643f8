// The CSV table: loading, the record cursor, deleting and renaming, saving, write-back.
#include "ErrorMatchers.h"
#include "OtherUser.h"
#include "QelCSV.h"
#include "QtPrinters.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <climits>
#include <functional>
#include <optional>
#include <random>

namespace {

using testing::HasSubstr;
using testing::StrEq;
using testing::ThrowsMessage;

using TRows = QList<QStringList>;

// Every record, read through the cursor (which ends on the last record).
TRows Rows(TCommaSeparatedValues &table) {
  // This moves the table's own cursor, so a check of Current() or CurrentRecord() on the state
  // before has to come first. An empty table gives no rows and leaves the cursor at -1.
  TRows rows;
  for (int i = 0; i < table.RecordCount(); ++i) {
    table.GoToRecord(i);
    rows.append(table.CurrentRecord().Items());
  }
  return rows;
}

QStringList Titles(const TCommaSeparatedValues &table) { return table.FieldNames().Items(); }

// A snapshot for showing that a failed call changed nothing. It holds the values of the current
// record only, so a change in another record would show just through the record count.
struct TState {
  QStringList Titles, Record;
  int Records, Current;
  bool Modified;
  bool operator==(const TState &) const = default;
};

// Reads through const methods alone, so taking the snapshot does not move the cursor as Rows does.
TState StateOf(const TCommaSeparatedValues &table) {
  return {Titles(table), table.CurrentRecord().Items(), table.RecordCount(), table.Current(), table.Modified()};
}

// A string of one NUL character. Made from the literal "\0" it would be empty, because a C string
// ends at its first NUL.
const QString Nul(QChar(0));

// ---------------------------------------------------------------------------------------
// Loading

TEST(CsvTableLoad, FileContentsBecomeHeaderAndRecords) {
  // The expected field and record counts are taken from the sizes of these lists, so a case cannot
  // state them differently.
  struct TCase {
    const char *Name;
    QByteArray Bytes;
    QStringList Titles;
    TRows Records;
  };
  // Blanks outside quotes are trimmed, and blanks inside them belong to a value: abc with a blank
  // before the comma gives abc, while the same text in quotes keeps the blank. Titles lose their
  // blanks even inside quotes. Byte 26 works by its place: at a line start it ends the file, while
  // later in a line it cuts only the rest of that line, so 3,4 still follows 1,2. The case with
  // NUL bytes passes its length, 13, as the text would otherwise end at the first of them.
  const TCase cases[] = {
      {"empty file", "", {}, {}},
      {"blank lines only", "\r\n  \r\n\t\n\n \x01\n", {}, {}},
      {"header only", "Device,Vdd,Flash\r\n", {"Device", "Vdd", "Flash"}, {}},
      {"header only, no line end", "Device", {"Device"}, {}},
      {"titles trimmed, quoted blanks of values kept",
       "\" Device \",  Vdd\t,\"\tX \"\r\n\" a \",b , c\r\n",
       {"Device", "Vdd", "X"},
       {{" a ", "b", "c"}}},
      {"short records padded, long ones cut",
       "a,b,c\nx\n1,2,3,4,5\n,\n",
       {"a", "b", "c"},
       {{"x", "", ""}, {"1", "2", "3"}, {"", "", ""}}},
      {"a short record after a long one gets empty values, not the old ones",
       "a,b,c\n1,2,3,4\nx\n",
       {"a", "b", "c"},
       {{"1", "2", "3"}, {"x", "", ""}}},
      {"values that differ only in case, blanks or accents stay apart",
       "v,w\nabc,\xE9\nABC,\xC9\nAbc,e\nabc ,\xE9\n\"abc \",\xE9\nabc,\"\xE9\t\"\n",
       {"v", "w"},
       {{"abc", QString::fromUtf16(u"\u00E9")},
        {"ABC", QString::fromUtf16(u"\u00C9")},
        {"Abc", "e"},
        {"abc", QString::fromUtf16(u"\u00E9")},
        {"abc ", QString::fromUtf16(u"\u00E9")},
        {"abc", QString::fromUtf16(u"\u00E9\t")}}},
      {"unclosed quote lines before the header are skipped", "\"\n  \"  \na,b\n1,2\n", {"a", "b"}, {{"1", "2"}}},
      {"unclosed quote line after the header is a record of empty values",
       "a,b\n\"\n1,2\n",
       {"a", "b"},
       {{"", ""}, {"1", "2"}}},
      {"blank lines between records are skipped", "a\n\n1\n  \t\n2\r\n\r\n", {"a"}, {{"1"}, {"2"}}},
      {"a lone CR disappears and joins the pieces",
       "na\rme,b\r\n1,\r2\r\n3\r,4",
       {"name", "b"},
       {{"1", "2"}, {"3", "4"}}},
      {"byte 26 at a line start ends the file",
       "a,b\n1,2\n\x1a"
       "3,4\n5,6\n",
       {"a", "b"},
       {{"1", "2"}}},
      {"byte 26 inside a record line", "a,b\n1,2\x1a,9\n3,4\n", {"a", "b"}, {{"1", "2"}, {"3", "4"}}},
      {"byte 26 inside the header line", "a,b\x1a,c\n1,2,3\n", {"a", "b"}, {{"1", "2"}}},
      {"byte 26 before everything",
       "\x1a"
       "a,b\n1,2\n",
       {},
       {}},
      {"only bytes 26", "\x1a\x1a\x1a\n\x1a", {}, {}},
      {"last record without line end", "a\n1", {"a"}, {{"1"}}},
      {"control characters at line ends are trimmed, inside kept",
       "a,b\n\x01x,y\x02\np\x01q,r\n",
       {"a", "b"},
       {{"x", "y"}, {"p\x01q", "r"}}},
      {"NUL bytes", QByteArray("a\0b,c\n1,\0\n\0\0\n", 13), {"a" + Nul + "b", "c"}, {{"1", ""}}},
      {"a UTF-8 mark is text",
       "\xEF\xBB\xBF"
       "a,b\n",
       {QString::fromUtf16(u"\u00EF\u00BB\u00BFa"), "b"},
       {}},
      {"Windows-1252 text",
       "\x80,\xE9\n\x9F,\x81\n",
       {QString::fromUtf16(u"\u20AC"), QString::fromUtf16(u"\u00E9")},
       {{QString::fromUtf16(u"\u0178"), QString::fromUtf16(u"\u0081")}}},
      {"empty titles", ", ,\n1,2,3\n", {"", "", ""}, {{"1", "2", "3"}}},
      {"one field with empty and quote values", "a\n,\n\"\"\"\"\n", {"a"}, {{""}, {"\"\""}}},
      {"a quoted line break reads as two lines", "a,b\n\"x\r\ny\",z\n", {"a", "b"}, {{"x", ""}, {"y,z", ""}}},
      {"quoted blanks around a title", "\"  Name  \" , \"Vdd\"\n", {"Name", "Vdd"}, {}},
  };
  // Each case gets its own folder and table, so nothing left from one file can hide a wrong
  // reading of the next.
  for (const TCase &c : cases) {
    TTempDir dir;
    const QString name = dir.Write("t.csv", c.Bytes);
    TCommaSeparatedValues table;
    table.LoadFromFile(name);
    EXPECT_EQ(Titles(table), c.Titles) << c.Name;
    EXPECT_EQ(table.FieldCount(), c.Titles.size()) << c.Name;
    EXPECT_EQ(table.RecordCount(), c.Records.size()) << c.Name;
    EXPECT_FALSE(table.Modified()) << c.Name;
    // A table without records has no valid cursor position, yet its current record can be read: it
    // has one empty value per title. A null QString compares equal to an empty one, so the list
    // below matches either.
    if (c.Records.isEmpty()) {
      EXPECT_EQ(table.Current(), -1) << c.Name;
      EXPECT_EQ(table.CurrentRecord().Items(), QStringList(c.Titles.size(), QString())) << c.Name;
    } else {
      EXPECT_EQ(table.Current(), 0) << c.Name;
      EXPECT_EQ(table.CurrentRecord().Items(), c.Records[0]) << c.Name;
    }
    // Last of the checks, because it leaves the cursor on the last record and the checks above
    // expect it on the first.
    EXPECT_EQ(Rows(table), c.Records) << c.Name;
  }
}

TEST(CsvTableLoad, ConstructorLoadsAndIsNotModified) {
  TTempDir dir;
  const QString name = dir.Write("t.csv", "a,b\n1,2\n3,4\n");
  // The constructor also keeps the name for writing back at destruction. With no deletion the
  // table stays unmodified, and the file is left as it is.
  TCommaSeparatedValues table(name);
  EXPECT_EQ(Titles(table), (QStringList{"a", "b"}));
  EXPECT_EQ(table.RecordCount(), 2);
  EXPECT_EQ(table.Current(), 0);
  EXPECT_EQ(table.CurrentRecord().Items(), (QStringList{"1", "2"}));
  EXPECT_FALSE(table.Modified());

  // A table that never loaded anything gives the same answers as one loaded from an empty file.
  TCommaSeparatedValues empty;
  EXPECT_EQ(empty.FieldCount(), 0);
  EXPECT_EQ(empty.RecordCount(), 0);
  EXPECT_EQ(empty.Current(), -1);
  EXPECT_EQ(empty.CurrentRecord().Count(), 0);
  EXPECT_FALSE(empty.Modified());
}

TEST(CsvTableLoad, FileNamesWithBlanksAndNonAsciiCharacters) {
  TTempDir dir;
  // The name holds a character that Windows-1252 lacks, so it would not survive a conversion to
  // the code page used for the file's contents.
  const QString name = dir.Write(QString::fromUtf16(u"PIC16 MCU \u00E9\u4E2D.csv"), "a\n1\n");
  TCommaSeparatedValues table(name);
  EXPECT_EQ(table.RecordCount(), 1);
  table.DeleteRecord(0);
  // Saving does not clear the modified flag, so the destructor writes the same contents to this
  // name once more. The folder object is declared before the table and therefore outlives it.
  table.SaveToFile(name);
  EXPECT_EQ(TTempDir::Read(name), QByteArray("a\r\n"));
}

TEST(CsvTableLoad, EachLoadReplacesEverything) {
  TTempDir dir;
  const QString wide = dir.Write("wide.csv", "a,b,c\n1,2,3\n4,5,6\n7,8,9\n");
  const QString narrow = dir.Write("narrow.csv", "x,y\nq,r\n");
  const QString blank = dir.Write("blank.csv", "\n\n");
  TCommaSeparatedValues table;
  table.LoadFromFile(wide);
  // The cursor, a column, a record and the modified flag are all changed before the next load, so
  // a leftover of any of them would show in the narrower, shorter table.
  table.GoToRecord(2);
  table.DeleteField(1);
  table.DeleteRecord(0);
  table.LoadFromFile(narrow);
  EXPECT_EQ(Titles(table), (QStringList{"x", "y"}));
  EXPECT_EQ(table.Current(), 0);
  EXPECT_FALSE(table.Modified());
  EXPECT_EQ(Rows(table), (TRows{{"q", "r"}}));
  // The deletions changed only the table in memory, so the wide file gives all three columns and
  // records again.
  table.LoadFromFile(wide);
  EXPECT_EQ(Rows(table), (TRows{{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}}));
  table.LoadFromFile(blank);
  EXPECT_EQ(table.FieldCount(), 0);
  EXPECT_EQ(table.RecordCount(), 0);
  EXPECT_EQ(table.Current(), -1);
  EXPECT_EQ(table.CurrentRecord().Count(), 0);
}

TEST(CsvTableLoad, MissingFileIsARangeErrorAfterEmptyingTheTable) {
  TTempDir dir;
  const QString good = dir.Write("good.csv", "a,b\n1,2\n");
  // The message must repeat each name character for character. The name with %1, %s and %d would
  // come out altered if it were used as a format itself, and the empty name leaves two blanks side
  // by side in the message.
  const QStringList missing = {
      dir.Path() + "/./sub/../missing.csv",  // the name exactly as passed, not cleaned
      dir.Path() + "/100%1 %s %d.csv",
      "no-such-family-file.csv",
      dir.Path(),  // a directory counts as missing
      dir.Path() + "/",
      "",
  };
  for (const QString &name : missing) {
    TCommaSeparatedValues table;
    // Loaded afresh for every name, so that the empty table checked below is the work of the
    // failed load and not of the case before.
    table.LoadFromFile(good);
    EXPECT_THAT([&] { table.LoadFromFile(name); },
                ThrowsMessage<ERangeError>(StrEq(("File " + name + " does not exist.").toStdString())));
    EXPECT_EQ(table.FieldCount(), 0) << name.toStdString();
    EXPECT_EQ(table.RecordCount(), 0) << name.toStdString();
    EXPECT_EQ(table.Current(), -1) << name.toStdString();
    EXPECT_EQ(table.CurrentRecord().Count(), 0) << name.toStdString();
    // The lookup by title must be emptied together with the titles, or a later search would return
    // a field number that no longer exists.
    EXPECT_EQ(table.IndexOfField("a"), -1) << name.toStdString();
  }
  const QString name = dir.File("absent.csv");
  EXPECT_THAT([&] { TCommaSeparatedValues table(name); },
              ThrowsMessage<ERangeError>(StrEq(("File " + name + " does not exist.").toStdString())));
  // The name given at creation is also the one for writing back, so this makes sure that a failed
  // creation leaves no new file behind.
  EXPECT_FALSE(QFileInfo::exists(name));
}

// ---------------------------------------------------------------------------------------
// Fields

TEST(CsvTableFields, IndexOfFieldIsCaselessAndFindsTheFirst) {
  TTempDir dir;
  // The titles get the numbers 0 Device, 1 VDD, 2 device, 3 Flash (KB), 4 empty and 5 vdd. Two
  // pairs differ only in case.
  TCommaSeparatedValues table(dir.Write("t.csv", "Device, VDD ,device,Flash (KB),,vdd\n"));
  struct TCase {
    QString Name;
    int Index;
  };
  // The whole title has to match, apart from case. The name searched for is not trimmed, so "Vdd "
  // is not found, nor is the beginning "Flash". An empty name finds the empty title at 4.
  const TCase cases[] = {{"Device", 0}, {"DEVICE", 0}, {"vdd", 1},    {"Vdd", 1},    {"flash (kb)", 3},
                         {"", 4},       {"Vdd ", -1},  {"Flash", -1}, {"Devic", -1}, {"RAM", -1}};
  for (const TCase &c : cases) EXPECT_EQ(table.IndexOfField(c.Name), c.Index) << c.Name.toStdString();
  // Without any fields even the empty name has nothing to match.
  EXPECT_EQ(TCommaSeparatedValues().IndexOfField(""), -1);
  EXPECT_EQ(TCommaSeparatedValues().IndexOfField("Device"), -1);
}

TEST(CsvTableFields, DeleteFieldRemovesTitleValuesAndCurrentEntry) {
  TTempDir dir;
  TCommaSeparatedValues table;
  table.LoadFromFile(dir.Write("t.csv", "a,b,c,d\n1,2,3,4\n5,6,7,8\n"));
  // The cursor stands on the second record, so the deletion must also take the value out of the
  // current record there: 5,6,7,8 becomes 5,7,8.
  table.GoToRecord(1);
  table.DeleteField(1);
  EXPECT_TRUE(table.Modified());
  EXPECT_EQ(Titles(table), (QStringList{"a", "c", "d"}));
  EXPECT_EQ(table.FieldCount(), 3);
  EXPECT_EQ(table.Current(), 1);
  EXPECT_EQ(table.CurrentRecord().Items(), (QStringList{"5", "7", "8"}));
  // The fields after the deleted one move down, c from 2 to 1, so field numbers fetched before a
  // deletion must be looked up again.
  EXPECT_EQ(table.IndexOfField("c"), 1);
  EXPECT_EQ(table.IndexOfField("b"), -1);
  // The order matters: after deleting number 0 first, two fields would be left and number 2 would
  // raise.
  table.DeleteField(2);  // the last field
  table.DeleteField(0);  // the first field
  EXPECT_EQ(Titles(table), QStringList{"c"});
  EXPECT_EQ(Rows(table), (TRows{{"3"}, {"7"}}));
  table.DeleteRecord(0);  // the columns left behind stay consistent
  EXPECT_EQ(Rows(table), (TRows{{"7"}}));
  table.DeleteField(0);
  EXPECT_EQ(table.FieldCount(), 0);
  EXPECT_EQ(table.CurrentRecord().Count(), 0);
  // Records are counted apart from the fields, so the one left stays even though it no longer has
  // any values.
  EXPECT_EQ(table.RecordCount(), 1);
}

TEST(CsvTableFields, DeleteFieldOfATableWithoutRecords) {
  TTempDir dir;
  TCommaSeparatedValues table;
  table.LoadFromFile(dir.Write("t.csv", "a,b,c\n"));
  // With no record to change, the deletion still has to shorten the row of empty values that
  // stands for the current record, and it still counts as a modification.
  table.DeleteField(0);
  EXPECT_EQ(Titles(table), (QStringList{"b", "c"}));
  EXPECT_EQ(table.CurrentRecord().Items(), (QStringList{"", ""}));
  EXPECT_EQ(table.Current(), -1);
  EXPECT_TRUE(table.Modified());
}

TEST(CsvTableFields, RenameFieldChangesOnlyTheTitle) {
  TTempDir dir;
  TCommaSeparatedValues table;
  table.LoadFromFile(dir.Write("t.csv", "Program Memory Size (KB),Vdd\n1,2\n"));
  // Unlike titles read from a file, a new title is not trimmed, and lookups then need its blanks
  // too.
  table.RenameField(0, "  Flash  ");
  EXPECT_EQ(Titles(table), (QStringList{"  Flash  ", "Vdd"}));  // taken as it is
  EXPECT_FALSE(table.Modified());
  EXPECT_EQ(table.IndexOfField("  flash  "), 0);
  EXPECT_EQ(table.CurrentRecord().Items(), (QStringList{"1", "2"}));
  // Sets the modified flag first, so that the next rename shows the other half of the rule:
  // renaming neither sets the flag nor clears it.
  table.DeleteRecord(0);
  table.RenameField(1, "");
  EXPECT_TRUE(table.Modified());  // not cleared either
  EXPECT_EQ(Titles(table), (QStringList{"  Flash  ", ""}));
}

TEST(CsvTableFields, BadFieldNumbersRaiseAndChangeNothing) {
  TTempDir dir;
  TCommaSeparatedValues table;
  table.LoadFromFile(dir.Write("t.csv", "a,b,c\n1,2,3\n"));
  // With fields 0 to 2, the value 3 is the first one too high and -1 the first too low. The two
  // extremes would overflow in a check that first adds or subtracts 1.
  for (int bad : {3, -1, 4, INT_MIN, INT_MAX}) {
    const QString expected = QStringLiteral("FieldNumber %1 is not within the valid range of 0..2").arg(bad);
    // The snapshot is taken anew for each number, and both calls are held against it: the range
    // check has to come before any change, including the modified flag.
    const TState before = StateOf(table);
    EXPECT_THAT([&] { table.DeleteField(bad); }, ThrowsMessage<ERangeError>(StrEq(expected.toStdString())));
    EXPECT_TRUE(StateOf(table) == before) << bad;
    EXPECT_THAT([&] { table.RenameField(bad, "x"); }, ThrowsMessage<ERangeError>(StrEq(expected.toStdString())));
    EXPECT_TRUE(StateOf(table) == before) << bad;
  }
  // The upper limit in the message is the field count less 1, so a table without fields reports
  // the range 0..-1 and refuses even 0.
  TCommaSeparatedValues empty;
  EXPECT_THAT([&] { empty.DeleteField(0); },
              ThrowsMessage<ERangeError>(StrEq("FieldNumber 0 is not within the valid range of 0..-1")));
  EXPECT_THAT([&] { empty.RenameField(-1, "x"); },
              ThrowsMessage<ERangeError>(StrEq("FieldNumber -1 is not within the valid range of 0..-1")));
  EXPECT_FALSE(empty.Modified());
}

// ---------------------------------------------------------------------------------------
// Records and the cursor

const QByteArray FiveRecords = "n,v\nA,1\nB,2\nC,3\nD,4\nE,5\n";

TEST(CsvTableRecords, GoToRecordMovesTheCursor) {
  TTempDir dir;
  TCommaSeparatedValues table;
  table.LoadFromFile(dir.Write("t.csv", FiveRecords));
  // The jumps go forwards and backwards. Record i holds the letter i places after A and the number
  // i + 1, so index 3 must give D and 4.
  for (int i : {3, 0, 4, 1}) {
    table.GoToRecord(i);
    EXPECT_EQ(table.Current(), i);
    EXPECT_EQ(table.CurrentRecord().Items(), (QStringList{QString(QChar('A' + i)), QString::number(i + 1)}));
  }
  EXPECT_FALSE(table.Modified());
}

TEST(CsvTableRecords, BadRecordIndexesRaiseAndChangeNothing) {
  TTempDir dir;
  TCommaSeparatedValues table;
  table.LoadFromFile(dir.Write("t.csv", FiveRecords));
  // The cursor is put in the middle, so that a bad index which was clamped to the first or the
  // last record would change the snapshot.
  table.GoToRecord(2);
  for (int bad : {5, -1, 6, INT_MIN, INT_MAX}) {
    const QString expected = QStringLiteral("Index %1 is not within the valid range of 0..4").arg(bad);
    const TState before = StateOf(table);
    EXPECT_THAT([&] { table.GoToRecord(bad); }, ThrowsMessage<ERangeError>(StrEq(expected.toStdString())));
    EXPECT_TRUE(StateOf(table) == before) << bad;
    EXPECT_THAT([&] { table.DeleteRecord(bad); }, ThrowsMessage<ERangeError>(StrEq(expected.toStdString())));
    EXPECT_TRUE(StateOf(table) == before) << bad;
  }
  EXPECT_THAT([&] { table.GoToRecord(5); },
              ThrowsMessage<ERangeError>(StrEq("Index 5 is not within the valid range of 0..4")));

  TCommaSeparatedValues empty;
  EXPECT_THAT([&] { empty.GoToRecord(0); },
              ThrowsMessage<ERangeError>(StrEq("Index 0 is not within the valid range of 0..-1")));
  EXPECT_THAT([&] { empty.DeleteRecord(-1); },
              ThrowsMessage<ERangeError>(StrEq("Index -1 is not within the valid range of 0..-1")));
  // Two fields but no records: the range in the message comes from the record count, so index 0 is
  // refused here as well.
  TCommaSeparatedValues headerOnly;
  headerOnly.LoadFromFile(dir.Write("h.csv", "a,b\n"));
  EXPECT_THAT([&] { headerOnly.DeleteRecord(0); },
              ThrowsMessage<ERangeError>(StrEq("Index 0 is not within the valid range of 0..-1")));
  EXPECT_FALSE(headerOnly.Modified());
  EXPECT_EQ(headerOnly.CurrentRecord().Items(), (QStringList{"", ""}));
}

TEST(CsvTableRecords, CursorAfterDeleteRecord) {
  // Left spells the first values of the remaining records in order, so one string shows both which
  // record went and that the others kept their order.
  struct TCase {
    int Current, Deleted, NewCurrent;
    const char *NewCurrentName;
    const char *Left;
  };
  // The cursor keeps its number, not its record, and is lowered only when that number falls off
  // the end: the new position is the smaller of the old one and the new record count less 1. From
  // 2, deleting record 0 leaves 2, which is now D instead of C. From 4, deleting record 1 gives 3,
  // which is still E.
  const TCase cases[] = {
      {2, 0, 2, "D", "BCDE"},                          // the number stays and now names the record that followed
      {1, 0, 1, "C", "BCDE"}, {4, 1, 3, "E", "ACDE"},  // the last stays current under its lower number
      {4, 4, 3, "D", "ABCD"},                          // deleting the current last record: the new last
      {2, 2, 2, "D", "ABDE"},                          // deleting the current one: the one that followed
      {0, 4, 0, "A", "ABCD"}, {0, 0, 0, "B", "BCDE"}, {3, 4, 3, "D", "ABCD"},
  };
  for (const TCase &c : cases) {
    TTempDir dir;
    TCommaSeparatedValues table;
    table.LoadFromFile(dir.Write("t.csv", FiveRecords));
    table.GoToRecord(c.Current);
    table.DeleteRecord(c.Deleted);
    const std::string label = "current " + std::to_string(c.Current) + ", deleted " + std::to_string(c.Deleted);
    EXPECT_TRUE(table.Modified()) << label;
    EXPECT_EQ(table.RecordCount(), 4) << label;
    // The cursor and the current record are checked before Rows is called below, since that call
    // walks the cursor to the end.
    EXPECT_EQ(table.Current(), c.NewCurrent) << label;
    ASSERT_EQ(table.CurrentRecord().Count(), 2) << label;
    EXPECT_EQ(table.CurrentRecord()[0], c.NewCurrentName) << label;
    QString left;
    for (const QStringList &row : Rows(table)) left += row[0];
    EXPECT_EQ(left, c.Left) << label;
  }
}

TEST(CsvTableRecords, DeletingEveryRecord) {
  TTempDir dir;
  TCommaSeparatedValues table;
  table.LoadFromFile(dir.Write("t.csv", "a,b\nx,y\n"));
  // Deleting the only record leaves the cursor at -1. The values x and y must not linger in the
  // current record, which keeps its two places but empty.
  table.DeleteRecord(0);
  EXPECT_EQ(table.RecordCount(), 0);
  EXPECT_EQ(table.Current(), -1);
  EXPECT_EQ(table.CurrentRecord().Items(), (QStringList{"", ""}));
  EXPECT_TRUE(table.Modified());
  EXPECT_EQ(table.FieldCount(), 2);

  table.LoadFromFile(dir.Write("t5.csv", FiveRecords));
  table.GoToRecord(3);
  // The index follows the shrinking count: 5/2, 4/2, 3/2, 2/2 and 1/2 give 2, 2, 1, 1 and 0, which
  // removes C, D, B, E and A. The cursor starts at 3 and is pushed down from the second deletion
  // on, until it reaches -1.
  for (int i = 0; i < 5; ++i) table.DeleteRecord(table.RecordCount() / 2);
  EXPECT_EQ(table.RecordCount(), 0);
  EXPECT_EQ(table.Current(), -1);
  EXPECT_EQ(table.CurrentRecord().Items(), (QStringList{"", ""}));
}

// ---------------------------------------------------------------------------------------
// The modified flag and writing back

TEST(CsvTableModified, OnlyRecordAndFieldDeletionsModify) {
  TTempDir dir;
  const QString name = dir.Write("t.csv", FiveRecords);
  const QString other = dir.File("other.csv");
  TCommaSeparatedValues table;
  table.LoadFromFile(name);
  // Moving, renaming and saving come first, on a table just loaded, so the flag is still false if
  // none of them sets it.
  table.GoToRecord(3);
  table.RenameField(0, "x");
  EXPECT_EQ(table.IndexOfField("x"), 0);
  table.SaveToFile(other);
  EXPECT_FALSE(table.Modified());
  table.DeleteRecord(0);
  EXPECT_TRUE(table.Modified());
  // Saving does not count as having stored the change: the flag is still set after this, after a
  // move and after a rename. A table created with a file name would thus still write to that file
  // at destruction.
  table.SaveToFile(other);
  table.GoToRecord(0);
  table.RenameField(0, "y");
  EXPECT_TRUE(table.Modified());
  // A load that succeeds replaces the contents, so there is no change left to write and the flag
  // is cleared.
  table.LoadFromFile(name);
  EXPECT_FALSE(table.Modified());
  table.DeleteField(1);
  EXPECT_TRUE(table.Modified());
}

// One change to a table and what its destruction must leave in the file. Change works on the table
// in place, before its destructor runs.
struct TWriteBackCase {
  const char *Name;
  std::function<void(TCommaSeparatedValues &)> Change;
  std::optional<QByteArray> Written;  // none: the file keeps its bytes
};

TEST(CsvTableWriteBack, DestructorWritesOnlyAModifiedTableWithAFileName) {
  const QByteArray original = "n , v\nA,1\nB,2\n";  // saving would rewrite it visibly
  // A rename alone is lost, because it does not set the modified flag. Together with a deletion
  // the whole table is written, so the new title reaches the file as well.
  const TWriteBackCase cases[] = {
      {"unchanged", [](TCommaSeparatedValues &) {}, std::nullopt},
      {"cursor moved", [](TCommaSeparatedValues &t) { t.GoToRecord(1); }, std::nullopt},
      {"renamed only", [](TCommaSeparatedValues &t) { t.RenameField(0, "Name"); }, std::nullopt},
      {"record deleted", [](TCommaSeparatedValues &t) { t.DeleteRecord(0); }, QByteArray("n,v\r\nB,2\r\n")},
      {"field deleted", [](TCommaSeparatedValues &t) { t.DeleteField(0); }, QByteArray("v\r\n1\r\n2\r\n")},
      {"renamed and deleted",
       [](TCommaSeparatedValues &t) {
         t.RenameField(1, "Value");
         t.DeleteRecord(1);
       },
       QByteArray("n,Value\r\nA,1\r\n")},
  };
  for (const TWriteBackCase &c : cases) {
    TTempDir dir;
    const QString name = dir.Write("t.csv", original);
    {
      // The inner block is there to destroy the table before the file is read. Writing back
      // happens in the destructor, so a read inside the block would still see the old bytes.
      TCommaSeparatedValues table(name);
      c.Change(table);
    }
    // Without an expected text the file must hold its original bytes, including the blanks around
    // the titles and the LF line ends.
    EXPECT_EQ(TTempDir::Read(name), c.Written.value_or(original)) << c.Name;
  }
}

TEST(CsvTableWriteBack, TableWithoutFileNameIsNeverWritten) {
  TTempDir dir;
  const QString name = dir.Write("t.csv", "a\n1\n2\n");
  {
    TCommaSeparatedValues table;
    // Loading does not give the table a name to write back to. Only creation with a name does
    // that.
    table.LoadFromFile(name);
    table.DeleteRecord(0);
    // Without a modified table the test would pass for the wrong reason, so it stops here if the
    // flag is not set.
    ASSERT_TRUE(table.Modified());
  }
  EXPECT_EQ(TTempDir::Read(name), QByteArray("a\n1\n2\n"));
}

TEST(CsvTableWriteBack, WritesToTheNameGivenAtCreation) {
  TTempDir dir;
  const QString first = dir.Write("first.csv", "a\n1\n");
  const QString second = dir.Write("second.csv", "b\n2\n3\n");
  {
    TCommaSeparatedValues table(first);
    // The contents now come from the second file, but the name for writing back stays the first.
    // The first file therefore ends up with the second one's title and remaining record, while the
    // second keeps its bytes.
    table.LoadFromFile(second);
    table.DeleteRecord(0);
  }
  EXPECT_EQ(TTempDir::Read(first), QByteArray("b\r\n3\r\n"));
  EXPECT_EQ(TTempDir::Read(second), QByteArray("b\n2\n3\n"));
}

// ---------------------------------------------------------------------------------------
// Saving

TEST(CsvTableSave, WritesWindows1252WithCrLfAfterEveryLine) {
  TTempDir dir;
  // Reading and saving treat a value of quotes only differently. The text \"\" is read as one
  // quote, and that quote is saved as four: it is doubled and then put in quotes. The last line
  // has one value and is padded to four.
  const QByteArray source =
      "Device, \"Vdd range\" ,Note,Price\n"
      "PIC10F200,2.0-5.5,\"say \"\"hi\"\"\", \n"
      "\"a,b\",\" x \",\xE9\x80,\n"
      "\t\"\",,\"\",\n"
      "x\n";
  TCommaSeparatedValues table;
  table.LoadFromFile(dir.Write("in.csv", source));
  // Nothing in the source needs quotes for this title. The blank in the new name does, so quoting
  // is decided from the value when it is saved, not remembered from the file.
  table.RenameField(2, "No te");
  // Characters without a place in Windows-1252 are saved as question marks and do not make the
  // save fail. The title in memory keeps them.
  table.RenameField(3, QString::fromUtf16(u"Pr\u4E2Dce\u0100"));  // outside the code page
  const QString out = dir.File("out.csv");
  table.SaveToFile(out);
  EXPECT_EQ(TTempDir::Read(out), QByteArray("Device,\"Vdd range\",\"No te\",Pr?ce?\r\n"
                                            "PIC10F200,2.0-5.5,\"say \"\"hi\"\"\",\r\n"
                                            "\"a,b\",\" x \",\xE9\x80,\r\n"
                                            "\"\"\"\",,\"\"\"\",\r\n"
                                            "x,,,\r\n"));
  EXPECT_EQ(table.Current(), 3);  // the cursor ends on the last record
  EXPECT_EQ(table.CurrentRecord().Items(), (QStringList{"x", "", "", ""}));
  // Two renames and a save have happened by now, and none of them counts as a modification.
  EXPECT_FALSE(table.Modified());
}

TEST(CsvTableSave, TablesWithoutRecordsOrFields) {
  TTempDir dir;
  TCommaSeparatedValues empty;
  // The header line is written even when there are no titles, so an empty table gives a file with
  // just one line end.
  empty.SaveToFile(dir.File("empty.csv"));
  EXPECT_EQ(TTempDir::Read(dir.File("empty.csv")), QByteArray("\r\n"));

  TCommaSeparatedValues headerOnly;
  headerOnly.LoadFromFile(dir.Write("h.csv", "a, b\n"));
  headerOnly.SaveToFile(dir.File("h2.csv"));
  EXPECT_EQ(TTempDir::Read(dir.File("h2.csv")), QByteArray("a,b\r\n"));
  EXPECT_EQ(headerOnly.Current(), -1);

  TCommaSeparatedValues noFieldsLeft;
  noFieldsLeft.LoadFromFile(dir.Write("n.csv", "a,b\n1,2\n3,4\n"));
  noFieldsLeft.DeleteField(0);
  noFieldsLeft.DeleteField(0);
  noFieldsLeft.SaveToFile(dir.File("n2.csv"));
  // One line end for the empty header and one for each of the two records, which are kept without
  // any values.
  EXPECT_EQ(TTempDir::Read(dir.File("n2.csv")), QByteArray("\r\n\r\n\r\n"));
}

TEST(CsvTableSave, ReplacesAnExistingFileWhole) {
  TTempDir dir;
  // The old file is far longer than the new text, so bytes left over from it would show after the
  // end of the saved table.
  const QString out = dir.Write("out.csv", QByteArray(5000, 'z'));
  TCommaSeparatedValues table;
  table.LoadFromFile(dir.Write("in.csv", "a\n1\n"));
  table.SaveToFile(out);
  EXPECT_EQ(TTempDir::Read(out), QByteArray("a\r\n1\r\n"));
  table.SaveToFile(out);  // saving over its own output
  EXPECT_EQ(TTempDir::Read(out), QByteArray("a\r\n1\r\n"));
}

TEST(CsvTableSave, FailedWriteKeepsTheOldFile) {
  TTempDir dir;
  TCommaSeparatedValues table;
  table.LoadFromFile(dir.Write("in.csv", "a,b\n1,2\n"));
  const TState before = StateOf(table);

  const QString inMissingFolder = dir.File("missing/out.csv");
  EXPECT_ANY_THROW(table.SaveToFile(inMissingFolder));
  // The save must not create the folder, nor leave a file behind.
  EXPECT_FALSE(QFileInfo::exists(inMissingFolder));
  EXPECT_EQ(Rows(table), (TRows{{"1", "2"}}));

  struct TCase {
    const char *Name;
    mode_t DirMode;
  };
  // The file itself is read-only in both cases, and only the folder differs. In a folder open to
  // all, another user can still create files and rename them over an existing one, so a save that
  // replaces the file this way could succeed without permission to write it. The save must fail in
  // both folders.
  for (const TCase &c : {TCase{"folder open to all", 0777}, TCase{"folder closed to others", 0755}}) {
    TTempDir target;
    const QString name = target.Write("old.csv", "old,bytes\r\n");
    SetMode(target.Path(), c.DirMode);
    SetMode(name, 0444);
    {
      TAsOtherUser other;
      // The skip returns from the whole test, so the second folder and the checks at the end are
      // left out too.
      if (!other.Ok()) GTEST_SKIP() << "cannot change the effective user";
      EXPECT_ANY_THROW(table.SaveToFile(name)) << c.Name;
    }
    EXPECT_EQ(TTempDir::Read(name), QByteArray("old,bytes\r\n")) << c.Name;
    SetMode(target.Path(), 0700);
  }
  EXPECT_EQ(Titles(table), before.Titles);
  EXPECT_EQ(table.RecordCount(), before.Records);
}

// Random tables written as files load back exactly, and save and load again unchanged.
TEST(CsvTableSave, SaveThenLoadGivesTheSameTable) {
  // Letters, syntax characters and a few Windows-1252 characters with their bytes.
  struct TChar {
    // A character and its single byte in Windows-1252. The test builds its files from these pairs
    // and not with the table's own conversion, so an error in that conversion cannot cancel itself
    // out.
    char16_t Char;
    char Byte;
  };
  // The no-break space, byte A0, is not put in quotes by encode below. The test therefore also
  // demands that reading does not trim it from the ends of a value as it does a blank.
  const TChar alphabet[] = {{u'a', 'a'},         {u't', 't'},         {u'Z', 'Z'},         {u'5', '5'},
                            {u'.', '.'},         {u'"', '"'},         {u',', ','},         {u' ', ' '},
                            {u'\t', '\t'},       {u'(', '('},         {u'\u00E9', '\xE9'}, {u'\u20AC', '\x80'},
                            {u'\u0178', '\x9F'}, {u'\u00A0', '\xA0'}, {u'\u00FF', '\xFF'}};
  std::mt19937 random(2012);
  // Gives 0 to n - 1, so n must be above zero.
  auto pick = [&](int n) { return int(random() % unsigned(n)); };
  for (int round = 0; round < 60; ++round) {
    // Two to seven fields, never one: an empty value in a table of one field is saved as a blank
    // line, and reading would skip that record.
    const int fields = 2 + pick(6);
    const int records = pick(40);
    QStringList titles;
    TRows rows;
    auto value = [&](bool title) {
      // Up to seven characters, possibly none. The letters put around a title also keep it from
      // being empty. A value of quotes only gets an a, because it would come back with a quote
      // more than it had.
      QString text;
      for (int i = pick(8); i > 0; --i) text += QChar(alphabet[pick(int(std::size(alphabet)))].Char);
      if (title)
        text = QStringLiteral("t") + text + QStringLiteral("t");  // titles are trimmed
      else if (text.count(u'"') == text.size() && !text.isEmpty())
        text += u'a';  // no quotes-only values
      return text;
    };
    for (int f = 0; f < fields; ++f) titles.append(value(true));
    for (int r = 0; r < records; ++r) {
      QStringList row;
      for (int f = 0; f < fields; ++f) row.append(value(false));
      rows.append(row);
    }
    // The file, joined by hand with the codec's quoting rule, in Windows-1252.
    auto encode = [&](const QStringList &values) {
      QByteArray line;
      for (qsizetype k = 0; k < values.size(); ++k) {
        // Quotes are doubled before the outer ones are added. The other way round the outer pair
        // would be doubled too. For example a\"b becomes a\"\"b and then \"a\"\"b\".
        QString v = values[k];
        v.replace(u'"', QStringLiteral("\"\""));
        if (v.contains(u' ') || v.contains(u'\t') || v.contains(u',') || v.contains(u'"')) v = u'"' + v + u'"';
        // A character not in the alphabet would be left out without notice. So whatever value adds
        // by itself, the t and the a, has to be in the alphabet, and so do the comma and the
        // quote.
        for (QChar c : v)
          for (const TChar &t : alphabet)
            if (t.Char == c.unicode()) line.append(t.Byte);
        // The comma stands only between values, since one after the last would read as a further
        // value.
        if (k + 1 < values.size()) line.append(',');
      }
      // The line end is drawn for every line, so one file can mix LF and CRLF.
      return line + (pick(2) ? "\r\n" : "\n");
    };
    QByteArray bytes = encode(titles);
    for (const QStringList &row : rows) bytes += encode(row);

    TTempDir dir;
    TCommaSeparatedValues table;
    table.LoadFromFile(dir.Write("in.csv", bytes));
    ASSERT_EQ(Titles(table), titles) << round;
    // Rows compares every value, and the ASSERT stops the test in the first round that differs
    // instead of repeating the failure in later ones.
    ASSERT_EQ(Rows(table), rows) << round;
    const QString out = dir.File("out.csv");
    table.SaveToFile(out);
    TCommaSeparatedValues again;
    again.LoadFromFile(out);
    ASSERT_EQ(Titles(again), titles) << round;
    ASSERT_EQ(Rows(again), rows) << round;
    again.SaveToFile(dir.File("out2.csv"));
    // The two saved files are compared with each other and not with the first input, whose line
    // ends may be LF. Once saved, a table must give the same bytes each time it is loaded and
    // saved again.
    ASSERT_EQ(TTempDir::Read(dir.File("out2.csv")), TTempDir::Read(out)) << round;
  }
}

TEST(CsvTableSave, WhatDoesNotSurviveSaveAndLoad) {
  TTempDir dir;
  // Saves and loads into a second table, which is created without a name and so never writes back.
  // Each call replaces the same file.
  auto reload = [&](TCommaSeparatedValues &table) {
    const QString out = dir.File("out.csv");
    table.SaveToFile(out);
    auto again = std::make_unique<TCommaSeparatedValues>();
    again->LoadFromFile(out);
    return again;
  };
  {  // one field: an empty value gives a blank line, which is skipped
    TCommaSeparatedValues table;
    // The line with only a comma is not blank, so it gives a record with one empty value. Saved
    // again, that value is a line with nothing on it.
    table.LoadFromFile(dir.Write("a.csv", "a\n,\nb\n"));
    ASSERT_EQ(Rows(table), (TRows{{""}, {"b"}}));
    EXPECT_EQ(Rows(*reload(table)), (TRows{{"b"}}));
  }
  {  // a value of quotes only comes back with one quote more
    TCommaSeparatedValues table;
    table.LoadFromFile(dir.Write("b.csv", "a,b\n\"\",x\n"));
    ASSERT_EQ(Rows(table), (TRows{{"\"", "x"}}));
    // One quote is saved as four: doubled and then put in quotes. Four are read back as two.
    EXPECT_EQ(Rows(*reload(table)), (TRows{{"\"\"", "x"}}));
  }
  {  // titles with blanks at their ends are trimmed on reading
    TCommaSeparatedValues table;
    table.LoadFromFile(dir.Write("c.csv", "a,b\n1,2\n"));
    // The blanks make the save put this title in quotes, but a title is trimmed even inside
    // quotes.
    table.RenameField(1, "  b  ");
    EXPECT_EQ(Titles(*reload(table)), (QStringList{"a", "b"}));
  }
  {  // a control character at the very start of a line is trimmed on reading
    TCommaSeparatedValues table;
    // In this file the quotes protect the control characters at the ends of the line. Saving puts
    // quotes around a value for a blank, a comma or a quote but not for these characters, so the
    // saved line begins and ends with them unprotected.
    table.LoadFromFile(dir.Write("d.csv", "a,b\n\"\x01x\",\"y\x02\"\n"));
    ASSERT_EQ(Rows(table), (TRows{{"\x01x", "y\x02"}}));
    EXPECT_EQ(Rows(*reload(table)), (TRows{{"x", "y"}}));
  }
  {  // a line break is written inside quotes but reads back as two lines
    TCommaSeparatedValues table;
    table.LoadFromFile(dir.Write("e.csv", "a,b\n1,2\n"));
    // A value loaded by these rules cannot hold a line break, because every LF ends a line. A
    // rename can bring one in.
    table.RenameField(0, "x\ny");
    const QString out = dir.File("e2.csv");
    table.SaveToFile(out);
    EXPECT_EQ(TTempDir::Read(out), QByteArray("\"x\ny\",b\r\n1,2\r\n"));
    TCommaSeparatedValues again;
    again.LoadFromFile(out);
    EXPECT_EQ(Titles(again), QStringList{"x"});
    // The header is now the piece before the break, with one title. In the next line the quote
    // after y has no partner, so the comma behind it is part of the value. The record 1,2 is cut
    // to one value.
    EXPECT_EQ(Rows(again), (TRows{{"y,b"}, {"1"}}));
  }
}

// ---------------------------------------------------------------------------------------
// Failed loads never lead to a write-back

// Whatever makes the load fail, the table forgets its change and empties, so the file it came
// from keeps its bytes.
TEST(CsvTableFailedLoad, AFailedLoadClearsTheModifiedFlag) {
  using TCall = std::function<void()>;
  // Every case first modifies a table that has a file name, then makes a load fail. Were the flag
  // to stay set, the destructor would write an emptied table over that file.
  struct TCase {
    const char *Name;
    std::function<void(TCommaSeparatedValues &)> Change;
    // The file the load fails on, made from the table's own file where need be.
    std::function<QString(const TTempDir &dir, const QString &own)> FailingFile;
    bool AsOtherUser;  // file permissions hold only for a user other than root
    // A function of the file, because the expected message contains a name that is known only once
    // the folder exists.
    std::function<testing::Matcher<TCall>(const QString &file)> Error;
  };
  // The three loads fail at different stages: finding the file, reading it and opening it. On
  // Linux /proc/self/mem exists and opens, but reading at its start fails because nothing is
  // mapped at address 0. It therefore gets past the check for a missing file and must raise
  // EInOutError, not ERangeError.
  const TCase cases[] = {
      {"a missing file", [](TCommaSeparatedValues &table) { table.DeleteRecord(0); },
       [](const TTempDir &dir, const QString &) { return dir.File("gone.csv"); }, false,
       [](const QString &) { return testing::Matcher<TCall>(testing::Throws<ERangeError>()); }},
      {"a file that opens but whose first read fails", [](TCommaSeparatedValues &table) { table.DeleteField(1); },
       [](const TTempDir &, const QString &) { return QStringLiteral("/proc/self/mem"); }, false,
       [](const QString &) { return testing::Matcher<TCall>(testing::Throws<EInOutError>()); }},
      {"an unreadable file, which the error names", [](TCommaSeparatedValues &table) { table.DeleteRecord(0); },
       [](const TTempDir &dir, const QString &own) {
         // The other user must be able to pass through the folder. Otherwise the file would look
         // missing to that user and the load would fail with the wrong error.
         SetMode(dir.Path(), 0755);
         SetMode(own, 0);
         return own;
       },
       true,
       [](const QString &file) {
         return testing::Matcher<TCall>(ThrowsMessage<EInOutError>(HasSubstr(file.toStdString())));
       }},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Name);
    TTempDir dir;
    const QString own = dir.Write("t.csv", FiveRecords);
    {
      TCommaSeparatedValues table(own);
      c.Change(table);
      ASSERT_TRUE(table.Modified());
      // Called before the switch to the other user, because it may change the modes of the folder
      // and the file, which takes their owner.
      const QString file = c.FailingFile(dir, own);
      {
        // Filled only for the case that needs it. It ends with this block, so the mode is set back
        // and the table destroyed after it is gone.
        std::optional<TAsOtherUser> other;
        if (c.AsOtherUser) {
          other.emplace();
          if (!other->Ok()) GTEST_SKIP() << "cannot change the effective user";
        }
        EXPECT_THAT(TCall([&] { table.LoadFromFile(file); }), c.Error(file));
        // Creating a second table from the same file must fail with the same error. In the last
        // case that file is the first table's own, so the check of its bytes at the end covers
        // this attempt too.
        EXPECT_THAT(TCall([&] { TCommaSeparatedValues again(file); }), c.Error(file));
      }
      EXPECT_FALSE(table.Modified());
      EXPECT_EQ(table.RecordCount(), 0);
      // Done before the block ends and the table is destroyed, so that a write-back, if one were
      // made, would not be stopped by the file's mode and go unnoticed. The read below needs the
      // mode as well.
      SetMode(own, 0644);
    }
    // The original has LF line ends and a save writes CRLF, so even writing back an unchanged
    // table would show here.
    EXPECT_EQ(TTempDir::Read(own), FiveRecords);
  }
}

}  // namespace
