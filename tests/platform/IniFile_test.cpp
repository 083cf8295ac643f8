/*
 * Checks how TIniFile reads and rewrites settings files, using real files in a temporary folder
 * that each test gets afresh from the fixture. Reading tests store raw bytes and compare the
 * values returned, while many of the writing tests compare the whole file byte for byte, so that a
 * change to an unrelated line shows up too. Whole sections are read and replaced as ordered lists
 * of key and value pairs. The tests of refused writes set file or folder modes first, then check
 * both the error text and that the old bytes are still there.
 */
#include "IniFile.h"
#include "ErrorMatchers.h"
#include "OtherUser.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>

namespace {

using testing::StrEq;
using testing::ThrowsMessage;

const QString S = QStringLiteral("Partscope");

// Write puts the bytes under the one name Settings.ini and hands back its path, so a later call in
// the same test replaces the earlier content; that is what lets the table tests loop over many
// files.
struct TIniFixture : ::testing::Test {
  TTempDir dir;
  QString Write(const QByteArray &bytes) { return dir.Write(QStringLiteral("Settings.ini"), bytes); }
};

// A header alone does not make a section exist, nor does a key that belongs to the next section:
// in the fourth case Selection=1 counts for [Other] only.
TEST_F(TIniFixture, SectionExistsOnlyForASectionWithAKey) {
  struct Case {
    const char *file;
    bool exists;
  } cases[] = {
      {"[Partscope]\r\nSelection=1\r\n", true},
      {"[partscope]\r\nx=\r\n", true},  // an empty value is still a key
      {"[Partscope]\r\n", false},
      {"[Partscope]\r\n; a comment\r\n\r\n[Other]\r\nSelection=1\r\n", false},
      {"[Other]\r\nSelection=1\r\n", false},
      {"", false},
  };
  for (const Case &c : cases) {
    const TIniFile ini(Write(c.file));
    EXPECT_EQ(ini.SectionExists(S), c.exists) << c.file;
  }
  // A file that is not there answers like an empty one instead of raising an error.
  EXPECT_FALSE(TIniFile(dir.File(QStringLiteral("missing.ini"))).SectionExists(S));
}

TEST_F(TIniFixture, ReadStringFindsKeysInAnyCaseAndFallsBackToTheDefault) {
  const TIniFile ini(Write("[Other]\r\nMikroProgPath=wrong\r\n[PARTSCOPE]\r\n  mikroprogpath =  D:\\Data\\  \r\n"));
  EXPECT_EQ(ini.ReadString(S, QStringLiteral("MikroProgPath"), QStringLiteral("def")), QStringLiteral("D:\\Data\\"));
  EXPECT_EQ(ini.ReadString(S, QStringLiteral("Selection"), QStringLiteral("def")), QStringLiteral("def"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("None"), QStringLiteral("x"), QStringLiteral("def")), QStringLiteral("def"));
  EXPECT_EQ(TIniFile(dir.File(QStringLiteral("missing.ini"))).ReadString(S, QStringLiteral("x"), QStringLiteral("d")),
            QStringLiteral("d"));
}

TEST_F(TIniFixture, ALongValueReadsBackCutTo2047Characters) {
  // ReadString gives only the first 2047 of the 3000 characters, without an error;
  // ReadSectionValues returns a value of the same length whole.
  const QByteArray value(3000, 'v');
  const TIniFile ini(Write("[Partscope]\r\nMikroProgPath=" + value + "\r\n"));
  EXPECT_EQ(ini.ReadString(S, QStringLiteral("MikroProgPath"), QString()), QString(2047, u'v'));
}

// Text that is not wholly a number gives the default, here -1. Decimal values must fit a signed
// int, so 2147483648 is refused, while hexadecimal ones may fill all 32 bits and are taken as
// signed: 0xFFFFFFFE reads as -2, which cannot be mistaken for the default.
TEST_F(TIniFixture, ReadIntegerAcceptsDecimalAndHexadecimalOnly) {
  struct Case {
    const char *stored;
    int expected;
  } cases[] = {
      {"2", 2},
      {"-5", -5},
      {"+7", 7},
      {"0x8", 8},
      {"0X8", 8},
      {"0x1F", 31},
      {"0xFFFFFFFF", -1},
      {"abc", -1},
      {"", -1},
      {"0x", -1},
      {"0xG", -1},
      {"1.5", -1},
      {"12abc", -1},
      {"2147483647", 2147483647},
      {"2147483648", -1},
      {"-2147483648", int(-2147483648LL)},
      {"0x100000000", -1},
      {"$10", -1},
      // Leading zeros after "0x" carry no value: only what does not fit 32 bits is refused.
      {"0x000000003", 3},
      {"0X0000000000000000FFFFFFFE", -2},
      {"0x00000000000000000000000000000001F", 31},
      {"0x0000000100000000", -1},
      {"0x000000000", 0},
  };
  for (const Case &c : cases) {
    const TIniFile ini(Write(QByteArray("[Partscope]\r\nSelection=") + c.stored + "\r\n"));
    EXPECT_EQ(ini.ReadInteger(S, QStringLiteral("Selection"), -1), c.expected) << c.stored;
  }
}

TEST_F(TIniFixture, WriteStringKeepsEveryOtherLine) {
  const QString file =
      Write("; settings\r\n[Other]\r\nA=1\r\n\r\n[partscope]\r\nSELECTION=3\r\nnote line\r\n[Last]\r\nB=2");
  TIniFile ini(file);
  // The key is found as SELECTION and its line is replaced where it stands, with the name now
  // spelled as the caller gave it.
  ini.WriteInteger(S, QStringLiteral("Selection"), 5);
  // A new key goes straight after the section's key line, ahead of "note line", not at the end of
  // the section.
  ini.WriteString(S, QStringLiteral("MikroProgPath"), QStringLiteral("C:\\x\\"));
  // A new section goes at the end of the file. The last line, B=2, has no line end, so it must get
  // one first or the header would run on from it.
  ini.WriteString(QStringLiteral("New"), QStringLiteral("K"), QStringLiteral("v"));
  EXPECT_EQ(TTempDir::Read(file),
            QByteArray("; settings\r\n[Other]\r\nA=1\r\n\r\n[partscope]\r\nSelection=5\r\nMikroProgPath=C:\\x\\\r\n"
                       "note line\r\n[Last]\r\nB=2\r\n[New]\r\nK=v\r\n"));
  // The object that wrote the value also reads it back, so earlier reads or writes must not leave
  // it with old content.
  EXPECT_EQ(ini.ReadInteger(S, QStringLiteral("selection"), -1), 5);
}

// Neither the file nor the section exists at first; the second write has to find the section made
// by the first, and the keys stand in the order they were written.
TEST_F(TIniFixture, TheFirstWriteCreatesTheFileAndTheSection) {
  TIniFile ini(dir.File(QStringLiteral("new.ini")));
  ini.WriteString(S, QStringLiteral("MikroProgPath"), QStringLiteral("C:\\Data\\"));
  ini.WriteInteger(S, QStringLiteral("Selection"), -1);
  EXPECT_EQ(TTempDir::Read(ini.FileName()), QByteArray("[Partscope]\r\nMikroProgPath=C:\\Data\\\r\nSelection=-1\r\n"));
}

TEST_F(TIniFixture, FilesKeepTheirEncodingAndNothingWrittenIsLost) {
  // UTF-16 with its mark stays UTF-16 with its mark.
  QByteArray utf16("\xFF\xFE", 2);
  // Each ASCII character becomes its own byte followed by a zero byte, which is UTF-16 with the
  // low byte first, as the mark FF FE announces.
  for (char c : QByteArray("[Partscope]\r\nSelection=1\r\n")) utf16 += QByteArray(1, c) + QByteArray(1, '\0');
  const QString file16 = dir.Write(QStringLiteral("u16.ini"), utf16);
  TIniFile(file16).WriteInteger(S, QStringLiteral("Selection"), 4);
  const QByteArray written16 = TTempDir::Read(file16);
  EXPECT_TRUE(written16.startsWith(QByteArray("\xFF\xFE", 2)));
  // A new object does the reading, so the 4 comes from the file on disk.
  EXPECT_EQ(TIniFile(file16).ReadInteger(S, QStringLiteral("Selection"), -1), 4);

  // A Windows-1252 file keeps its 8-bit bytes.
  const QString ansi = Write("[Partscope]\r\nMikroProgPath=C:\\Caf\xE9\\\r\n");
  TIniFile(ansi).WriteInteger(S, QStringLiteral("Selection"), 1);
  // The byte E9 must stay a single byte; in UTF-8 the same letter would take the two bytes C3 A9.
  EXPECT_EQ(TTempDir::Read(ansi), QByteArray("[Partscope]\r\nMikroProgPath=C:\\Caf\xE9\\\r\nSelection=1\r\n"));

  // A value the code page cannot hold turns the file into UTF-8 with its mark.
  const QString path = QStringLiteral("D:\\Данные\\");
  TIniFile wide(dir.File(QStringLiteral("wide.ini")));
  wide.WriteString(S, QStringLiteral("MikroProgPath"), path);
  EXPECT_TRUE(TTempDir::Read(wide.FileName()).startsWith("\xEF\xBB\xBF"));
  EXPECT_EQ(wide.ReadString(S, QStringLiteral("MikroProgPath"), QString()), path);
}

TEST_F(TIniFixture, AFailedWriteNamesTheFileAndLeavesItWhole) {
  const QByteArray before("[Partscope]\r\nSelection=2\r\n");
  const QString file = Write(before);
  // Mode 0555 bars creating or renaming files in the folder, and 0644 lets others read the file
  // but not write it, so neither a direct write nor a swap with a new file can succeed for the
  // other user.
  ASSERT_EQ(chmod(QFile::encodeName(dir.Path()).constData(), 0555), 0);
  ASSERT_EQ(chmod(QFile::encodeName(file).constData(), 0644), 0);
  {
    // The guard lives only in this block, so the folder's mode is restored after it has ended.
    TAsOtherUser guard;
    if (!guard.Ok()) {
      GTEST_SKIP() << "cannot drop root rights here, so permissions do not apply";
    }
    TIniFile ini(file);
    EXPECT_THAT([&] { ini.WriteInteger(S, QStringLiteral("Selection"), 3); },
                ThrowsMessage<EIniFileException>(StrEq("Unable to write to " + file.toStdString())));
    // The refused 3 must not linger in the object: reading still gives the 2 that is on disk.
    EXPECT_EQ(ini.ReadInteger(S, QStringLiteral("Selection"), -1), 2);
  }
  // Entries in a folder can be removed only while the folder itself is writable.
  chmod(QFile::encodeName(dir.Path()).constData(), 0700);
  EXPECT_EQ(TTempDir::Read(file), before);
}

// Unlike a missing file, which reads as empty, a folder under the file's name raises an error even
// when reading.
TEST_F(TIniFixture, ASettingsFileThatIsAFolderGivesAClearError) {
  QDir(dir.Path()).mkdir(QStringLiteral("folder.ini"));
  TIniFile ini(dir.File(QStringLiteral("folder.ini")));
  EXPECT_THROW(ini.ReadString(S, QStringLiteral("x"), QString()), EIniFileException);
  EXPECT_THROW(ini.WriteString(S, QStringLiteral("x"), QStringLiteral("1")), EIniFileException);
}

// Pairs keep file order and repeated keys, and a line splits at its first equals sign, so "b=x=y"
// gives b with "x=y". Comments and lines without a key are left out, as is D=4 from the second
// [view].
TEST_F(TIniFixture, ReadSectionValuesGivesEveryKeyWholeWhereTheSectionFirstOccurs) {
  const QByteArray longValue(3000, 'v');
  const TIniFile ini(Write("[View]\r\n; note\r\n A = 1 \r\nno key line\r\nb=x=y\r\nA=2\r\nLong=" + longValue +
                           "\r\n[Other]\r\nC=3\r\n[view]\r\nD=4\r\n"));
  const TIniKeys expected = {{"A", "1"}, {"b", "x=y"}, {"A", "2"}, {"Long", QString::fromLatin1(longValue)}};
  EXPECT_EQ(ini.ReadSectionValues(QStringLiteral("VIEW")), expected);
  EXPECT_TRUE(ini.ReadSectionValues(QStringLiteral("Missing")).empty());
  EXPECT_TRUE(TIniFile(dir.File(QStringLiteral("missing.ini"))).ReadSectionValues(QStringLiteral("View")).empty());
}

// Only the lines the call itself adds are sure to end in CR LF; kept lines hold on to their own
// ends, as "[Last]\nB=2\n" does in the second case.
TEST_F(TIniFixture, ReplaceSectionKeepsEveryOtherLineByteForByte) {
  const QString V = QStringLiteral("View");
  struct Case {
    QByteArray before;
    TIniKeys keys;
    QByteArray after;
  } cases[] = {
      // Line ends of every kind and no last line end: the others' bytes stay, the section is added.
      {"[Partscope]\nMikroProgPath=C:\\x\\\rSelection=2",
       {{"A", "1"}},
       "[Partscope]\nMikroProgPath=C:\\x\\\rSelection=2\r\n[View]\r\nA=1\r\n"},
      // Replaced where it first stood, with what it held (comments, blank lines); later ones go.
      {"[Partscope]\r\nSelection=2\r\n[View]\r\nOld=1\r\n; c\r\n\r\n[Last]\nB=2\n[VIEW]\r\nMore=3\r\n",
       {{"A", "1"}, {"B", "x=y"}},
       "[Partscope]\r\nSelection=2\r\n[View]\r\nA=1\r\nB=x=y\r\n[Last]\nB=2\n"},
      // No keys: the section goes.
      {"[View]\r\nA=1\r\n[Partscope]\r\nSelection=2\r\n", {}, "[Partscope]\r\nSelection=2\r\n"},
      // A Windows-1252 file keeps its 8-bit bytes.
      {"[Partscope]\r\nMikroProgPath=C:\\Caf\xE9\\\r\n",
       {{"A", "1"}},
       "[Partscope]\r\nMikroProgPath=C:\\Caf\xE9\\\r\n[View]\r\nA=1\r\n"},
  };
  for (const Case &c : cases) {
    const QString file = Write(c.before);
    TIniFile(file).ReplaceSection(V, c.keys);
    EXPECT_EQ(TTempDir::Read(file), c.after) << c.before.toStdString();
  }
}

// A file the program may not write stays untouched as long as nothing changes in it.
TEST_F(TIniFixture, ReplaceSectionWritesOnlyWhatChanges) {
  const QString V = QStringLiteral("View");
  TIniFile missing(dir.File(QStringLiteral("missing.ini")));
  // Removing a section from a missing file changes nothing, so no empty file may appear.
  missing.ReplaceSection(V, {});
  EXPECT_FALSE(QFile::exists(missing.FileName()));

  const QByteArray before("[Partscope]\r\nSelection=2\r\n[View]\r\nA=1\r\n");
  const QString file = Write(before);
  ASSERT_EQ(chmod(QFile::encodeName(file).constData(), 0444), 0);
  TIniFile ini(file);
  // The same keys and values are already there, so the call must compare before it writes; on this
  // read-only file a needless write would raise.
  ini.ReplaceSection(V, {{"A", "1"}});
  ini.ReplaceSection(QStringLiteral("Absent"), {});
  EXPECT_THAT(
      [&] {
        ini.ReplaceSection(V, {{"A", "2"}});
      },
      ThrowsMessage<EIniFileException>(StrEq("Unable to write to " + file.toStdString())));
  // Taking out a section that exists is a change too, so it needs the write and fails like the
  // changed value above.
  EXPECT_THAT([&] { ini.ReplaceSection(V, {}); },
              ThrowsMessage<EIniFileException>(StrEq("Unable to write to " + file.toStdString())));
  EXPECT_EQ(TTempDir::Read(file), before);
}

}  // namespace
