#include "MainWindow.h"
#include "GridView.h"
#include "OffscreenScreen.h"
#include "OtherUser.h"
#include "Paths.h"
#include "ProgramRun.h"
#include "SettingsBytes.h"
#include "UiSupport.h"
#include "WorkFolder.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace {

class MainWindowTest : public ::testing::Test {
protected:
  void UseSampleData(int selection) {
    Work.Write(QStringLiteral("Partscope.ini"),
               SettingsFileBytes(PARTSCOPE_SAMPLE_DATA, QByteArray::number(selection)));
  }
  QByteArray Settings() const { return SettingsFileIn(Work.Path()); }
  static QString Header(TGridView *grid, int section, Qt::Orientation orientation = Qt::Horizontal) {
    return grid->model()->headerData(section, orientation, Qt::DisplayRole).toString();
  }
  static QString Cell(TGridView *grid, int row, int col) { return grid->model()->index(row, col).data().toString(); }

  TWorkFolder Work;
};

TEST_F(MainWindowTest, FirstStartShowsAnEmptyGridAndNoFamily) {
  TMainWindow window;
  window.show();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Partscope, v 2012-03-15"));
  EXPECT_EQ(window.Grid()->model()->rowCount(), 24);
  EXPECT_EQ(window.Grid()->model()->columnCount(), 6);
  for (int i = 0; i < 9; ++i) EXPECT_FALSE(window.FamilyButton(i)->isChecked()) << i;
  EXPECT_EQ(window.FamilyButton(8)->text(), QStringLiteral("PIC32 MCU"));
  EXPECT_EQ(Settings(), SettingsFileBytes(DefaultDataDirectory()));
}

TEST_F(MainWindowTest, ClickingAFamilyShowsItsCleanedTableAndStoresTheChoice) {
  UseSampleData(-1);
  TMainWindow window;
  window.show();
  QRadioButton *pic18 = window.FamilyButton(3);
  QTest::mouseClick(pic18, Qt::LeftButton, {}, QPoint(8, pic18->height() / 2));
  EXPECT_TRUE(pic18->isChecked());
  TGridView *grid = window.Grid();
  const TStringGrid &model = window.Form().StringGrid1;
  EXPECT_EQ(grid->model()->rowCount(), model.RowCount() - 1);
  EXPECT_GT(grid->model()->rowCount(), 30);
  EXPECT_EQ(grid->model()->headerData(0, Qt::Vertical).toString(), model.Cells(0, 1));
  EXPECT_FALSE(model.Cells(0, 1).contains(u'>'));
  QStringList titles;
  for (int c = 0; c < grid->model()->columnCount(); ++c) titles << Header(grid, c);
  EXPECT_TRUE(titles.contains(QStringLiteral("RAM (B)")));
  EXPECT_FALSE(titles.contains(QStringLiteral("Status")));
  EXPECT_EQ(grid->horizontalHeader()->sectionSize(0), model.ColWidths(1));
  EXPECT_EQ(grid->verticalHeader()->width(), model.ColWidths(0));
  EXPECT_TRUE(Settings().contains("Selection=3\r\n"));
}

TEST_F(MainWindowTest, AMissingFamilyFileShowsTheErrorAndKeepsTheView) {
  UseSampleData(2);
  QFile::copy(PARTSCOPE_SAMPLE_DATA "/PIC16 MCU.csv", Work.File(QStringLiteral("PIC16 MCU.csv")));
  Work.Write(QStringLiteral("Partscope.ini"), SettingsFileBytes(Work.Path(), "2"));
  TMainWindow window;
  window.show();
  TGridView *grid = window.Grid();
  const int rows = grid->model()->rowCount();
  const QString first = Cell(grid, 0, 0);
  ASSERT_GT(rows, 1);

  const auto box = WatchErrorBox();
  QRadioButton *pic32 = window.FamilyButton(8);
  QTest::mouseClick(pic32, Qt::LeftButton, {}, QPoint(8, pic32->height() / 2));
  EXPECT_TRUE(box->Seen);
  EXPECT_EQ(box->Text, QStringLiteral("File %1/PIC32 MCU.csv does not exist.").arg(Work.Path()));
  EXPECT_EQ(box->Title, QStringLiteral("Partscope"));
  EXPECT_TRUE(pic32->isChecked());
  EXPECT_EQ(grid->model()->rowCount(), rows);
  EXPECT_EQ(Cell(grid, 0, 0), first);
  EXPECT_TRUE(Settings().contains("Selection=2\r\n"));
}

