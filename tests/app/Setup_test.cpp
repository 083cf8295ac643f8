/*
 * Runs the Setup command of the main form against a scripted edit dialog and checks what the form
 * takes over afterwards. Each test stores a session function, which acts as the user while
 * Setup1Click has the dialog open; then it compares the directory, the chosen family, the grid and
 * the bytes of the settings file. A save makes the form read its settings again: the directory is
 * replaced, and a changed family is loaded from it at once. Closing without a save, or failing to
 * open the file, leaves the form as it was.
 */
#include "AppFixture.h"
#include "EditFileFakes.h"
#include "ErrorMatchers.h"
#include "OtherUser.h"
#include "SettingsBytes.h"

#include <gtest/gtest.h>

namespace {

using testing::HasSubstr;
using testing::StrEq;
using testing::ThrowsMessage;

// Every family exists in two folders with one record that names its folder, so cell (0, 1) tells
// which directory the last load read: "from-data" or "from-other".
class SetupTest : public TAppFixture {
protected:
  void SetUp() override {
    // The command reaches the dialog through this global pointer. It outlives the fixture while
    // Rig is a member, so TearDown must clear it before Rig is destroyed.
    EditFileForm = &Rig.Form;
    for (const QString &family : FamilyNames) WriteFamily(family, "Name\r\nfrom-data\r\n");
    QDir(Work.Path()).mkdir(QStringLiteral("other"));
    for (const QString &family : FamilyNames)
      Work.Write(QStringLiteral("other/") + family + QStringLiteral(".csv"), "Name\r\nfrom-other\r\n");
    // The settings and the family files must be on disk before FormShow, which reads the settings
    // and loads family 2 straight away.
    WriteSettings(SettingsFileBytes(DataDir(), "2"));
    Form.FormShow();
    ASSERT_EQ(Form.StringGrid1.Cells(0, 1), QStringLiteral("from-data"));
  }
  void TearDown() override { EditFileForm = nullptr; }

  QString OtherDir() const { return Work.File(QStringLiteral("other")); }

  // The user replaces the whole text, saves with Ctrl+S and closes.
  std::function<void()> SaveAndClose(const QByteArray &text) {
    // The text is captured by value: the function runs later, inside Setup1Click, when the
    // temporary passed as the argument is gone.
    return [this, text] {
      Rig.Memo.TypeOverAll(QString::fromUtf8(text));
      Rig.Key(kCtrlS);
      Rig.ClickClose();
    };
  }

