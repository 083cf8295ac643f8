// The real window for a hundred rounds on a generated family of 65,536 grid rows: each
// round chooses another family, sets filters there that the window keeps when it is closed and
// finds again when it starts anew, turns all families on and off and comes back, sorts by
// a random title, keeps one value of a random column from its value list, adds a device to the
// open comparison window and removes it there, sets random filters, copies the shown rows and
// exports them to a file that is read back, clears the filters and copies one row. Every round
// ends in the same state, so the memory the program holds after the last round must be what it
// held after the first (growth from round to round is a leak), and so must the memory held
// while the small family is shown (a level above the first round's there is memory the large
// family or all families did not give back); and the event loop must keep running (a timer
// ticks in every round).
#include "AllFamiliesControls.h"
#include "AlternativesControls.h"
#include "AlternativesWindow.h"
#include "CompareWindow.h"
#include "CountLines.h"
#include "FamilyFileGenerator.h"
#include "FamilyWindow.h"
#include "FilterHeader.h"
#include "GridView.h"
#include "MainWindow.h"
#include "NearMissControls.h"
#include "PlotPane.h"
#include "ShortlistControls.h"
#include "UiSupport.h"
#include "ValueListPopup.h"
#include "ValueListView.h"
#include "WorkFolder.h"
#include "main.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <malloc.h>

#include <cstdio>
#include <memory>
#include <random>

namespace {

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer has its own allocator, which the C library's figures do not see, and every
// step is several times slower: a few rounds check that nothing breaks or leaks.
constexpr bool kMeasureMemory = false;
constexpr int kRounds = 6;
constexpr int kToggles = 3;
constexpr int kFilterRounds = 20;
#else
constexpr bool kMeasureMemory = true;
constexpr int kRounds = 100;
constexpr int kToggles = 100;
constexpr int kFilterRounds = 1000;
#endif
// Every round ends in the same state, so what is held past the first round is Qt's caches,
// which grow a few KiB a round here and are all given back at exit. The large
// family's cells take over ten megabytes, so a family kept by mistake, or a leak of 40 KB a
// round, goes past this.
constexpr long kAllowedGrowthKb = 4 * 1024;

constexpr int kLarge = 3, kSmall = 2;  // "PIC18 MCU", "PIC16 MCU"
constexpr int kLargeRecords = 65535;   // with the title row, the most rows a sort takes
constexpr int kFields = 20;

// Inputs of every kind, valid or not for the column they land in, an expression that gives up
// on long cells among them.
const QStringList kColumnInputs = {"1",    "k",           ">=8",        "<100", "8~64", "2..40", "<>0",
                                   "=Yes", "/^pic1[68]/", "/(a|aa)+$/", ">abc", "  ",   "x y"};
const QStringList kAnyColumnInputs = {"pic", "yes 8", "\"2-UART\"", "none", "18f"};

// Resident memory in KiB, as /proc reports it.
long ResidentKb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray &line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  return -1;
}

// What the program holds: the bytes in use in the C library's heaps, all threads' arenas
// included, and in the blocks it maps on its own. Resident memory, even trimmed, also counts
// the free room that reading on other threads leaves scattered in the heaps, which goes up and
// down by megabytes from round to round and says nothing about what is kept.
long HeldKb() {
  const struct mallinfo2 heaps = mallinfo2();
  return long((heaps.uordblks + heaps.hblkhd) / 1024);
}

class SoakTest : public TWindowTest {
protected:
  SoakTest() {
    FamilyFileGenerator::WriteFamilyFile(Work.Path() + QStringLiteral("/PIC18 MCU.csv"), kLargeRecords, kFields, 0.0,
                                         14);
    FamilyFileGenerator::WriteFamilyFile(Work.Path() + QStringLiteral("/PIC16 MCU.csv"), 40, 8, 0.0, 15);
    Work.Write(QStringLiteral("Partscope.ini"), SettingsFileBytes(Work.Path() + "/", QByteArray::number(kLarge)));
    Ticker.setInterval(1);
    QObject::connect(&Ticker, &QTimer::timeout, [this] { ++Ticks; });
    Ticker.start();
    Window->show();
  }