// What a screen reader hears of the family items: their role and which one is checked.
std::vector<std::pair<QAccessible::Role, bool>> Announced(TMainWindow &window) {
  std::vector<std::pair<QAccessible::Role, bool>> items;
  for (int i = 0; i < 9; ++i) {
    QAccessibleInterface *item = QAccessible::queryAccessibleInterface(window.FamilyButton(i));
    items.emplace_back(item ? item->role() : QAccessible::NoRole, item && item->state().checked);
  }
  return items;
}

std::vector<std::pair<QAccessible::Role, bool>> RadioItemsChecked(int checked) {
  std::vector<std::pair<QAccessible::Role, bool>> items;
  for (int i = 0; i < 9; ++i) items.emplace_back(QAccessible::RadioButton, i == checked);
  return items;
}

TEST_F(MainWindowTest, TheFamiliesAreOneRadioGroupForTheKeyboardAndTheScreenReader) {
  UseSampleData(-1);
  TMainWindow window;
  window.show();
  EXPECT_EQ(Announced(window), RadioItemsChecked(-1)) << "no family chosen yet, and so shown";

  // One Tab stop: the first item while none is chosen; Tab leaves the group.
  QRadioButton *first = window.FamilyButton(0);
  first->setFocus(Qt::TabFocusReason);
  QTest::keyClick(first, Qt::Key_Tab);
  EXPECT_FALSE(qobject_cast<QRadioButton *>(window.focusWidget())) << "Tab went on to another family";
  first->setFocus(Qt::TabFocusReason);
  QTest::keyClick(first, Qt::Key_Down);
  EXPECT_EQ(window.focusWidget(), window.FamilyButton(1));
  EXPECT_EQ(window.Form().RadioGroup1.ItemIndex(), 1) << "moving with an arrow key chooses";
  EXPECT_TRUE(Settings().contains("Selection=1\r\n"));
  EXPECT_EQ(Announced(window), RadioItemsChecked(1));

  // Each arrow key moves by one, around the ends; each move loads the family and stores it.
  struct TMove {
    Qt::Key Key;
    int To;
  };
  const TMove moves[] = {{Qt::Key_Right, 2}, {Qt::Key_Up, 1}, {Qt::Key_Left, 0}, {Qt::Key_Up, 8}, {Qt::Key_Down, 0}};
  for (const TMove &move : moves) {
    QTest::keyClick(window.focusWidget(), move.Key);
    EXPECT_EQ(window.Form().RadioGroup1.ItemIndex(), move.To);
    EXPECT_EQ(window.focusWidget(), window.FamilyButton(move.To));
    EXPECT_TRUE(Settings().contains("Selection=" + QByteArray::number(move.To) + "\r\n")) << move.To;
    EXPECT_EQ(Announced(window), RadioItemsChecked(move.To));
  }
  EXPECT_EQ(window.Form().StringGrid1.Cells(0, 1), window.Grid()->model()->headerData(0, Qt::Vertical).toString());

  // The Tab stop is now the chosen item; the others are reached by the arrows only.
  int tabStops = 0;
  for (int i = 0; i < 9; ++i) tabStops += (window.FamilyButton(i)->focusPolicy() & Qt::TabFocus) ? 1 : 0;
  EXPECT_EQ(tabStops, 1);
  EXPECT_TRUE(window.FamilyButton(0)->focusPolicy() & Qt::TabFocus);
  QTest::keyClick(window.FamilyButton(0), Qt::Key_Tab);
  EXPECT_FALSE(qobject_cast<QRadioButton *>(window.focusWidget()));

  // Cleared again (as Setup may do): nothing is shown as chosen.
  window.Run([&] { window.Form().RadioGroup1.SetItemIndex(-1); });
  EXPECT_EQ(Announced(window), RadioItemsChecked(-1));
  EXPECT_TRUE(window.grab().save(QStringLiteral(PARTSCOPE_BUILD_DIR "/partscope-main-window-no-family.png")));
}

