/*
 * Runs the form's show handler and family choice against real files in a work folder, then checks
 * the grid, the selected index, the directories and the exact bytes of the settings file. Tests
 * that need earlier settings write them before FormShow, which reads the stored directory and
 * selection and loads the chosen family. Choosing another index afterwards loads that family and
 * then stores the index. The program file path and the settings folder are set outside the form
 * and decide which settings file is used.
 */
#include "AppFixture.h"
#include "ErrorMatchers.h"
#include "OtherUser.h"
#include "SettingsBytes.h"
#include "SimpleIniFile.h"

#include <gtest/gtest.h>

namespace {

using testing::StrEq;
using testing::ThrowsMessage;

// One header row and one data row, so a loaded family shows as RowCount 2 with "dev1" in cell (0,
// 1); the "X>" before it does not reach the cell.
const QByteArray kFamily = "Name,RAM\r\nX>dev1,64\r\n";

class FormShowTest : public TAppFixture {
protected:
  void SetUp() override {
    // Each family gets the same content, so whichever index a test selects can be loaded; a test
    // that needs other text overwrites its file later.
    for (const QString &family : FamilyNames) WriteFamily(family, kFamily);
  }
};

TEST_F(FormShowTest, FirstRunStoresTheDefaultDirectoryAndSelectsNothing) {
  Form.FormShow();
  EXPECT_EQ(Form.StartDirectory, Work.Path());
  EXPECT_EQ(Form.DataDirectory, QStringLiteral("/opt/share/partscope/families/"));
  EXPECT_EQ(Form.RadioGroup1.ItemIndex(), -1);
  EXPECT_EQ(Form.StringGrid1.ColCount(), 7);
  EXPECT_EQ(Form.StringGrid1.RowCount(), 25);
  // The program file of the work folder is /opt/partscope/Partscope: its installed families.
  EXPECT_EQ(SettingsBytes(), SettingsFileBytes("/opt/share/partscope/families/"));
}

TEST_F(FormShowTest, StoredSelectionsRestoreTheirFamily) {
  // An index past the end, "12", becomes 8 and is stored back as 8. Hex text such as "0x3" selects
  // 3 and is rewritten in decimal. "-5" and "abc" select nothing, and their stored text stays
  // untouched.
  struct Case {
    QByteArray stored;
    int selected;
    QByteArray storedAfter;
  } cases[] = {{"2", 2, "2"},   {"12", 8, "8"},          {"-5", -1, "-5"}, {"abc", -1, "abc"},
               {"0x3", 3, "3"}, {"0x000000003", 3, "3"}, {"0", 0, "0"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.stored.data());
    // Each case needs a fresh form: two neighbouring cases both select 3, and choosing an index
    // that is already selected neither loads nor writes.
    TForm1 form(&FakeTextWidth);
    WriteSettings(SettingsFileBytes(DataDir(), c.stored));
    form.FormShow();
    EXPECT_EQ(form.DataDirectory, DataDir());
    EXPECT_EQ(form.RadioGroup1.ItemIndex(), c.selected);
    EXPECT_EQ(form.StringGrid1.RowCount(), c.selected >= 0 ? 2 : 25);
    EXPECT_EQ(SettingsBytes(), SettingsFileBytes(DataDir(), c.storedAfter));
  }
}

// A first run in a folder where the settings file cannot be made: the show handler ends with
// the error, nothing chosen and the default directory in force.
TEST_F(FormShowTest, AFirstRunThatCannotWriteTheSettingsEndsWithTheError) {
  SetMode(Work.Path(), 0555);
  {
    // Root ignores the 0555 mode, so the write fails only under another user. The inner block ends
    // that guard before the mode is set back below.
    TAsOtherUser guard;
    if (!guard.Ok()) {
      SetMode(Work.Path(), 0700);
      GTEST_SKIP() << "cannot drop root rights here, so permissions do not apply";
    }
    // An EXPECT, not an ASSERT, so a failure still reaches the line that makes the folder writable
    // again.
    EXPECT_THAT([&] { Form.FormShow(); },
                ThrowsMessage<EIniFileException>(StrEq("Unable to write to " + Settings().toStdString())));
  }
  SetMode(Work.Path(), 0700);
  EXPECT_EQ(Form.StartDirectory, Work.Path());
  EXPECT_EQ(Form.DataDirectory, DefaultDataDirectory());
  EXPECT_EQ(Form.RadioGroup1.ItemIndex(), -1);
  EXPECT_EQ(Form.StringGrid1.RowCount(), 25);
  EXPECT_FALSE(QFile::exists(Settings()));
}

TEST_F(FormShowTest, ASectionWithoutKeysCountsAsMissing) {
  // The empty section is handled as a first run, and the Selection under [Other] is neither used
  // nor lost.
  WriteSettings("[Partscope]\r\n[Other]\r\nSelection=2\r\n");
  Form.FormShow();
  EXPECT_EQ(Form.RadioGroup1.ItemIndex(), -1);
  EXPECT_EQ(SettingsBytes(), SettingsFileBytes(DefaultDataDirectory()) + "[Other]\r\nSelection=2\r\n");
}

TEST_F(FormShowTest, ASectionWithOnlyTheSelectionLeavesTheDirectoryEmpty) {
  // One key is enough for the section to count as present, so no default directory is filled in
  // and the path becomes "" + "/PIC12 MCU.csv".
  WriteSettings("[Partscope]\r\nSelection=1\r\n");
  EXPECT_THAT([&] { Form.FormShow(); }, ThrowsMessage<ERangeError>(StrEq("File /PIC12 MCU.csv does not exist.")));
  EXPECT_EQ(Form.DataDirectory, QString());
  EXPECT_EQ(Form.RadioGroup1.ItemIndex(), 1);
  EXPECT_EQ(SettingsBytes(), "[Partscope]\r\nSelection=1\r\n");  // the failed load stores nothing
}

TEST_F(FormShowTest, ChoosingTheSelectedFamilyAgainNeitherLoadsNorWrites) {
  WriteSettings(SettingsFileBytes(DataDir(), "4"));
  Form.FormShow();
  ASSERT_EQ(Form.StringGrid1.Cells(0, 1), QStringLiteral("dev1"));
  // Change both the file and the settings behind the program's back: neither is looked at again.
  WriteFamily(FamilyNames[4], "Name\r\nother\r\n");
  WriteSettings("changed");
  // Index 4 is already selected. A reload would show "other" in the cell, and a write would
  // replace "changed".
  Form.RadioGroup1.SetItemIndex(4);
  EXPECT_EQ(Form.StringGrid1.Cells(0, 1), QStringLiteral("dev1"));
  EXPECT_EQ(SettingsBytes(), "changed");
}

TEST_F(FormShowTest, AnotherProgramFileNameUsesItsOwnSettingsFile) {
  // The settings name is the program's file name with its extension replaced: Other.exe gives
  // Other.ini, and NoExtension simply gains .ini. A name passed to the constructor is used as
  // given.
  SetProgramFilePath(QStringLiteral("/opt/partscope/Other.exe"));
  Form.FormShow();
  EXPECT_TRUE(QFile::exists(Work.File(QStringLiteral("Other.ini"))));
  EXPECT_FALSE(QFile::exists(Settings()));
  SetProgramFilePath(QStringLiteral("/opt/partscope/NoExtension"));
  EXPECT_EQ(TSimpleIniFile().FileName(), Work.File(QStringLiteral("NoExtension.ini")));
  EXPECT_EQ(TSimpleIniFile(QStringLiteral("/x/given.ini")).FileName(), QStringLiteral("/x/given.ini"));
}

// Named at start-up, the settings folder takes the place of the current directory for every
// read and write of the settings file; the current directory gets nothing.
TEST_F(FormShowTest, ANamedSettingsFolderHoldsTheSettingsFile) {
  QDir(Work.Path()).mkdir(QStringLiteral("settings"));
  const QString folder = Work.File(QStringLiteral("settings"));
  Work.Write(QStringLiteral("settings/Partscope.ini"), SettingsFileBytes(DataDir(), "0x3"));
  SetSettingsFolder(folder);
  EXPECT_EQ(TSimpleIniFile().FileName(), folder + QStringLiteral("/Partscope.ini"));
  Form.FormShow();
  EXPECT_EQ(Form.StartDirectory, folder);
  EXPECT_EQ(Form.RadioGroup1.ItemIndex(), 3);
  Form.RadioGroup1.SetItemIndex(6);
  EXPECT_EQ(SettingsFileIn(folder), SettingsFileBytes(DataDir(), "6"));
  // QDir::Files leaves out subfolders, so the settings folder itself does not count here.
  EXPECT_EQ(QDir(Work.Path()).entryList(QDir::Files), QStringList()) << "nothing in the current directory";

  // A first run there writes the default directory there.
  TForm1 firstRun(&FakeTextWidth);
  // The data folder holds family files but no settings file yet, which makes this a first run.
  SetSettingsFolder(Work.File(QStringLiteral("data")));
  firstRun.FormShow();
  EXPECT_EQ(SettingsFileIn(DataDir()), SettingsFileBytes(DefaultDataDirectory()));
  EXPECT_EQ(QDir(Work.Path()).entryList(QDir::Files), QStringList());
}

TEST_F(FormShowTest, AFamilyLoadedWhileSettingsCannotBeWrittenIsShownButNotStored) {
  // With -1 nothing is selected at the start, so choosing 5 later is a real change and triggers a
  // load.
  WriteSettings(SettingsFileBytes(DataDir(), "-1"));
  Form.FormShow();
  QDir(Work.Path()).rmdir(QStringLiteral("Partscope.ini"));
  QFile::remove(Settings());
  QDir(Work.Path()).mkdir(QStringLiteral("Partscope.ini"));  // a folder in the settings file's place
  // The load comes before the store, so the grid already holds the family when the exception
  // leaves SetItemIndex.
  EXPECT_THROW(Form.RadioGroup1.SetItemIndex(5), EIniFileException);
  EXPECT_EQ(Form.StringGrid1.Cells(0, 1), QStringLiteral("dev1"));
}

}  // namespace
