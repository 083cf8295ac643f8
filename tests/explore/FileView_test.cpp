// A family file opened by the user: shown through the loader's rules with no family marked and
// no "Selection" written; files the loader cannot take are refused with a clear error and the
// view keeps what it showed; a family chosen afterwards ends the file view. And the start with
// a file, which neither loads nor stores the family stored last.
#include "FileView.h"
#include "ErrorMatchers.h"
#include "FixedPitchMeasurer.h"
#include "OpenableFile.h"
#include "OtherUser.h"
#include "QtPrinters.h"
#include "SettingsBytes.h"
#include "WorkFolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace {

using testing::StrEq;
using testing::ThrowsMessage;

// A vendor's export: a column dropped, two titles shortened, a marker before a name, a record
// with a blank first field.
const QByteArray kExport =
    "Product,Status,Pin Count,RAM\r\n"
    "A>PIC16F1829,In Production,20,1024\r\n"
    " ,x,1,1\r\n"
    "PIC16F84A,In Production,18,68\r\n"
    "PIC16F877A,Not Recommended,40,368\r\n";

class FileViewTest : public ::testing::Test {
protected:
  FileViewTest() {
    QDir(Work.Path()).mkdir(QStringLiteral("data"));
    for (const QString &family : FamilyNames)
      Work.Write(QStringLiteral("data/") + family + QStringLiteral(".csv"), "Name\r\n" + family.toUtf8() + "\r\n");
    Work.Write(QStringLiteral("Partscope.ini"), SettingsFileBytes(DataDir(), "0x2"));
  }
  QString DataDir() const { return Work.File(QStringLiteral("data")); }
  QByteArray Settings() const { return SettingsFileIn(Work.Path()); }
  std::vector<QStringList> Cells() const {
    std::vector<QStringList> rows;
    for (int r = 0; r < Form.StringGrid1.RowCount(); ++r) rows.push_back(Form.StringGrid1.Rows(r));
    return rows;
  }

  TWorkFolder Work;
  TForm1 Form{FixedPitchMeasurer()};
  TGridViews Views{Form};
  TFileView View{Form, Views};
};

TEST_F(FileViewTest, AnOpenedFileIsShownThroughTheLoadersRulesWithNoFamilyMarked) {
  Form.FormShow();
  ASSERT_EQ(Form.RadioGroup1.ItemIndex(), 2);
  Work.Write(QStringLiteral("export.csv"), kExport);

  View.Open(QStringLiteral("export.csv"));  // relative to the current directory
  EXPECT_EQ(Cells(), (std::vector<QStringList>{{"Product", "Pins", "RAM (B)"},
                                               {"PIC16F1829", "20", "1024"},
                                               {"PIC16F84A", "18", "68"},
                                               {"PIC16F877A", "40", "368"}}));
  EXPECT_EQ(Form.StringGrid1.ColWidths(0), 10 + 10);  // "PIC16F1829", measured after the clean-up
  EXPECT_EQ(Form.FullTitles, (std::vector<QString>{"", "Pin Count", "RAM"}));
  EXPECT_EQ(Form.RadioGroup1.ItemIndex(), -1);
  EXPECT_EQ(View.ShownFile(), Work.File(QStringLiteral("export.csv")));
  EXPECT_EQ(Settings(), SettingsFileBytes(DataDir(), "2")) << "as the start wrote it; the file wrote nothing";

  // The family sort works on it: Pins by number.
  Form.StringGrid1FixedCellClick(1, 0);
  EXPECT_EQ(Form.StringGrid1.Rows(1), QStringList({"PIC16F84A", "18", "68"}));
  EXPECT_EQ(Form.StringGrid1.Rows(3), QStringList({"PIC16F877A", "40", "368"}));
}

// A vendor's export with line breaks inside quoted cells, as CSV writers put them: the file the
// user opens reads each line break inside quotes as a blank of its cell; the same bytes as a
// family file keep the family files' rule that a record is one line.
TEST_F(FileViewTest, AnOpenedFileReadsALineBreakInsideQuotesAsABlankOfItsCell) {
  const QByteArray quoted =
      "Product,Pin Count,\"Note\r\nfor users\"\r\n"
      "PIC16F1829,20,\"line1\r\nline2\"\r\n"
      "PIC16F84A,18,\"one\nLF, \"\"quoted\"\"\r\n\r\n  and a blank line\"\r\n"
      "PIC16F877A,40,plain\r\n";
  Work.Write(QStringLiteral("export.csv"), quoted);
  Form.FormShow();
  View.Open(QStringLiteral("export.csv"));
  EXPECT_EQ(Cells(), (std::vector<QStringList>{{"Product", "Pins", "Note for users"},
                                               {"PIC16F1829", "20", "line1 line2"},
                                               {"PIC16F84A", "18", "one LF, \"quoted\"    and a blank line"},
                                               {"PIC16F877A", "40", "plain"}}));

  Work.Write(QStringLiteral("data/PIC24H MCU.csv"), quoted);
  Form.RadioGroup1.SetItemIndex(5);
  ASSERT_EQ(View.ShownFile(), QString());
  EXPECT_EQ(Form.StringGrid1.Cells(0, 1), QStringLiteral("for users"));
  EXPECT_EQ(Form.StringGrid1.Cells(0, 2), QStringLiteral("PIC16F1829"));
  EXPECT_EQ(Form.StringGrid1.Cells(0, 3), QStringLiteral("line2"));
}

