// Showing a family file of the user's through the real window: File > Open family file… with
// the mouse and Ctrl+O, a file dropped on the window, the start with a file, going back to a
// family, and File > Quit with Ctrl+Q; what a screen reader hears of it.
#include "FamilyWindow.h"
#include "GridView.h"
#include "MainWindow.h"
#include "SettingsBytes.h"
#include "UiSupport.h"
#include "WorkFolder.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QDropEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QRadioButton>
#include <QTest>

namespace {

const QByteArray kExport =
    "Product,Status,Pin Count,RAM\r\n"
    "A>PIC16F1829,In Production,20,1024\r\n"
    "PIC16F84A,In Production,18,68\r\n";

// A family of its own file: the name differs from the export's, so each shows which is on screen.
const QByteArray kPic18 = "Product,Pin Count\r\nPIC18F4550,40\r\n";

class FileOpenTest : public TWindowTest {
protected:
  FileOpenTest() {
    Work.Write(QStringLiteral("PIC18 MCU.csv"), kPic18);
    Work.Write(QStringLiteral("export.csv"), kExport);
    Work.Write(QStringLiteral("Partscope.ini"), SettingsFileBytes(Work.Path() + "/", "0x3"));
  }
  TMainWindow &Main() override { return Window; }

  // The title row and the data rows as the grid view shows them.
  std::vector<QStringList> ShownTable() {
    const QAbstractItemModel *model = Grid()->model();
    std::vector<QStringList> rows(1);
    for (int c = -1; c < model->columnCount(); ++c)
      rows[0] << (c < 0 ? QString() : model->headerData(c, Qt::Horizontal).toString());
    for (int r = 0; r < model->rowCount(); ++r) {
      QStringList row{model->headerData(r, Qt::Vertical).toString()};
      for (int c = 0; c < model->columnCount(); ++c) row << model->index(r, c).data().toString();
      rows.push_back(row);
    }
    return rows;
  }
  std::vector<QStringList> ExportShown() const {
    return {{"", "Pins", "RAM (B)"}, {"PIC16F1829", "20", "1024"}, {"PIC16F84A", "18", "68"}};
  }

  // Types the name of a file in the open dialog's folder and presses Enter, once the dialog shows.
  void AnswerOpenDialog(const QString &fileName) {
    WhenModal(QStringLiteral("OpenFamilyFileDialog"), [fileName](QWidget *dialog) {
      auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
      if (!name) {
        ADD_FAILURE() << "the open dialog has no file name input";
        static_cast<QDialog *>(dialog)->reject();
        return;
      }
      QTest::keyClicks(name, fileName);
      QTest::keyClick(name, Qt::Key_Return);
    });
  }

  void Drop(QWidget *target, const QString &fileName) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(fileName)});
    const QPoint at(target->width() / 2, target->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
  }

  TMainWindow Window;
  TModalWatchdog Watchdog;
};

// What a screen reader reads: the window's name and the family items with their marks.
struct THeard {
  QString WindowName;
  int RadioItems = 0;
  int Marked = 0;
};

void Walk(QAccessibleInterface *node, THeard &heard, int depth = 0) {
  if (!node || depth > 30) return;
  if (node->role() == QAccessible::RadioButton) {
    ++heard.RadioItems;
    if (node->state().checked) ++heard.Marked;
  }
  for (int i = 0; i < node->childCount(); ++i) Walk(node->child(i), heard, depth + 1);
}

THeard Heard(QWidget *window) {
  QAccessibleInterface *root = QAccessible::queryAccessibleInterface(window);
  THeard heard;
  if (!root) return heard;
  heard.WindowName = root->text(QAccessible::Name);
  Walk(root, heard);
  return heard;
}

