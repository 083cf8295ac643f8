#include "AppFixture.h"
#include "EditFileFakes.h"

#include <gtest/gtest.h>

namespace {

class SetupTest : public TAppFixture {
protected:
  void SetUp() override {
    EditFileForm = &Rig.Form;
    for (const QString &family : FamilyNames) WriteFamily(family, "Name\r\nfrom-data\r\n");
    QDir(Work.Path()).mkdir(QStringLiteral("other"));
    for (const QString &family : FamilyNames)
      Work.Write(QStringLiteral("other/") + family + QStringLiteral(".csv"), "Name\r\nfrom-other\r\n");
    WriteSettings(Settings(DataDir(), "2"));
    Form.FormShow();
    ASSERT_EQ(Form.StringGrid1.Cells(0, 1), QStringLiteral("from-data"));
  }
  void TearDown() override { EditFileForm = nullptr; }

  static QByteArray Settings(const QString &directory, const QByteArray &selection) {
    return "[Partscope]\r\nMikroProgPath=" + directory.toUtf8() + "\r\nSelection=" + selection + "\r\n";
  }
  QString OtherDir() const { return Work.File(QStringLiteral("other")); }

  // The user replaces the whole text, saves with Ctrl+S and closes.
  std::function<void()> SaveAndClose(const QByteArray &text) {
    return [this, text] {
      Rig.Memo.TypeOverAll(QString::fromUtf8(text));
      Rig.Key(19);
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
    WriteSettings(Settings(OtherDir(), "5"));
    Rig.ClickClose();
  };
  Form.Setup1Click();
  EXPECT_EQ(Form.DataDirectory, DataDir());
  EXPECT_EQ(Form.RadioGroup1.ItemIndex(), 2);
  EXPECT_EQ(Form.StringGrid1.Cells(0, 1), QStringLiteral("from-data"));
}

TEST_F(SetupTest, ANewDirectoryAloneIsUsedFromTheNextLoadOn) {
  Rig.Dialog.Session = SaveAndClose(Settings(OtherDir(), "2"));
  Form.Setup1Click();
  EXPECT_EQ(Form.DataDirectory, OtherDir());
  EXPECT_EQ(Form.StringGrid1.Cells(0, 1), QStringLiteral("from-data")) << "no reload";
  Form.RadioGroup1.SetItemIndex(4);
  EXPECT_EQ(Form.StringGrid1.Cells(0, 1), QStringLiteral("from-other"));
}

TEST_F(SetupTest, AnotherFamilyIsLoadedAtOnceFromTheSavedDirectory) {
  Rig.Dialog.Session = SaveAndClose(Settings(OtherDir(), "6"));
  Form.Setup1Click();
  EXPECT_EQ(Form.RadioGroup1.ItemIndex(), 6);
  EXPECT_EQ(Form.StringGrid1.Cells(0, 1), QStringLiteral("from-other"));
  EXPECT_EQ(SettingsBytes(), Settings(OtherDir(), "6"));
}

TEST_F(SetupTest, NoSelectionClearsTheChoiceAndKeepsTheTable) {
  Rig.Dialog.Session = SaveAndClose(Settings(DataDir(), "-1"));
  Form.Setup1Click();
  EXPECT_EQ(Form.RadioGroup1.ItemIndex(), -1);
  EXPECT_EQ(Form.StringGrid1.Cells(0, 1), QStringLiteral("from-data"));
}

TEST_F(SetupTest, ADeletedSettingsFileIsCreatedAndTakesWhatIsSaved) {
  QFile::remove(Work.File(QStringLiteral("Partscope.ini")));
  Rig.Dialog.Session = [this] {
    EXPECT_TRUE(QFile::exists(Work.File(QStringLiteral("Partscope.ini"))));
    EXPECT_EQ(Rig.Memo.Text(), QString());
    SaveAndClose(Settings(OtherDir(), "7"))();
  };
  Form.Setup1Click();
  EXPECT_EQ(Form.RadioGroup1.ItemIndex(), 7);
  EXPECT_EQ(Form.StringGrid1.Cells(0, 1), QStringLiteral("from-other"));

  // Saved empty (typed, then deleted): no directory and no family.
  QFile::remove(Work.File(QStringLiteral("Partscope.ini")));
  Rig.Dialog.Session = [this] {
    Rig.Memo.TypeOverAll(QStringLiteral("x"));
    Rig.Memo.TypeOverAll(QString());
    Rig.Key(19);
    Rig.ClickClose();
  };
  Form.Setup1Click();
  EXPECT_EQ(Form.DataDirectory, QString());
  EXPECT_EQ(Form.RadioGroup1.ItemIndex(), -1);
  EXPECT_EQ(SettingsBytes(), QByteArray());
}

}  // namespace