  TMainWindow &Main() override { return *Window; }
  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(Random); }

  // A title in view, clicked.
  void SortByRandomTitle() {
    QHeaderView *header = Grid()->horizontalHeader();
    std::vector<int> inView;
    for (int s = 0; s < header->count(); ++s)
      if (header->sectionViewportPosition(s) >= 0 &&
          header->sectionViewportPosition(s) + 4 < header->viewport()->width())
        inView.push_back(s);
    ASSERT_FALSE(inView.empty());
    ClickTitle(inView[size_t(Pick(int(inView.size())))]);
  }
  int ClipboardLines() { return int(QGuiApplication::clipboard()->text().count(u'\n')); }

  // The window's keys reach the active window only, as on a desktop; a window closed does not
  // give the activation back on the offscreen platform.
  void Activate() {
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QGuiApplication::focusWindow() == Window->windowHandle(); }, 5000));
  }

  void ToggleAllFamilies() {
    QCheckBox *box = Window->AllFamilies()->CheckBox();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    WaitForReadingIn(*Window);
  }

  // A random column's value list, opened with Alt+Down, keeps the first value only: the rows
  // shown are that value's count.
  void KeepOneValue() {
    QLineEdit *input = Input(1 + Pick(Cells().ColCount() - 1));
    input->setFocus();
    QTest::keyClick(input, Qt::Key_Down, Qt::AltModifier);
    auto *popup = qobject_cast<TValueListPopup *>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    const QString first = popup->List()->model()->index(0, 0).data().toString();  // "value (count)"
    const int count = first.section(u'(', -1).chopped(1).toInt();
    ASSERT_GT(count, 0) << first.toStdString();
    QTest::mouseClick(Child<QPushButton>(popup, "ClearAll"), Qt::LeftButton);
    popup->List()->setFocus();
    QTest::keyClick(popup->List(), Qt::Key_Home);
    QTest::keyClick(popup->List(), Qt::Key_Space);
    QTest::keyClick(popup->List(), Qt::Key_Return);
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(input->text().startsWith(u'=')) << input->text().toStdString();
    EXPECT_EQ(Grid()->ShownRows().size(), size_t(count)) << input->text().toStdString();
  }

  // The first device shown, marked with Ctrl+D, is in the comparison window that the Compare
  // button opens; Delete there removes it, and Escape closes the window.
  void CompareOneDevice() {
    Activate();
    ClickRowHeader(0);
    QTest::keyClick(Grid(), Qt::Key_D, Qt::ControlModifier);
    QPushButton *compare = Window->Shortlist()->CompareButton();
    ASSERT_EQ(compare->text(), "Compare (1)");
    QTest::mouseClick(compare, Qt::LeftButton);
    TCompareWindow *window = Window->Shortlist()->CompareWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    window->activateWindow();  // its keys are the window's, and offscreen the click leaves it inactive
    ASSERT_TRUE(QTest::qWaitFor([window] { return QGuiApplication::focusWindow() == window->windowHandle(); }, 5000));
    QTableView *table = window->Table();
    ASSERT_EQ(table->model()->columnCount(), 1);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(0, 0)).center());
    QTest::keyClick(table, Qt::Key_Delete);
    EXPECT_EQ(table->model()->columnCount(), 0);
    EXPECT_EQ(compare->text(), "Compare (0)");
    QTest::keyClick(table, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
  }

  // The shown rows exported with Ctrl+E as CSV, read back: the titles and a line per row. The
  // file goes again, so that every round ends as it began.
  void ExportShownRows(int shown) {
    const QString file = Work.File(QStringLiteral("soak export.csv"));
    Activate();
    WhenFileDialog(QStringLiteral("ExportDialog"), file, QStringLiteral("CSV (UTF-8) (*.csv)"));
    QTest::keyClick(Grid(), Qt::Key_E, Qt::ControlModifier);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    written.close();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF" + Cells().Cells(0, 0).toUtf8() + ","));
    EXPECT_EQ(bytes.count("\r\n"), 1 + shown);
    ASSERT_TRUE(QFile::remove(file));
  }

  // Filters on the small family, kept in the settings file when the window closes and there
  // again in the window started next, which shows the same rows; then cleared.
  void StoreAndRestoreTheView() {
    TypeReplacing(Input(1 + Pick(Cells().ColCount() - 1)), kColumnInputs[Pick(int(kColumnInputs.size()))]);
    TypeReplacing(Window->AnyColumnFilter(), kAnyColumnInputs[Pick(int(kAnyColumnInputs.size()))]);
    QStringList inputs;
    // An input of blanks only is no filter, and is kept as none.
    for (int col = 0; col < Cells().ColCount(); ++col) {
      const QString input = Input(col)->text();
      inputs << (input.trimmed().isEmpty() ? QString() : input);
    }
    const QString words = Window->AnyColumnFilter()->text();
    const std::vector<int> shown = Grid()->ShownRows();
    Window->close();
    Window = std::make_unique<TMainWindow>();
    Window->show();
    ASSERT_EQ(Cells().RowCount(), 41);
    for (int col = 0; col < Cells().ColCount(); ++col) EXPECT_EQ(Input(col)->text(), inputs[col]) << "column " << col;
    EXPECT_EQ(Window->AnyColumnFilter()->text(), words);
    EXPECT_EQ(Grid()->ShownRows(), shown);
    emit Grid()->ClearFiltersRequested();
    TypeReplacing(Window->AnyColumnFilter(), QString());
    ASSERT_EQ(Grid()->ShownRows().size(), size_t(40));
  }

  void Round() {
    Choose(kSmall);
    ASSERT_EQ(Cells().RowCount(), 41);
    StoreAndRestoreTheView();
    if (HasFatalFailure()) return;
    ToggleAllFamilies();
    ASSERT_EQ(Cells().RowCount(), kLargeRecords + 40 + 1);
    ToggleAllFamilies();
    ASSERT_EQ(Cells().RowCount(), 41);
    // With the small family shown, the large one's memory and that of all families must have
    // gone back.
    SmallFamilyHeldKb = HeldKb();
    Choose(kLarge);
    ASSERT_EQ(Cells().RowCount(), kLargeRecords + 1);
    SortByRandomTitle();
    KeepOneValue();
    if (HasFatalFailure()) return;
    CompareOneDevice();
    if (HasFatalFailure()) return;

    for (int n = 1 + Pick(3); n > 0; --n)
      TypeReplacing(Input(Pick(Cells().ColCount())), kColumnInputs[Pick(int(kColumnInputs.size()))]);
    if (Pick(2) == 0) TypeReplacing(Window->AnyColumnFilter(), kAnyColumnInputs[Pick(int(kAnyColumnInputs.size()))]);
    const int shown = int(Grid()->ShownRows().size());
    EXPECT_EQ(Count(), ShownCountText(shown, kLargeRecords));
    emit Grid()->CopyShownRowsRequested();
    EXPECT_EQ(ClipboardLines(), 1 + shown);  // the titles, then each shown row
    ExportShownRows(shown);
    if (HasFatalFailure()) return;

    emit Grid()->ClearFiltersRequested();
    EXPECT_EQ(Grid()->ShownRows().size(), size_t(kLargeRecords));
    // The clipboard ends each round holding one row, not a round's worth of them.
    ClickRowHeader(0);
    QTest::keyClick(Grid(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ClipboardLines(), 2);

    // The program answers: its event loop runs and the timer ticks.
    const int before = Ticks;
    EXPECT_TRUE(QTest::qWaitFor([&] { return Ticks > before; }, 5000));
  }

  std::unique_ptr<TMainWindow> Window = std::make_unique<TMainWindow>();
  QTimer Ticker;
  int Ticks = 0;
  long SmallFamilyHeldKb = 0;
  std::mt19937 Random{2024};
};