TEST_F(FileOpenTest, OpenFamilyFileFromTheFileMenuShowsItWithNoFamilyMarked) {
  ShowActive();
  ASSERT_EQ(ShownTable()[1].front(), QStringLiteral("PIC18F4550"));
  const QByteArray stored = Settings();

  // The File menu by mouse, then its first command.
  QMenuBar *bar = Window.menuBar();
  QMenu *file = Window.findChild<QMenu *>(QStringLiteral("FileMenu"));
  ASSERT_NE(file, nullptr);
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file->menuAction()).center());
  ASSERT_TRUE(file->isVisible());
  AnswerOpenDialog(QStringLiteral("export.csv"));  // the dialog starts in the current directory
  QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(Window.OpenFileAction()).center());

  EXPECT_EQ(ShownTable(), ExportShown());
  EXPECT_EQ(Window.windowTitle(), QStringLiteral("export.csv \u2013 Partscope, v 2012-03-15"));
  const THeard heard = Heard(&Window);
  EXPECT_EQ(heard.WindowName, Window.windowTitle());
  EXPECT_EQ(heard.RadioItems, 9);
  EXPECT_EQ(heard.Marked, 0);
  EXPECT_EQ(Settings(), stored) << "no Selection written";
  SaveScreenshot(&Window, QStringLiteral("partscope-opened-file"));

  // Choosing a family goes back to the families.
  QRadioButton *pic18 = Window.FamilyButton(3);
  QTest::mouseClick(pic18, Qt::LeftButton, {}, QPoint(8, pic18->height() / 2));
  EXPECT_EQ(ShownTable()[1].front(), QStringLiteral("PIC18F4550"));
  EXPECT_EQ(Window.windowTitle(), QStringLiteral("Partscope, v 2012-03-15"));
  EXPECT_EQ(Heard(&Window).Marked, 1);
  EXPECT_TRUE(Settings().contains("Selection=3\r\n"));
}

