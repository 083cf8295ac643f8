// "Export shown rows…" through the real window: Ctrl+E, the menu command and the context menu
// open the standard file dialog; the file holds the rows the view shows in its order, in
// either format; a family file warns first about cells it changes; a failed write says which
// file and leaves the old one as it was.
#include "FamilyWindow.h"
#include "FilterHeader.h"
#include "GridView.h"
#include "MainWindow.h"
#include "OtherUser.h"
#include "QtPrinters.h"
#include "SettingsBytes.h"
#include "UiSupport.h"
#include "WorkFolder.h"

#include <gtest/gtest.h>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>

namespace {

// After loading: 0 "Product", 1 "Progr (Kb)", 2 "Pins", 3 "Note".
const QByteArray kPic18 =
    "Product,Status,Program Memory KBytes,Pin Count,Note\r\n"
    "A>PIC18F2550,x,32,28,\"USB, full speed\"\r\n"
    "A>PIC18F4550,x,32,40,=1+1\r\n"
    "A>PIC18F2580,x,32,28,-40\r\n"
    "A>PIC18F14K50,x,16,20,\"say \"\"CAN\"\"\"\r\n";

class ExportTest : public TFamilyWindowTest {
protected:
  void SetUp() override {
    ShowPic18(kPic18);
    ASSERT_EQ(Cells().RowCount(), 5);
  }

  // Answers the export dialog, checking that it offers both formats, CSV first.
  static void AnswerExportDialog(const QString &fileName, const QString &format) {
    WhenFileDialog(QStringLiteral("ExportDialog"), fileName, format, [](QFileDialog *dialog) {
      EXPECT_EQ(dialog->nameFilters(), QStringList({"CSV (UTF-8) (*.csv)", "Family file (Windows-1252) (*.csv)"}));
      EXPECT_EQ(dialog->selectedNameFilter(), "CSV (UTF-8) (*.csv)") << "the default";
    });
  }