// Whatever cannot be shown leaves the grid, the marked family and the file shown as they were.
TEST_F(FileViewTest, AFileThatCannotBeShownGivesAClearErrorAndKeepsTheView) {
  Work.Write(QStringLiteral("first.csv"), "Device,Pins\r\nX1,8\r\n");
  View.Open(QStringLiteral("first.csv"));
  const std::vector<QStringList> shown = Cells();

  QDir(Work.Path()).mkdir(QStringLiteral("folder.csv"));
  const QString fifo = Work.File(QStringLiteral("pipe.csv"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
  QFile huge(Work.File(QStringLiteral("huge.csv")));  // sparse: it takes no room on the disk
  ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(10) << 30));
  huge.close();
  Work.Write(QStringLiteral("largest.csv"), {});
  ASSERT_TRUE(QFile::resize(Work.File(QStringLiteral("largest.csv")), kLargestOpenableFile + 1));
  Work.Write(QStringLiteral("picture.csv"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
  Work.Write(QStringLiteral("late zero.csv"), QByteArray(70000, 'a') + '\0');  // past the part looked at
  Work.Write(QStringLiteral("unreadable.csv"), "Device\r\nX\r\n");
  SetMode(Work.File(QStringLiteral("unreadable.csv")), 0);
  SetMode(Work.Path(), 0755);

  const auto cannotOpen = [&](const char *name, const char *reason) {
    return QStringLiteral("Cannot open file \"%1\". %2")
        .arg(Work.File(QString::fromUtf8(name)), QString::fromUtf8(reason));
  };
  struct TCase {
    QString File;
    QString Error;
  };
  const TCase cases[] = {
      {"missing.csv", "File " + Work.File("missing.csv") + " does not exist."},
      {"folder.csv", cannotOpen("folder.csv", "It is a folder.")},
      {"/dev/zero", "Cannot open file \"/dev/zero\". It is a device, a pipe or a socket, not a file."},
      {"pipe.csv", cannotOpen("pipe.csv", "It is a device, a pipe or a socket, not a file.")},
      {"huge.csv", cannotOpen("huge.csv", "It is larger than 256 MB.")},
      {"largest.csv", cannotOpen("largest.csv", "It is larger than 256 MB.")},
      {"picture.csv", cannotOpen("picture.csv", "It is not a text file.")},
      {"unreadable.csv", cannotOpen("unreadable.csv", "Permission denied")},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.File.toStdString());
    {
      TAsOtherUser other;  // so that the unreadable file is unreadable for root too
      if (!other.Ok() && c.File == "unreadable.csv") continue;
      EXPECT_THAT([&] { View.Open(c.File); }, ThrowsMessage<Exception>(StrEq(c.Error.toStdString())));
    }
    EXPECT_EQ(Cells(), shown);
    EXPECT_EQ(View.ShownFile(), Work.File(QStringLiteral("first.csv")));
    EXPECT_EQ(Form.RadioGroup1.ItemIndex(), -1);
  }
  // A zero byte past the part looked at is the loader's to read, as it reads any byte.
  View.Open(QStringLiteral("late zero.csv"));
  EXPECT_EQ(Form.StringGrid1.RowCount(), 1);
  EXPECT_EQ(View.ShownFile(), Work.File(QStringLiteral("late zero.csv")));
}

TEST_F(FileViewTest, AFamilyChosenAfterAFileEndsTheFileView) {
  Form.FormShow();
  Work.Write(QStringLiteral("export.csv"), kExport);
  View.Open(QStringLiteral("export.csv"));
  ASSERT_FALSE(View.ShownFile().isEmpty());

  Form.RadioGroup1.SetItemIndex(5);
  EXPECT_EQ(View.ShownFile(), QString());
  EXPECT_EQ(Form.StringGrid1.Cells(0, 1), FamilyNames[5]);
  EXPECT_EQ(Settings(), SettingsFileBytes(DataDir(), "5"));
  // Unmarking the family later (Setup with no selection) does not bring the file back.
  Form.RadioGroup1.SetItemIndex(-1);
  EXPECT_EQ(View.ShownFile(), QString());

  // The mark says what was chosen, as for families; a family that fails to load leaves the
  // grid with the file's table, and so the file view with it.
  View.Open(QStringLiteral("export.csv"));
  const QString shown = View.ShownFile();
  QFile::remove(DataDir() + QStringLiteral("/PIC10 MCU.csv"));
  EXPECT_THROW(Form.RadioGroup1.SetItemIndex(0), ERangeError);
  EXPECT_EQ(Form.RadioGroup1.ItemIndex(), 0);
  EXPECT_EQ(View.ShownFile(), shown);
  EXPECT_EQ(Form.StringGrid1.Cells(0, 1), QStringLiteral("PIC16F1829"));
}

TEST_F(FileViewTest, TheStartWithAFileNeitherLoadsNorStoresTheFamilyStoredLast) {
  const QByteArray stored = SettingsFileBytes(DataDir(), "0x2");
  View.ShowWindowWithoutFamily();
  EXPECT_EQ(Form.StartDirectory, Work.Path());
  EXPECT_EQ(Form.DataDirectory, DataDir());
  EXPECT_EQ(Form.RadioGroup1.ItemIndex(), -1);
  EXPECT_EQ(Form.StringGrid1.RowCount(), 25) << "the designed empty grid";
  EXPECT_EQ(Settings(), stored);

  Work.Write(QStringLiteral("export.csv"), kExport);
  View.Open(QStringLiteral("export.csv"));
  EXPECT_EQ(Form.StringGrid1.Cells(0, 3), QStringLiteral("PIC16F877A"));
  EXPECT_EQ(Settings(), stored);
  // The family group works as before.
  Form.RadioGroup1.SetItemIndex(4);
  EXPECT_EQ(Form.StringGrid1.Cells(0, 1), FamilyNames[4]);
  EXPECT_EQ(Settings(), SettingsFileBytes(DataDir(), "4"));
}

// Should the file fail, the family stored last is shown and stored as at a start without it.
TEST_F(FileViewTest, AStartWhoseFileFailsLoadsTheFamilyStoredLast) {
  View.ShowWindowWithoutFamily();
  EXPECT_THROW(View.Open(QStringLiteral("missing.csv")), ERangeError);
  View.LoadStoredFamily();
  EXPECT_EQ(Form.RadioGroup1.ItemIndex(), 2);
  EXPECT_EQ(Form.StringGrid1.Cells(0, 1), FamilyNames[2]);
  EXPECT_EQ(Settings(), SettingsFileBytes(DataDir(), "2"));

  // A first run has no family stored: it writes the default directory and shows nothing.
  TWorkFolder firstRun;
  TForm1 form(FixedPitchMeasurer());
  TGridViews views(form);
  TFileView view(form, views);
  view.ShowWindowWithoutFamily();
  view.LoadStoredFamily();
  EXPECT_EQ(form.RadioGroup1.ItemIndex(), -1);
  EXPECT_EQ(SettingsFileIn(firstRun.Path()), SettingsFileBytes(DefaultDataDirectory()));
}

TEST(FileViewNames, TheCaptionNamesTheFileShown) {
  const QString caption = QStringLiteral("Partscope, v 2012-03-15");
  EXPECT_EQ(CaptionShowingFile(caption, QString()), caption);
  EXPECT_EQ(CaptionShowingFile(caption, QStringLiteral("/home/u/Downloads/PIC18 export.csv")),
            QStringLiteral("PIC18 export.csv \u2013 Partscope, v 2012-03-15"));
}

TEST(FileViewNames, ADropBringsOneLocalCsvFile) {
  const QUrl csv = QUrl::fromLocalFile(QStringLiteral("/tmp/a b.csv"));
  struct TCase {
    QList<QUrl> Urls;
    QString File;
  };
  const TCase cases[] = {
      {{csv}, "/tmp/a b.csv"},
      {{QUrl::fromLocalFile(QStringLiteral("/tmp/UPPER.CSV"))}, "/tmp/UPPER.CSV"},
      {{}, {}},
      {{csv, QUrl::fromLocalFile(QStringLiteral("/tmp/c.csv"))}, {}},
      {{QUrl::fromLocalFile(QStringLiteral("/tmp/notes.txt"))}, {}},
      {{QUrl::fromLocalFile(QStringLiteral("/tmp/csv"))}, {}},
      {{QUrl(QStringLiteral("https://example.org/family.csv"))}, {}},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Urls.isEmpty() ? std::string("no file") : c.Urls.front().toString().toStdString());
    EXPECT_EQ(FileToOpenFromDrop(c.Urls), c.File);
  }
}

}  // namespace