TEST_F(SoakTest, AHundredRoundsOnTheLargeFamilyHoldNoMoreMemoryThanTheFirst) {
  ASSERT_EQ(Cells().RowCount(), kLargeRecords + 1);
  QElapsedTimer clock;
  clock.start();
  long first = 0, last = 0, highest = 0, firstSmall = 0;
  for (int round = 1; round <= kRounds; ++round) {
    Round();
    if (HasFatalFailure()) return;
    last = HeldKb();
    malloc_trim(0);
    const long resident = ResidentKb();
    if (round == 1) first = last;
    // The small family's figure is taken as a round begins: the first one taken once every part
    // of the window has been used is round 2's.
    if (round == 2) firstSmall = SmallFamilyHeldKb;
    highest = std::max(highest, last);
    if (round <= 3 || round % 25 == 0 || round == kRounds)
      std::printf(
          "[soak] round %d: %ld KiB held (%ld KiB resident once trimmed), %ld KiB with the small family shown, %.1f "
          "s\n",
          round, last, resident, SmallFamilyHeldKb, double(clock.elapsed()) / 1000);
    // Checked every round, so that a leak stops the test where it shows.
    if (kMeasureMemory) {
      ASSERT_LE(last - first, kAllowedGrowthKb)
          << "round " << round << ": first round " << first << " KiB, now " << last;
      if (round >= 2) {
        ASSERT_LE(SmallFamilyHeldKb - firstSmall, kAllowedGrowthKb)
            << "round " << round << ", small family shown: round 2 " << firstSmall << " KiB, now " << SmallFamilyHeldKb;
      }
    }
  }
  std::printf(
      "[soak] %d rounds: first %ld KiB, last %ld KiB, highest %ld KiB; small family shown: round 2 %ld KiB, "
      "last %ld KiB\n",
      kRounds, first, last, highest, firstSmall, SmallFamilyHeldKb);
}