TEST_F(FileOpenTest, CtrlOOpensTheDialogInTheFolderOfTheLastFile) {
  ShowActive();
  QDir(Work.Path()).mkdir(QStringLiteral("vendor"));
  AnswerOpenDialog(QStringLiteral("export.csv"));
  QTest::keyClick(&Window, Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(ShownTable(), ExportShown());

  // The next dialog starts where the last file was, here where the one dropped last was.
  Work.Write(QStringLiteral("vendor/first.csv"), "Device,Pins\r\nX1,8\r\n");
  Drop(Grid()->viewport(), Work.File(QStringLiteral("vendor/first.csv")));
  ASSERT_EQ(ShownTable()[1].front(), QStringLiteral("X1"));
  Work.Write(QStringLiteral("vendor/second.csv"), "Device,Pins\r\nX2,8\r\n");
  QString folder;
  WhenModal(QStringLiteral("OpenFamilyFileDialog"), [&folder](QWidget *dialog) {
    folder = static_cast<QFileDialog *>(dialog)->directory().absolutePath();
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QTest::keyClicks(name, QStringLiteral("second.csv"));
    QTest::keyClick(name, Qt::Key_Return);
  });
  QTest::keyClick(Grid(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(folder, Work.File(QStringLiteral("vendor")));
  EXPECT_EQ(ShownTable()[1].front(), QStringLiteral("X2"));

  // Cancelled: nothing changes.
  WhenModal(QStringLiteral("OpenFamilyFileDialog"), [](QWidget *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
  QTest::keyClick(&Window, Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(ShownTable()[1].front(), QStringLiteral("X2"));
  EXPECT_EQ(Window.windowTitle(), QStringLiteral("second.csv \u2013 Partscope, v 2012-03-15"));
}

// The folder used last is kept in [View]: the next run's dialog starts there while it is there.
TEST_F(FileOpenTest, TheOpenDialogStartsInTheFolderKeptFromTheRunBefore) {
  QDir(Work.Path()).mkdir(QStringLiteral("vendor"));
  QDir(Work.Path()).mkdir(QStringLiteral("elsewhere"));
  Work.Write(QStringLiteral("elsewhere/other.csv"), "Device,Pins\r\nX3,8\r\n");
  const QString vendor = Work.File(QStringLiteral("vendor")), elsewhere = Work.File(QStringLiteral("elsewhere"));
  const struct {
    const char *what;
    QByteArray kept;  // the [View] line
    QString start;
  } cases[] = {
      {"kept", "LastFolder=" + vendor.toUtf8(), vendor},
      {"gone since", "LastFolder=" + vendor.toUtf8() + "/gone", Work.Path()},
      {"damaged", "LastFolder=" + vendor.toUtf8() + "%ZZ", Work.Path()},
      {"relative", "LastFolder=vendor", Work.Path()},
      {"none", "AllFamilies=0", Work.Path()},
  };
  for (const auto &c : cases) {
    Work.Write(QStringLiteral("Partscope.ini"),
               SettingsFileBytes(Work.Path() + "/", "3") + "[View]\r\n" + c.kept + "\r\n");
    TMainWindow window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QString start;
    WhenModal(QStringLiteral("OpenFamilyFileDialog"), [&start, elsewhere](QWidget *dialog) {
      start = static_cast<QFileDialog *>(dialog)->directory().absolutePath();
      // Another folder as if picked in the dialog's list, then the name typed.
      static_cast<QFileDialog *>(dialog)->setDirectory(elsewhere);
      auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
      QTest::keyClicks(name, QStringLiteral("other.csv"));
      QTest::keyClick(name, Qt::Key_Return);
    });
    QTest::keyClick(window.Grid(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(start, c.start) << c.what;
    EXPECT_EQ(window.Form().StringGrid1.Cells(0, 1), QStringLiteral("X3")) << c.what;
    window.close();
    EXPECT_TRUE(Settings().contains("\r\nLastFolder=" + elsewhere.toUtf8() + "\r\n")) << c.what;
  }
}

TEST_F(FileOpenTest, ADroppedCsvFileIsShownAndOneThatCannotBeReadShowsTheLoadersError) {
  ShowActive();
  Drop(Grid()->viewport(), Work.File(QStringLiteral("export.csv")));
  EXPECT_EQ(ShownTable(), ExportShown());
  EXPECT_EQ(Heard(&Window).Marked, 0);

  const auto box = WatchErrorBox();
  Drop(Grid()->viewport(), Work.File(QStringLiteral("gone.csv")));
  EXPECT_TRUE(box->Seen);
  EXPECT_EQ(box->Text, QStringLiteral("File %1 does not exist.").arg(Work.File(QStringLiteral("gone.csv"))));
  EXPECT_EQ(ShownTable(), ExportShown());
  EXPECT_EQ(Window.windowTitle(), QStringLiteral("export.csv \u2013 Partscope, v 2012-03-15"));

  // Anything but one .csv file is refused as the drag comes in.
  QMimeData text;
  text.setUrls({QUrl::fromLocalFile(Work.File(QStringLiteral("notes.txt")))});
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Grid()->viewport(), &enter);
  EXPECT_FALSE(enter.isAccepted());
}

TEST_F(FileOpenTest, CtrlQClosesTheWindowAsItsCloseBoxDoes) {
  ShowActive();
  struct TCloseWatch : QObject {
    int Closes = 0;
    bool eventFilter(QObject *, QEvent *event) override {
      if (event->type() == QEvent::Close) ++Closes;
      return false;
    }
  } watch;
  Window.installEventFilter(&watch);
  QTest::keyClick(Grid(), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(watch.Closes, 1);
  EXPECT_FALSE(Window.isVisible());
  Window.removeEventFilter(&watch);
}

// Started with a file, the window shows it at once and leaves the settings as they were.
TEST_F(FileOpenTest, TheStartWithAFileShowsItAndTheStartWithABadOneTheFamily) {
  const QByteArray stored = Settings();
  {
    TMainWindow window;
    window.OpenAtStart(Work.File(QStringLiteral("export.csv")));
    window.show();
    EXPECT_EQ(window.Form().StringGrid1.Cells(0, 2), QStringLiteral("PIC16F84A"));
    EXPECT_EQ(Heard(&window).Marked, 0);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("export.csv \u2013 Partscope, v 2012-03-15"));
    EXPECT_EQ(Settings(), stored);
  }
  const auto box = WatchErrorBox();
  TMainWindow window;
  window.OpenAtStart(Work.Path());
  window.show();
  EXPECT_TRUE(box->Seen);
  EXPECT_EQ(box->Text, QStringLiteral("Cannot open file \"%1\". It is a folder.").arg(Work.Path()));
  EXPECT_EQ(window.Form().StringGrid1.Cells(0, 1), QStringLiteral("PIC18F4550"));
  EXPECT_TRUE(window.FamilyButton(3)->isChecked());
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Partscope, v 2012-03-15"));
  EXPECT_EQ(Settings(), SettingsFileBytes(Work.Path() + "/", "3")) << "stored back as every start does";
}

}  // namespace