// What the grid and the family marks show, to compare the screen at two moments.
struct TScreenState {
  int Rows = 0;
  QString FirstCell;
  std::vector<bool> Marks;
  bool operator==(const TScreenState &) const = default;
};

TScreenState ScreenOf(TMainWindow &window) {
  TScreenState state{
      window.Grid()->model()->rowCount(), window.Grid()->model()->headerData(0, Qt::Vertical).toString(), {}};
  for (int i = 0; i < 9; ++i) state.Marks.push_back(window.FamilyButton(i)->isChecked());
  return state;
}

TEST_F(MainWindowTest, TheNewTableIsOnScreenBeforeTheErrorAboutStoringTheChoice) {
  UseSampleData(2);
  TMainWindow window;
  window.show();
  const TScreenState before = ScreenOf(window);
  ASSERT_TRUE(before.Marks[2]);
  // A folder in the settings file's place: the choice cannot be stored.
  QFile::remove(Work.File(QStringLiteral("Partscope.ini")));
  QDir(Work.Path()).mkdir(QStringLiteral("Partscope.ini"));

  TScreenState whileBoxShows;
  bool seen = false;
  WhenModal(QStringLiteral("ErrorBox"), [&](QWidget *modal) {
    seen = qobject_cast<QMessageBox *>(modal) != nullptr;
    whileBoxShows = ScreenOf(window);
    modal->close();
  });
  QRadioButton *pic18 = window.FamilyButton(3);
  QTest::mouseClick(pic18, Qt::LeftButton, {}, QPoint(8, pic18->height() / 2));
  ASSERT_TRUE(seen);
  const TScreenState after = ScreenOf(window);
  EXPECT_NE(after, before) << "the new family's table is shown";
  EXPECT_TRUE(after.Marks[3]);
  EXPECT_EQ(whileBoxShows, after) << "the error box came up over the old table";
}

TEST_F(MainWindowTest, ScreenshotWithAFamilyLoaded) {
  UseSampleData(3);
  TMainWindow window;
  window.show();
  ASSERT_GT(window.Grid()->model()->rowCount(), 30);
  const QString file = QStringLiteral(PARTSCOPE_BUILD_DIR "/partscope-main-window.png");
  EXPECT_TRUE(window.grab().save(file));
}