  // Shows only the devices of at least 28 pins, sorted by pins.
  void FilterAndSort() {
    QTest::keyClicks(Input(2), ">=28");
    ClickTitle(1);
    ASSERT_EQ(Grid()->model()->rowCount(), 3);
  }
};

TEST_F(ExportTest, CtrlEWritesTheShownRowsInTheirOrderAsCsv) {
  FilterAndSort();
  const QString file = Work.File(QStringLiteral("shown.csv"));
  AnswerExportDialog(file, "CSV (UTF-8) (*.csv)");
  QTest::keyClick(Grid(), Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(TTempDir::Read(file),
            "\xEF\xBB\xBF"
            "Product,Progr (Kb),Pins,Note\r\n"
            "PIC18F2550,32,28,\"USB, full speed\"\r\n"
            "PIC18F2580,32,28,-40\r\n"
            "PIC18F4550,32,40,'=1+1\r\n");
  EXPECT_EQ(Count(), "3 of 4 devices \u2014 3 rows written to shown.csv");
}

// The family file from the File menu, loaded back as a family of its own.
TEST_F(ExportTest, AFamilyFileFromTheMenuLoadsBackAsTheView) {
  FilterAndSort();
  // Hidden columns are left out: "Progr (Kb)" hidden from its title's menu.
  QHeaderView *titles = Grid()->horizontalHeader();
  RightClickAndPick(titles->viewport(), QPoint(titles->sectionViewportPosition(0) + 4, 6), "Hide column");
  ASSERT_EQ(Grid()->ShownColumns(), std::vector<int>({0, 2, 3}));
  const QString file = Work.File(QStringLiteral("PIC12 MCU.csv"));
  AnswerExportDialog(file, "Family file (Windows-1252) (*.csv)");
  // The File menu by mouse, then the command.
  QMenuBar *bar = Window.menuBar();
  QMenu *menu = Window.findChild<QMenu *>(QStringLiteral("FileMenu"));
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->actions().contains(Window.ExportAction()));
  EXPECT_EQ(Window.ExportAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
  ASSERT_TRUE(menu->isVisible());
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(Window.ExportAction()).center());
  EXPECT_EQ(TTempDir::Read(file),
            "Product,Pins,Note\r\n"
            "PIC18F2550,28,\"USB, full speed\"\r\n"
            "PIC18F2580,28,-40\r\n"
            "PIC18F4550,40,=1+1\r\n");
  QRadioButton *pic12 = Window.FamilyButton(1);
  QTest::mouseClick(pic12, Qt::LeftButton, {}, QPoint(8, pic12->height() / 2));
  const TStringGrid &grid = Cells();
  ASSERT_EQ(grid.RowCount(), 4);
  EXPECT_EQ(grid.Rows(0), QStringList({"Product", "Pins", "Note"}));
  EXPECT_EQ(grid.Rows(1), QStringList({"PIC18F2550", "28", "USB, full speed"}));
  EXPECT_EQ(grid.Rows(3), QStringList({"PIC18F4550", "40", "=1+1"}));
}

// A cell that a family file cannot hold: the user is told first and may still say no.
TEST_F(ExportTest, AFamilyFileWarnsOfCellsItChangesBeforeWriting) {
  Window.Form().StringGrid1.SetCells(3, 1, QString::fromUtf8("\u03a9 and \u03bc"));
  const QString file = Work.File(QStringLiteral("family.csv"));
  for (const char *answer : {"Cancel", "Write anyway"}) {
    AnswerExportDialog(file, "Family file (Windows-1252) (*.csv)");
    auto warning = std::make_shared<QString>();
    WhenModal(QStringLiteral("ExportWarning"), [answer, warning](QWidget *modal) {
      *warning = qobject_cast<QMessageBox *>(modal)->text();
      QTest::mouseClick(ButtonWithText(modal, answer), Qt::LeftButton);
    });
    // Offscreen, no window manager gives the main window back its focus after a dialog.
    Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    QTest::keyClick(Grid(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(warning->startsWith("1 of the cells")) << warning->toStdString();
    if (QString(answer) == "Cancel") {
      EXPECT_FALSE(QFileInfo::exists(file));
      EXPECT_EQ(Count(), "4 of 4 devices");
    }
  }
  EXPECT_TRUE(TTempDir::Read(file).contains("PIC18F2550,32,28,\"? and ?\"\r\n"));
}

// The export dialog and the open dialog start where the last file went, this run and the next.
TEST_F(ExportTest, TheDialogsStartInTheFolderOfTheFileWrittenLast) {
  QDir(Work.Path()).mkdir(QStringLiteral("out"));
  const QString folder = Work.File(QStringLiteral("out"));
  auto startedIn = std::make_shared<QStringList>();
  const auto noteStart = [startedIn](QFileDialog *dialog) { *startedIn << dialog->directory().absolutePath(); };
  for (const char *name : {"first.csv", "second.csv"}) {
    WhenFileDialog(QStringLiteral("ExportDialog"), folder + u'/' + name, "CSV (UTF-8) (*.csv)", noteStart);
    Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    QTest::keyClick(Grid(), Qt::Key_E, Qt::ControlModifier);
  }
  ASSERT_TRUE(QFileInfo::exists(folder + "/second.csv"));
  WhenModal(QStringLiteral("OpenFamilyFileDialog"), [startedIn](QWidget *dialog) {
    *startedIn << static_cast<QFileDialog *>(dialog)->directory().absolutePath();
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  Window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
  QTest::keyClick(Grid(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(*startedIn, QStringList({Work.Path(), folder, folder})) << "the current directory before any file";

  Window.close();
  EXPECT_TRUE(Settings().contains("\r\nLastFolder=" + folder.toUtf8() + "\r\n"));
  TMainWindow next;
  next.show();
  next.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&next));
  WhenFileDialog(QStringLiteral("ExportDialog"), folder + "/third.csv", "CSV (UTF-8) (*.csv)", noteStart);
  QTest::keyClick(next.Grid(), Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(startedIn->size(), 4);
  EXPECT_EQ(startedIn->back(), folder) << "the next run";
}

// Answers the file dialog's question whether to replace an existing file with Yes.
void ReplaceWhenAsked() {
  auto *timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer] {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->text().contains("already exists")) return;
    timer->stop();
    timer->deleteLater();
    QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
  });
  timer->start();
}

TEST_F(ExportTest, AFailedWriteNamesTheFileAndKeepsTheOldOne) {
  const QString file = Work.Write(QStringLiteral("old.csv"), "old bytes");
  SetMode(file, 0444);
  AnswerExportDialog(file, "CSV (UTF-8) (*.csv)");
  ReplaceWhenAsked();
  const auto box = WatchErrorBox();
  QStringList commands;
  WhenMenuAppears("Export shown rows\u2026", &commands);
  QTest::keyClick(Grid(), Qt::Key_Menu);
  EXPECT_TRUE(box->Seen);
  EXPECT_TRUE(box->Text.contains(file)) << box->Text.toStdString();
  EXPECT_EQ(TTempDir::Read(file), "old bytes");
  EXPECT_EQ(Count(), "4 of 4 devices");
}

}  // namespace