// All families on and off a hundred times, from the keyboard, over nine generated families:
// each time the families are read and joined, then given back for the family view. The memory
// held with the family view shown and with all families shown must stay where the first round
// left it, and the program must keep answering.
class AllFamiliesSoakTest : public TFamilyWindowTest {
protected:
  AllFamiliesSoakTest() {
    unsigned seed = 30;
    for (const QString &family : FamilyNames)
      FamilyFileGenerator::WriteFamilyFile(Work.Path() + u'/' + family + QStringLiteral(".csv"), 4000, kFields, 0.2,
                                           seed++);
    Work.Write(QStringLiteral("Partscope.ini"), SettingsFileBytes(Work.Path() + "/", QByteArray::number(kSmall)));
    Ticker.setInterval(1);
    QObject::connect(&Ticker, &QTimer::timeout, [this] { ++Ticks; });
    Ticker.start();
    Window.show();
  }
  void Toggle() {
    Window.activateWindow();
    QTest::keyClick(Window.focusWidget(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    WaitForReading();
  }

  QTimer Ticker;
  int Ticks = 0;
};

TEST_F(AllFamiliesSoakTest, AHundredTogglesHoldNoMoreMemoryThanTheFirst) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
  const int familyRows = Cells().RowCount();
  long firstOn = 0, firstOff = 0, lastOn = 0, lastOff = 0;
  for (int round = 1; round <= kToggles; ++round) {
    Toggle();
    ASSERT_GT(Cells().RowCount(), 9 * 3000) << "round " << round;
    lastOn = HeldKb();
    Toggle();
    ASSERT_EQ(Cells().RowCount(), familyRows) << "round " << round;
    lastOff = HeldKb();
    if (round == 1) firstOn = lastOn, firstOff = lastOff;
    const int before = Ticks;
    ASSERT_TRUE(QTest::qWaitFor([&] { return Ticks > before; }, 5000)) << "round " << round;
    if (kMeasureMemory) {
      ASSERT_LE(lastOn - firstOn, kAllowedGrowthKb)
          << "round " << round << ", all families: first " << firstOn << " KiB, now " << lastOn;
      ASSERT_LE(lastOff - firstOff, kAllowedGrowthKb)
          << "round " << round << ", one family: first " << firstOff << " KiB, now " << lastOff;
    }
  }
  std::printf("[soak] %d toggles: all families %ld -> %ld KiB held, one family %ld -> %ld KiB held\n", kToggles,
              firstOn, lastOn, firstOff, lastOff);
}

// All families shown with the plot and the near misses, a thousand rounds: a filter typed
// into a random column and cleared; every tenth round words for any column are typed too, the
// view is copied as a command line (Ctrl+Shift+C), the filters cleared, the line pasted back
// (Ctrl+Shift+V), which brings the words back, and the alternatives of the first device are
// opened and closed. (A column's input the column cannot follow is written into the line as it
// stands, and pasted back it is told as an error and the line offered again to edit: the words
// are an input every view follows.)
// Every round ends as it began, so the memory held after the last must be what the first
// left, and the window must keep answering.
class PlotSoakTest : public TFamilyWindowTest {
protected:
  PlotSoakTest() {
    unsigned seed = 60;
    for (const QString &family : FamilyNames)
      FamilyFileGenerator::WriteFamilyFile(Work.Path() + u'/' + family + QStringLiteral(".csv"), 1000, kFields, 0.2,
                                           seed++);
    Work.Write(QStringLiteral("Partscope.ini"), SettingsFileBytes(Work.Path() + "/", QByteArray::number(kSmall)));
    Ticker.setInterval(1);
    QObject::connect(&Ticker, &QTimer::timeout, [this] { ++Ticks; });
    Ticker.start();
  }
  // The window's keys reach the active window only.
  void Activate(QWidget *window) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 5000));
  }
  // A key of the window, with Ctrl+Shift, pressed wherever the keyboard is.
  void PressWindowKey(Qt::Key key) {
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, Qt::ControlModifier | Qt::ShiftModifier);
  }
  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(Random); }

  void Round(bool everyStep) {
    const int col = 1 + Pick(Cells().ColCount() - 1);
    const QString typed = kColumnInputs[Pick(int(kColumnInputs.size()))];
    TypeReplacing(Input(col), typed);
    emit Grid()->ClearFiltersRequested();
    ASSERT_EQ(Input(col)->text(), QString());
    if (!everyStep) return;
    const QString words = kAnyColumnInputs[Pick(int(kAnyColumnInputs.size()))];
    TypeReplacing(Window.AnyColumnFilter(), words);
    const std::vector<int> shown = Grid()->ShownRows();
    PressWindowKey(Qt::Key_C);
    const QString line = QGuiApplication::clipboard()->text();
    ASSERT_TRUE(line.startsWith(QStringLiteral("partscope --all-families --near-misses --words")))
        << line.toStdString();
    TypeReplacing(Window.AnyColumnFilter(), QString());
    WhenModal(QStringLiteral("OpenViewDialog"),
              [](QWidget *dialog) { QTest::keyClick(dialog->focusWidget(), Qt::Key_Return); });
    Grid()->setFocus();
    PressWindowKey(Qt::Key_V);
    EXPECT_EQ(Window.AnyColumnFilter()->text(), words) << line.toStdString();
    EXPECT_EQ(Grid()->ShownRows(), shown) << line.toStdString();

    TypeReplacing(Window.AnyColumnFilter(), QString());
    Activate(&Window);  // offscreen, the closed dialog does not give the activation back
    ClickRowHeader(0);
    QTest::keyClick(Grid(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    TAlternativesWindow *alternatives = Window.Alternatives()->Window();
    ASSERT_NE(alternatives, nullptr);
    ASSERT_TRUE(alternatives->isVisible());
    Activate(alternatives);
    if (HasFatalFailure()) return;
    QTest::keyClick(alternatives->Table(), Qt::Key_Escape);
    ASSERT_FALSE(alternatives->isVisible());
    Activate(&Window);
  }

  QTimer Ticker;
  int Ticks = 0;
  std::mt19937 Random{2025};
  TModalWatchdog Watchdog;  // a window left up fails the test rather than hanging it
};

TEST_F(PlotSoakTest, AThousandFilterRoundsWithThePlotAndNearMissesHoldNoMoreMemoryThanTheFirst) {
  ShowActive();
  PressWindowKey(Qt::Key_A);
  WaitForReading();
  const size_t devices = size_t(Cells().RowCount() - 1);
  ASSERT_GT(devices, size_t(9 * 500));  // some generated records have no name
  PressWindowKey(Qt::Key_P);
  ASSERT_TRUE(Window.Plot()->isVisible());
  QCheckBox *nearMisses = Window.NearMisses()->CheckBox();
  QTest::mouseClick(nearMisses, Qt::LeftButton, {}, QPoint(6, nearMisses->height() / 2));
  ASSERT_TRUE(nearMisses->isChecked());
  QElapsedTimer clock;
  clock.start();
  long first = 0, last = 0;
  for (int round = 1; round <= kFilterRounds; ++round) {
    Round(round % 10 == 1);
    if (HasFatalFailure()) return;
    ASSERT_EQ(Grid()->ShownRows().size(), devices) << "round " << round;
    const int before = Ticks;
    ASSERT_TRUE(QTest::qWaitFor([&] { return Ticks > before; }, 5000)) << "round " << round;
    last = HeldKb();
    if (round == 1) first = last;
    if (round <= 3 || round % 250 == 0)
      std::printf("[soak] filter round %d: %ld KiB held, %.1f s\n", round, last, double(clock.elapsed()) / 1000);
    if (kMeasureMemory) {
      ASSERT_LE(last - first, kAllowedGrowthKb) << "round " << round << ": first " << first << " KiB, now " << last;
    }
  }
  std::printf("[soak] %d filter rounds with the plot: first %ld KiB, last %ld KiB\n", kFilterRounds, first, last);
}

}  // namespace