void ClickSection(QHeaderView *header, int section) {
  const int along = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
  const QPoint at = header->orientation() == Qt::Horizontal ? QPoint(along, header->height() / 2)
                                                            : QPoint(header->width() / 2, along);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

TEST_F(MainWindowTest, ATitleClickSortsAndAFirstCellClickHighlightsTheRow) {
  UseSampleData(3);
  TMainWindow window;
  window.show();
  TGridView *grid = window.Grid();
  int ram = -1;
  for (int c = 0; c < grid->model()->columnCount(); ++c)
    if (Header(grid, c) == QStringLiteral("RAM (B)")) ram = c;
  ASSERT_GE(ram, 0);
  std::vector<int> widths;
  for (int c = 0; c < grid->model()->columnCount(); ++c) widths.push_back(grid->horizontalHeader()->sectionSize(c));

  ClickSection(grid->horizontalHeader(), ram);
  double previous = -1;
  for (int r = 0; r < grid->model()->rowCount(); ++r) {
    const double value = Cell(grid, r, ram).toDouble();
    EXPECT_GE(value + 0.001, previous) << "row " << r;
    previous = value;
  }
  for (int c = 0; c < grid->model()->columnCount(); ++c)
    EXPECT_EQ(grid->horizontalHeader()->sectionSize(c), widths[size_t(c)]) << "a sort keeps the widths";

  ClickSection(grid->verticalHeader(), 4);  // the first cell of grid row 5
  const TStringGrid &model = window.Form().StringGrid1;
  EXPECT_EQ(model.Selection(), (TGridRect{1, 5, model.ColCount() - 1, 5}));
  const QModelIndexList selected = grid->selectionModel()->selectedIndexes();
  EXPECT_EQ(selected.size(), grid->model()->columnCount());
  for (const QModelIndex &index : selected) EXPECT_EQ(index.row(), 4);
}

// A left-button drag from one point of the widget to another, as the mouse sends it.
void Drag(QWidget *widget, QPoint from, QPoint to) {
  const auto send = [widget](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
  };
  send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// The first column, drawn as the row header, is sized by dragging its right edge, in the title
// row (the corner) or further down; the drag is no click on the fixed cells.
TEST_F(MainWindowTest, TheFirstColumnIsWidenedByDraggingItsEdge) {
  UseSampleData(3);
  TMainWindow window;
  window.show();
  TGridView *grid = window.Grid();
  const TStringGrid &model = window.Form().StringGrid1;
  const int width = model.ColWidths(0), second = model.ColWidths(1);
  const auto firstColumn = [&model] {
    QStringList cells;
    for (int r = 0; r < model.RowCount(); ++r) cells << model.Cells(0, r);
    return cells;
  };
  const QStringList firstBefore = firstColumn();
  const TGridRect selection = model.Selection();
  auto *corner = grid->findChild<QAbstractButton *>();
  ASSERT_NE(corner, nullptr);
  ASSERT_EQ(corner->width(), width);

  Drag(corner, {width - 1, corner->height() / 2}, {width + 39, corner->height() / 2});
  EXPECT_EQ(model.ColWidths(0), width + 40);
  EXPECT_EQ(grid->verticalHeader()->width(), width + 40);
  EXPECT_EQ(corner->width(), width + 40);

  QWidget *rowHeader = grid->verticalHeader()->viewport();
  Drag(rowHeader, {width + 39, 30}, {width - 21, 60});
  EXPECT_EQ(model.ColWidths(0), width - 20);
  EXPECT_EQ(grid->verticalHeader()->width(), width - 20);

  EXPECT_EQ(model.ColWidths(1), second);
  EXPECT_EQ(firstColumn(), firstBefore) << "no sort: the drag was no click on the corner";
  EXPECT_EQ(model.Selection(), selection) << "no highlight: the drag was no click on a row";
}

// The line under the count says what the grid shows while the group marks something else, and
// what a family file that is no text is; it goes once another family is shown.
TEST_F(MainWindowTest, TheLineUnderTheCountSaysWhatTheGridStillShowsAndWhatIsNoText) {
  Work.Write(QStringLiteral("PIC18 MCU.csv"), "Product,Pins\r\nPIC18F4550,40\r\n");
  Work.Write(QStringLiteral("PIC12 MCU.csv"), QByteArray("Product,Pins\r\nPIC12\0\x01\x02,8\r\n", 25));
  Work.Write(QStringLiteral("Partscope.ini"), SettingsFileBytes(Work.Path(), "3"));
  TMainWindow window;
  window.show();
  const auto line = [&] {
    auto *label = window.findChild<QLabel *>(QStringLiteral("FamiliesLine"));
    return label && label->isVisibleTo(&window) ? label->text() : QString();
  };
  const auto click = [&](int family) {
    QRadioButton *button = window.FamilyButton(family);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
  };
  ASSERT_EQ(Header(window.Grid(), 0, Qt::Vertical), QStringLiteral("PIC18F4550"));
  EXPECT_EQ(line(), QString());

  const auto box = WatchErrorBox();
  click(0);  // PIC10 MCU.csv is not there
  ASSERT_TRUE(box->Seen);
  EXPECT_TRUE(window.FamilyButton(0)->isChecked());
  EXPECT_EQ(Header(window.Grid(), 0, Qt::Vertical), QStringLiteral("PIC18F4550"));
  EXPECT_EQ(line(), QStringLiteral("The grid still shows PIC18 MCU"));

  click(1);  // shown as the loader reads it, with a word on what it is
  EXPECT_EQ(window.Grid()->model()->rowCount(), 1);
  EXPECT_EQ(line(), QStringLiteral("PIC12 MCU.csv does not look like a text file"));
  QAccessibleInterface *heard =
      QAccessible::queryAccessibleInterface(window.findChild<QLabel *>(QStringLiteral("FamiliesLine")));
  ASSERT_NE(heard, nullptr);
  EXPECT_EQ(heard->text(QAccessible::Name), line());

  click(3);
  EXPECT_EQ(line(), QString());
}

// Started where the settings file cannot be written: the line under the count says so from the
// start, over the full width of the bar, and each write that fails later is reported in the
// error box.
TEST_F(MainWindowTest, AStartWhereTheSettingsCannotBeWrittenSaysChoicesAreNotKept) {
  const QString settings = Work.File(QStringLiteral("Partscope.ini"));
  // The family is copied in: the other user may not read the source tree's folder.
  QFile sample(QStringLiteral(PARTSCOPE_SAMPLE_DATA "/PIC18 MCU.csv"));
  ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
  Work.Write(QStringLiteral("PIC18 MCU.csv"), sample.readAll());
  Work.Write(QStringLiteral("Partscope.ini"), SettingsFileBytes(Work.Path() + "/", "-1"));
  SetMode(Work.Path(), 0555);
  {
    const TAsOtherUser other;
    if (!other.Ok()) GTEST_SKIP() << "cannot drop root rights here, so permissions do not apply";
    TMainWindow window;
    window.show();
    auto *label = window.findChild<QLabel *>(QStringLiteral("FamiliesLine"));
    ASSERT_NE(label, nullptr);
    QTRY_VERIFY(label->isVisibleTo(&window));
    EXPECT_EQ(label->text(), settings + QStringLiteral(" cannot be written: the choices of this run will not be kept"));
    QApplication::processEvents();  // the bar takes its new line
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << "the whole line is seen";

    const auto box = WatchErrorBox();
    QRadioButton *pic18 = window.FamilyButton(3);
    QTest::mouseClick(pic18, Qt::LeftButton, {}, QPoint(8, pic18->height() / 2));
    EXPECT_TRUE(box->Seen);
    EXPECT_EQ(box->Text, QStringLiteral("Unable to write to %1.").arg(settings));
    EXPECT_GT(window.Grid()->model()->rowCount(), 30) << "the family is shown all the same";
    EXPECT_EQ(label->text(), settings + QStringLiteral(" cannot be written: the choices of this run will not be kept"));
  }
  SetMode(Work.Path(), 0755);
}

// A first start there: the start's own write fails in its box, which comes once the window is on
// screen and is the one place that says so.
TEST_F(MainWindowTest, AFirstStartWhereTheSettingsCannotBeWrittenSaysSoInTheWindow) {
  const QString settings = Work.File(QStringLiteral("Partscope.ini"));
  SetMode(Work.Path(), 0555);
  {
    const TAsOtherUser other;
    if (!other.Ok()) GTEST_SKIP() << "cannot drop root rights here, so permissions do not apply";
    TMainWindow window;
    bool seen = false, windowShownFirst = false;
    WhenModal(QStringLiteral("ErrorBox"), [&](QWidget *modal) {
      seen = qobject_cast<QMessageBox *>(modal)->text() == QStringLiteral("Unable to write to %1.").arg(settings);
      windowShownFirst = window.isVisible() && window.windowHandle() && window.windowHandle()->isExposed();
      modal->close();
    });
    window.show();
    QTRY_VERIFY(seen);
    EXPECT_TRUE(windowShownFirst);
    EXPECT_FALSE(window.findChild<QLabel *>(QStringLiteral("FamiliesLine"))->isVisibleTo(&window)) << "said once";
    for (int i = 0; i < 9; ++i) EXPECT_FALSE(window.FamilyButton(i)->isChecked()) << i;
  }
  SetMode(Work.Path(), 0755);
}

// File > Open family file… of a vendor's export whose cell holds a line break inside quotes:
// the cell shows it as a blank, and no line of it becomes a device of its own.
TEST_F(MainWindowTest, AnOpenedFileShowsALineBreakInsideQuotesAsABlankOfItsCell) {
  UseSampleData(-1);
  const QString file = Work.Write(QStringLiteral("vendor export.csv"),
                                  "Product,Pin Count,Note\r\n"
                                  "PIC16F1829,20,\"line1\r\nline2\"\r\n"
                                  "PIC16F84A,18,plain\r\n");
  TMainWindow window;
  window.show();
  const TModalWatchdog watchdog;
  QMenuBar *bar = window.menuBar();
  QMenu *fileMenu = window.findChild<QMenu *>(QStringLiteral("FileMenu"));
  ASSERT_NE(fileMenu, nullptr);
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(fileMenu->menuAction()).center());
  ASSERT_TRUE(fileMenu->isVisible());
  WhenFileDialog(QStringLiteral("OpenFamilyFileDialog"), file, QStringLiteral("Family files (*.csv *.CSV)"));
  QTest::mouseClick(fileMenu, Qt::LeftButton, {}, fileMenu->actionGeometry(window.OpenFileAction()).center());

  TGridView *grid = window.Grid();
  ASSERT_EQ(grid->model()->rowCount(), 2);
  EXPECT_EQ(Header(grid, 0, Qt::Vertical), QStringLiteral("PIC16F1829"));
  EXPECT_EQ(Header(grid, 1, Qt::Vertical), QStringLiteral("PIC16F84A"));
  EXPECT_EQ(Header(grid, 1), QStringLiteral("Note"));
  EXPECT_EQ(Cell(grid, 0, 0), QStringLiteral("20"));
  EXPECT_EQ(Cell(grid, 0, 1), QStringLiteral("line1 line2"));
  EXPECT_EQ(window.ShownCount()->text(), QStringLiteral("2 of 2 devices"));
}

// The first place on the screen the test runs on: the window and its frame inside the screen's
// available area, centred, at the designed size where the area holds it. The test below runs it
// again on a smaller screen.
TEST(MainWindowPlacement, TheFirstPlaceLiesWithinTheScreenAtTheDesignedSizeWhereItFits) {
  const TWorkFolder work;
  const QSize designed = TMainWindow().size();
  TMainWindow window;
  window.show();
  QApplication::processEvents();
  const QRect available = window.screen()->availableGeometry();
  const QRect frame = window.frameGeometry(), inner = window.geometry();
  const QSize frameSize = frame.size() - inner.size();
  EXPECT_TRUE(available.contains(frame)) << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                         << frame.height() << " on " << available.width() << "x" << available.height();
  EXPECT_EQ(window.size(), designed.boundedTo(available.size() - frameSize));
  EXPECT_LE((frame.center() - available.center()).manhattanLength(), 2);
}

// 1024 x 768 is narrower than the designed window: the test above, in a test program of its own
// on a screen of that size.
TEST(MainWindowPlacement, OnA1024By768ScreenTheWindowIsCutToFitIt) {
  const TTempDir folder;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  const QByteArray platform = OffscreenPlatformWithScreen(QSize(1024, 768), folder.Path());
  ASSERT_FALSE(platform.isEmpty());
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLocal8Bit(platform));
  QProcess run;
  run.setProcessEnvironment(environment);
  run.setProcessChannelMode(QProcess::MergedChannels);
  run.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=MainWindowPlacement.TheFirstPlaceLiesWithinTheScreen*")});
  ASSERT_TRUE(run.waitForFinished(60000));
  const QByteArray output = run.readAll();
  EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.")) << output.toStdString();
}

// The real program, started in a folder of its own and ended once it has done its start-up.
class ExecutableTest : public ::testing::Test {
protected:
  QByteArray RunUntil(const std::function<bool(const QByteArray &)> &done) {
    return RunProgramUntil(QStringLiteral(PARTSCOPE_EXE), Work.Path(), done);
  }
  TTempDir Work;
};

TEST_F(ExecutableTest, FirstRunWritesTheSourceTreesSampleDataOnly) {
  const QByteArray settings = RunUntil([](const QByteArray &s) { return s.contains("MikroProgPath"); });
  EXPECT_EQ(settings, SettingsFileBytes(PARTSCOPE_SAMPLE_DATA "/"));
}

TEST_F(ExecutableTest, AStoredFamilyIsLoadedAndWrittenBack) {
  // Stored in hexadecimal, so the rewrite after the load shows as plain decimal.
  Work.Write(QStringLiteral("Partscope.ini"), SettingsFileBytes(PARTSCOPE_SAMPLE_DATA, "0x2"));
  const QByteArray settings = RunUntil([](const QByteArray &s) { return s.contains("Selection=2\r\n"); });
  EXPECT_TRUE(settings.contains("Selection=2\r\n")) << settings.toStdString();
}

}  // namespace