  TEditFileRig Rig;
};

TEST_F(SetupTest, EditsTheSettingsFileInTheStartFolder) {
  Rig.Dialog.Session = [this] { Rig.ClickClose(); };
  Form.Setup1Click();
  EXPECT_EQ(Rig.Dialog.Caption, QStringLiteral("Directories for PIC Data"));
  EXPECT_EQ(Rig.Title.FText, QStringLiteral("Setup"));
  EXPECT_TRUE(Rig.Title.FVisible);
  EXPECT_EQ(Rig.Form.FileName(), Work.File(QStringLiteral("Partscope.ini")));
}

TEST_F(SetupTest, ClosingWithoutSavingChangesNothing) {
  // Even a settings file changed on disk meanwhile is not read again.
  Rig.Dialog.Session = [this] {
    // Directory and family both differ from the form's, so a second reading would show in either.
    WriteSettings(SettingsFileBytes(OtherDir(), "5"));
    Rig.ClickClose();
  };
  Form.Setup1Click();
  EXPECT_EQ(Form.DataDirectory, DataDir());
  EXPECT_EQ(Form.RadioGroup1.ItemIndex(), 2);
  EXPECT_EQ(Form.StringGrid1.Cells(0, 1), QStringLiteral("from-data"));
}

TEST_F(SetupTest, ANewDirectoryAloneIsUsedFromTheNextLoadOn) {
  // The family stays 2, and assigning the index already selected runs no handler, so nothing loads
  // until another family is chosen below.
  Rig.Dialog.Session = SaveAndClose(SettingsFileBytes(OtherDir(), "2"));
  Form.Setup1Click();
  EXPECT_EQ(Form.DataDirectory, OtherDir());
  EXPECT_EQ(Form.StringGrid1.Cells(0, 1), QStringLiteral("from-data")) << "no reload";
  Form.RadioGroup1.SetItemIndex(4);
  EXPECT_EQ(Form.StringGrid1.Cells(0, 1), QStringLiteral("from-other"));
}

TEST_F(SetupTest, AnotherFamilyIsLoadedAtOnceFromTheSavedDirectory) {
  Rig.Dialog.Session = SaveAndClose(SettingsFileBytes(OtherDir(), "6"));
  Form.Setup1Click();
  EXPECT_EQ(Form.RadioGroup1.ItemIndex(), 6);
  // Shows the order needed: the directory has to be taken over before the family is assigned,
  // since the assignment loads at once. The other way round, this cell would say "from-data".
  EXPECT_EQ(Form.StringGrid1.Cells(0, 1), QStringLiteral("from-other"));
  EXPECT_EQ(SettingsBytes(), SettingsFileBytes(OtherDir(), "6"));
}

TEST_F(SetupTest, NoSelectionClearsTheChoiceAndKeepsTheTable) {
  // Clearing the selection runs no load handler, which is why the grid still shows the old table.
  Rig.Dialog.Session = SaveAndClose(SettingsFileBytes(DataDir(), "-1"));
  Form.Setup1Click();
  EXPECT_EQ(Form.RadioGroup1.ItemIndex(), -1);
  EXPECT_EQ(Form.StringGrid1.Cells(0, 1), QStringLiteral("from-data"));
}

TEST_F(SetupTest, ADeletedSettingsFileIsCreatedAndTakesWhatIsSaved) {
  QFile::remove(Work.File(QStringLiteral("Partscope.ini")));
  Rig.Dialog.Session = [this] {
    EXPECT_TRUE(QFile::exists(Work.File(QStringLiteral("Partscope.ini"))));
    EXPECT_EQ(Rig.Memo.Text(), QString());
    // The second pair of parentheses runs the returned function here, within the session already
    // in progress.
    SaveAndClose(SettingsFileBytes(OtherDir(), "7"))();
  };
  Form.Setup1Click();
  EXPECT_EQ(Form.RadioGroup1.ItemIndex(), 7);
  EXPECT_EQ(Form.StringGrid1.Cells(0, 1), QStringLiteral("from-other"));

  // Saved empty (typed, then deleted): no directory and no family.
  QFile::remove(Work.File(QStringLiteral("Partscope.ini")));
  Rig.Dialog.Session = [this] {
    Rig.Memo.TypeOverAll(QStringLiteral("x"));
    Rig.Memo.TypeOverAll(QString());
    Rig.Key(kCtrlS);
    Rig.ClickClose();
  };
  Form.Setup1Click();
  EXPECT_EQ(Form.DataDirectory, QString());
  EXPECT_EQ(Form.RadioGroup1.ItemIndex(), -1);
  EXPECT_EQ(SettingsBytes(), QByteArray());
}

// With a program file of another name the command still edits Partscope.ini in the start
// folder, but reads the program's own settings file, Other.ini, afterwards.
TEST_F(SetupTest, AnotherProgramFileNameEditsPartscopeIniAndReadsItsOwnFile) {
  SetProgramFilePath(QStringLiteral("/opt/partscope/Other"));
  // The two files disagree, 5 here and 6 in the text saved below, so the family chosen at the end
  // tells which one was read.
  Work.Write(QStringLiteral("Other.ini"), SettingsFileBytes(OtherDir(), "5"));
  Rig.Dialog.Session = SaveAndClose(SettingsFileBytes(DataDir(), "6"));
  Form.Setup1Click();
  EXPECT_EQ(Rig.Form.FileName(), Work.File(QStringLiteral("Partscope.ini")));
  EXPECT_EQ(SettingsBytes(), SettingsFileBytes(DataDir(), "6")) << "Partscope.ini holds what was saved";
  EXPECT_EQ(Form.DataDirectory, OtherDir());
  EXPECT_EQ(Form.RadioGroup1.ItemIndex(), 5);
  EXPECT_EQ(Form.StringGrid1.Cells(0, 1), QStringLiteral("from-other"));
  EXPECT_EQ(TTempDir::Read(Work.File(QStringLiteral("Other.ini"))), SettingsFileBytes(OtherDir(), "5"));
}

// With a settings folder named at start-up, Setup edits the settings file there: the one the
// program reads, not a Partscope.ini in the current directory.
TEST_F(SetupTest, EditsTheSettingsFileInANamedSettingsFolder) {
  QDir(Work.Path()).mkdir(QStringLiteral("settings"));
  const QString folder = Work.File(QStringLiteral("settings"));
  Work.Write(QStringLiteral("settings/Partscope.ini"), SettingsFileBytes(DataDir(), "1"));
  SetSettingsFolder(folder);
  // A second form goes through start-up with the folder already named; the fixture's own form was
  // shown before that. It starts with family 1, so the saved 7 is a change and loads.
  TForm1 form(&FakeTextWidth);
  form.FormShow();
  Rig.Dialog.Session = SaveAndClose(SettingsFileBytes(OtherDir(), "7"));
  form.Setup1Click();
  EXPECT_EQ(Rig.Form.FileName(), folder + QStringLiteral("/Partscope.ini"));
  EXPECT_EQ(form.RadioGroup1.ItemIndex(), 7);
  EXPECT_EQ(form.StringGrid1.Cells(0, 1), QStringLiteral("from-other"));
  EXPECT_EQ(SettingsFileIn(folder), SettingsFileBytes(OtherDir(), "7"));
  EXPECT_EQ(SettingsBytes(), SettingsFileBytes(DataDir(), "2")) << "the current directory's file is not touched";
}

// The family read after saving cannot be loaded: the error ends the command, the new family
// stays chosen, the grid keeps its table, the new directory holds, and nothing is written.
TEST_F(SetupTest, AReloadThatFailsKeepsTheTableAndStoresNothing) {
  const QString missing = Work.File(QStringLiteral("missing"));
  // "0x4" is read as family 4. The odd spelling makes a write-back visible: storing the number in
  // decimal would turn it into "4", and the byte comparison at the end would fail.
  Rig.Dialog.Session = SaveAndClose(SettingsFileBytes(missing, "0x4"));
  const QString expected = QStringLiteral("File %1/PIC24F MCU.csv does not exist.").arg(missing);
  EXPECT_THAT([&] { Form.Setup1Click(); }, ThrowsMessage<ERangeError>(StrEq(expected.toStdString())));
  EXPECT_EQ(Form.RadioGroup1.ItemIndex(), 4);
  EXPECT_EQ(Form.DataDirectory, missing);
  EXPECT_EQ(Form.StringGrid1.Cells(0, 1), QStringLiteral("from-data"));
  EXPECT_EQ(SettingsBytes(), SettingsFileBytes(missing, "0x4")) << "not written back";
}

// A settings file that exists but cannot be read: the dialog does not show and nothing changes.
TEST_F(SetupTest, AFileTheDialogCannotOpenEndsTheCommandBeforeItShows) {
  const QString file = Work.File(QStringLiteral("Partscope.ini"));
  SetMode(file, 0);
  // Other users need to get through the folder, so that the error comes from the file's own mode 0
  // and not from the path to it.
  SetMode(Work.Path(), 0755);
  {
    // Root ignores permission bits and could open the file even with mode 0, so the command has to
    // run as another user. The block limits the guard to this one call, ahead of the mode change
    // that follows.
    TAsOtherUser guard;
    if (!guard.Ok()) {
      GTEST_SKIP() << "cannot drop root rights here, so permissions do not apply";
    }
    EXPECT_THAT([&] { Form.Setup1Click(); }, ThrowsMessage<EFOpenError>(HasSubstr(file.toStdString())));
  }
  SetMode(file, 0644);
  EXPECT_EQ(Rig.Dialog.Shows, 0);
  EXPECT_EQ(Form.DataDirectory, DataDir());
  EXPECT_EQ(Form.RadioGroup1.ItemIndex(), 2);
  EXPECT_EQ(Form.StringGrid1.Cells(0, 1), QStringLiteral("from-data"));
}

}  // namespace
