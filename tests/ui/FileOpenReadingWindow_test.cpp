// File > Open family file… through the window with Ctrl+O while the file's reading is surely
// still running (Qt's thread pool taken): the count line tells of the reading, the window keeps
// answering, Escape drops the reading with the view as it was, and a reading let to its end
// shows exactly what the synchronous open of the same file does.
#include "AccessibleTree.h"
#include "AllFamiliesControls.h"
#include "BusyPool.h"
#include "CountLines.h"
#include "FamilyWindow.h"
#include "FixedPitchMeasurer.h"
#include "UiSupport.h"
#include "WindowState.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace {

// A file of the user's, every fifth record with a line break inside quotes.
QByteArray UserFile(int records) {
  QByteArray csv = "Product,Pin Count,Note\r\n";
  for (int r = 0; r < records; ++r)
    csv += "U" + QByteArray::number(r) + "," + QByteArray::number(r % 40) +
           (r % 5 == 0 ? ",\"a\r\nb\"\r\n" : ",n" + QByteArray::number(r % 3) + "\r\n");
  return csv;
}

class FileOpenReadingWindowTest : public TFamilyWindowTest {
protected:
  void SetUp() override {
    Work.Write(QStringLiteral("vendor.csv"), UserFile(5000));
    ShowPic18("Product,Pin Count\r\nPIC18F4550,40\r\nPIC18F2550,28\r\n");
    Ticker.setInterval(5);
    QObject::connect(&Ticker, &QTimer::timeout, [this] { ++Ticks; });
    Ticker.start();
    FamilyCount = Count();
    Caption = Main().windowTitle();
  }
  // Ctrl+O from the grid, the file's name typed into the dialog and Enter pressed.
  void OpenWithKeys() {
    WhenModal(QStringLiteral("OpenFamilyFileDialog"), [this](QWidget *dialog) {
      auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
      if (!name) {
        ADD_FAILURE() << "the open dialog has no file name input";
        return static_cast<QDialog *>(dialog)->reject();
      }
      static_cast<QFileDialog *>(dialog)->setDirectory(Work.Path());
      QTest::keyClicks(name, QStringLiteral("vendor.csv"));
      QTest::keyClick(name, Qt::Key_Return);
    });
    Grid()->setFocus();
    QTest::keyClick(Grid(), Qt::Key_O, Qt::ControlModifier);
  }
  void ExpectAnswering() {
    const int before = Ticks;
    EXPECT_TRUE(QTest::qWaitFor([&] { return Ticks >= before + 5; }));
  }

  TModalWatchdog Watchdog;
  QTimer Ticker;
  int Ticks = 0;
  QString FamilyCount, Caption;
};

TEST_F(FileOpenReadingWindowTest, TheCountLineTellsOfTheReadingAndEscapeDropsItWithTheViewAsItWas) {
  const QStringList family = Shown();
  std::optional<TBusyPool> busy(std::in_place);
  OpenWithKeys();
  ASSERT_TRUE(Main().State().Reading());
  EXPECT_EQ(Count(), "Reading vendor.csv \u2026 0 %");
  const std::vector<TAccessibleNode> tree = AccessibleTreeOf(&Main());
  EXPECT_TRUE(std::any_of(tree.begin(), tree.end(), [&](const TAccessibleNode &node) {
    return node.Role == QAccessible::StaticText && node.Name == Count();
  }));
  EXPECT_FALSE(Main().AllFamilies()->CheckBox()->isChecked());
  ExpectAnswering();
  EXPECT_EQ(Shown(), family);

  QTest::keyClick(Grid(), Qt::Key_Escape);
  EXPECT_FALSE(Main().State().Reading());
  EXPECT_EQ(Count(), FamilyCount);
  busy.reset();       // the dropped reading runs to its end
  QTest::qWait(100);  // any late word of it would arrive by now
  EXPECT_EQ(Main().Views().Kind(), TGridViewKind::Family);
  EXPECT_EQ(Shown(), family);
  EXPECT_EQ(Count(), FamilyCount);
  EXPECT_EQ(Main().windowTitle(), Caption);
}

TEST_F(FileOpenReadingWindowTest, AReadingLetToItsEndShowsWhatTheSynchronousOpenShows) {
  {
    TBusyPool busy;
    OpenWithKeys();
    ASSERT_TRUE(Main().State().Reading());
    busy.Release();
    WaitForReading();
  }
  EXPECT_EQ(Main().Views().Kind(), TGridViewKind::File);
  EXPECT_EQ(Main().windowTitle(), QStringLiteral("vendor.csv \u2013 ") + Caption);
  EXPECT_EQ(Count(), CountLine(true, 5000, 5000));

  TWindowState plain{FixedPitchMeasurer()};
  plain.FormShow();
  plain.OpenFile(Work.File(QStringLiteral("vendor.csv")));
  ASSERT_EQ(Cells().RowCount(), plain.Grid().RowCount());
  for (int r = 0; r < plain.Grid().RowCount(); ++r) ASSERT_EQ(Cells().Rows(r), plain.Grid().Rows(r)) << r;
}

}  // namespace
