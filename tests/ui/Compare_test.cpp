// The shortlist and the comparison window through the real windows: marking devices with
// Ctrl+D and the context menu, the marks in the grid and what a screen reader hears of them,
// the comparison of devices of two families with its highlighted differences, "Only
// differences", removing and reordering devices, copying, and the limit of twenty.
#include "CompareTableModel.h"
#include "CompareWindow.h"
#include "FamilyWindow.h"
#include "GridView.h"
#include "MainWindow.h"
#include "QtPrinters.h"
#include "SettingsBytes.h"
#include "ShortlistControls.h"
#include "UiSupport.h"
#include "WorkFolder.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTest>

namespace {

// After loading: 0 "Product", 1 "Progr (Kb)", 2 "Pins", 3 "USB", 4 "CAN".
const QByteArray kPic18 =
    "Product,Status,Program Memory KBytes,Pin Count,USB,# of CAN Modules\r\n"
    "A>PIC18F2550,x,32,28,Full Speed,0\r\n"
    "A>PIC18F4550,x,32,40,Full Speed,0\r\n"
    "A>PIC18F2580,x,32,28,None,1\r\n"
    "A>PIC18F14K50,x,16,20,Full Speed,0\r\n";
// After loading: 0 "Product", 1 "Pins", 2 "RAM (B)".
const QByteArray kPic16 =
    "Product,Pin Count,RAM\r\n"
    "B>PIC16F877A,40,368\r\n"
    "B>PIC16F886,28,368\r\n";

// Qt makes new header cells on each ask and keeps none; handed to its cache, they are freed.
void Release(const QList<QAccessibleInterface *> &cells) {
  for (QAccessibleInterface *cell : cells)
    QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(cell));
}

// Every interface below `item`, depth first.
void Collect(QAccessibleInterface *item, std::vector<QAccessibleInterface *> &all) {
  for (int i = 0; i < item->childCount(); ++i)
    if (QAccessibleInterface *child = item->child(i)) {
      all.push_back(child);
      Collect(child, all);
    }
}

std::vector<QAccessibleInterface *> AccessibleTree(QWidget *window) {
  std::vector<QAccessibleInterface *> all;
  if (QAccessibleInterface *root = QAccessible::queryAccessibleInterface(window)) Collect(root, all);
  return all;
}

QAccessibleInterface *Find(const std::vector<QAccessibleInterface *> &tree, QAccessible::Role role,
                           const QString &name) {
  for (QAccessibleInterface *item : tree)
    if (item->role() == role && item->text(QAccessible::Name) == name) return item;
  return nullptr;
}

class CompareTest : public TFamilyWindowTest {
protected:
  void SetUp() override {
    // The window's keys (Ctrl+D) reach the active window only, as on a desktop.
    ShowFamilies({{"PIC18 MCU", kPic18}, {"PIC16 MCU", kPic16}});
    ASSERT_EQ(Cells().RowCount(), 5);
  }

  QPushButton *CompareButton() { return Window.Shortlist()->CompareButton(); }
  TCompareWindow *Compare() { return Window.Shortlist()->CompareWindow(); }

  // Highlights the shown row of the device with a click on its name.
  void Highlight(const QString &name) { ClickDeviceName(Grid(), name); }

  void MarkWithKeys(const QString &name) {
    Activate(&Window);
    Highlight(name);
    QTest::keyClick(Grid(), Qt::Key_D, Qt::ControlModifier);
  }

  void OpenComparison() {
    QTest::mouseClick(CompareButton(), Qt::LeftButton);
    ASSERT_NE(Compare(), nullptr);
    ASSERT_TRUE(Compare()->isVisible());
    // Offscreen, the window the click opens does not keep the activation by itself.
    Activate(Compare());
  }

  // Keys reach the active window only. Offscreen, nothing activates a window as a window manager
  // does on a click into it: the tests do that before they click.
  static void Activate(QWidget *window) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }));
  }

  // The comparison as shown: the devices' headers, then per row its title, values and whether
  // it is highlighted.
  QStringList Devices() {
    QStringList devices;
    const QAbstractItemModel *model = Compare()->Table()->model();
    QHeaderView *header = Compare()->Table()->horizontalHeader();
    for (int visual = 0; visual < model->columnCount(); ++visual)
      devices << model->headerData(header->logicalIndex(visual), Qt::Horizontal).toString();
    return devices;
  }
  QStringList Rows() {
    QStringList rows;
    const QAbstractItemModel *model = Compare()->Table()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
      QString line = model->headerData(row, Qt::Vertical).toString();
      for (int col = 0; col < model->columnCount(); ++col) line += " | " + model->index(row, col).data().toString();
      if (model->index(row, 0).data(Qt::BackgroundRole).isValid()) line += " *";
      rows << line;
    }
    return rows;
  }

  void ClickCompareCell(int row, int col) {
    Activate(Compare());
    QTableView *table = Compare()->Table();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(row, col)).center());
  }
};

TEST_F(CompareTest, ThreeDevicesOfTwoFamiliesSideBySideWithTheirDifferences) {
  EXPECT_EQ(CompareButton()->text(), "Compare (0)");
  EXPECT_FALSE(CompareButton()->isEnabled());
  MarkWithKeys("PIC18F2550");
  MarkWithKeys("PIC18F2580");
  Choose(2);
  Highlight("PIC16F886");
  QStringList commands;
  WhenMenuAppears("Add to comparison", &commands);
  QTest::keyClick(Grid(), Qt::Key_Menu);
  EXPECT_TRUE(commands.contains("Remove from comparison (off)"));
  EXPECT_EQ(CompareButton()->text(), "Compare (3)");
  ASSERT_TRUE(CompareButton()->isEnabled());

  OpenComparison();
  EXPECT_EQ(Devices(), QStringList({"PIC18F2550\nPIC18 MCU", "PIC18F2580\nPIC18 MCU", "PIC16F886\nPIC16 MCU"}));
  // PIC16's "RAM (B)" follows "Pins" as in its family; only "Pins" is the same for all three.
  EXPECT_EQ(Rows(), QStringList({"Progr (Kb) | 32 | 32 |  *", "Pins | 28 | 28 | 28", "RAM (B) |  |  | 368 *",
                                 "USB | Full Speed | None |  *", "CAN | 0 | 1 |  *"}));
  EXPECT_EQ(Compare()->Table()->model()->headerData(0, Qt::Vertical, Qt::ToolTipRole).toString(),
            "Program Memory KBytes");

  QTest::mouseClick(Compare()->OnlyDifferences(), Qt::LeftButton);
  EXPECT_EQ(Rows(), QStringList({"Progr (Kb) | 32 | 32 |  *", "RAM (B) |  |  | 368 *", "USB | Full Speed | None |  *",
                                 "CAN | 0 | 1 |  *"}));

  // Copy takes the rows shown, titles first.
  ClickCompareCell(0, 0);
  QTest::keyClick(Compare()->Table(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(),
            "Device\tPIC18F2550\tPIC18F2580\tPIC16F886\n"
            "Family\tPIC18 MCU\tPIC18 MCU\tPIC16 MCU\n"
            "Progr (Kb)\t32\t32\t\n"
            "RAM (B)\t\t\t368\n"
            "USB\tFull Speed\tNone\t\n"
            "CAN\t0\t1\t\n");

  // A title put out of sight in the main window leaves the comparison and its copy.
  QHeaderView *titles = Grid()->horizontalHeader();
  RightClickAndPick(titles->viewport(), QPoint(titles->sectionViewportPosition(1) + 4, 6), "Hide column");  // "RAM (B)"
  EXPECT_EQ(Rows(), QStringList({"Progr (Kb) | 32 | 32 |  *", "USB | Full Speed | None |  *", "CAN | 0 | 1 |  *"}));
  ClickCompareCell(0, 0);
  QTest::keyClick(Compare()->Table(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_FALSE(QApplication::clipboard()->text().contains("RAM"));
  RightClickAndPick(titles->viewport(), QPoint(titles->sectionViewportPosition(0) + 4, 6), "Show all columns");
  EXPECT_EQ(Rows().size(), 4);

  // Delete on the second device's column removes it here and in the main window.
  ClickCompareCell(0, 1);
  QTest::keyClick(Compare()->Table(), Qt::Key_Delete);
  EXPECT_EQ(Devices(), QStringList({"PIC18F2550\nPIC18 MCU", "PIC16F886\nPIC16 MCU"}));
  EXPECT_EQ(Rows(),
            QStringList({"Progr (Kb) | 32 |  *", "RAM (B) |  | 368 *", "USB | Full Speed |  *", "CAN | 0 |  *"}));
  EXPECT_EQ(CompareButton()->text(), "Compare (2)");
}

TEST_F(CompareTest, TheComparisonFollowsTheShortlistAndTheOrderOfItsHeaders) {
  MarkWithKeys("PIC18F2550");
  OpenComparison();
  EXPECT_EQ(Devices(), QStringList({"PIC18F2550\nPIC18 MCU"}));
  // Marked and unmarked in the main window while the comparison is open.
  MarkWithKeys("PIC18F4550");
  MarkWithKeys("PIC18F14K50");
  EXPECT_EQ(Devices().size(), 3);
  MarkWithKeys("PIC18F4550");
  EXPECT_EQ(Devices(), QStringList({"PIC18F2550\nPIC18 MCU", "PIC18F14K50\nPIC18 MCU"}));
  EXPECT_EQ(CompareButton()->text(), "Compare (2)");

  // The first header dragged past the second.
  QHeaderView *header = Compare()->Table()->horizontalHeader();
  const QPoint from(header->sectionViewportPosition(0) + 10, header->height() / 2);
  const QPoint to(header->sectionViewportPosition(1) + header->sectionSize(1) - 3, header->height() / 2);
  QTest::mousePress(header->viewport(), Qt::LeftButton, {}, from);
  for (int step = 1; step <= 10; ++step) {
    const QPoint at = from + (to - from) * step / 10;
    QMouseEvent move(QEvent::MouseMove, at, header->viewport()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(header->viewport(), &move);
  }
  QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, to);
  EXPECT_EQ(Devices(), QStringList({"PIC18F14K50\nPIC18 MCU", "PIC18F2550\nPIC18 MCU"}));
  EXPECT_EQ(Window.State().Shortlist().Devices()[0].Key.Name, "PIC18F14K50");

  // And back with the keys, from a cell of the second column.
  ClickCompareCell(0, 1);
  QTest::keyClick(Compare()->Table(), Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Devices(), QStringList({"PIC18F2550\nPIC18 MCU", "PIC18F14K50\nPIC18 MCU"}));
  EXPECT_EQ(Compare()->Table()->currentIndex().column(), 0) << "the current cell moves with its device";

  // The last device removed by the window's button: the window stays, empty.
  ClickCompareCell(0, 0);
  QTest::mouseClick(ButtonWithText(Compare(), "&Remove device"), Qt::LeftButton);
  ClickCompareCell(0, 0);
  QTest::keyClick(Compare()->Table(), Qt::Key_Delete);
  EXPECT_TRUE(Devices().isEmpty());
  EXPECT_TRUE(Compare()->isVisible());
  EXPECT_FALSE(CompareButton()->isEnabled());
  EXPECT_EQ(CompareButton()->text(), "Compare (0)");
}

TEST_F(CompareTest, TheShortlistSurvivesSortingFilteringAndAnotherFamily) {
  MarkWithKeys("PIC18F4550");
  const auto marked = [this] {
    QStringList names;
    for (int row = 0; row < Grid()->model()->rowCount(); ++row)
      if (Grid()->model()->headerData(row, Qt::Vertical, Qt::DecorationRole).isValid())
        names << Grid()->model()->headerData(row, Qt::Vertical).toString();
    return names;
  };
  EXPECT_EQ(marked(), QStringList({"PIC18F4550"}));
  // The names keep their room beside the mark.
  const int names = Cells().ColWidths(0);
  EXPECT_GT(Grid()->verticalHeader()->width(), names + 8);
  QHeaderView *titles = Grid()->horizontalHeader();
  QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, QPoint(titles->sectionViewportPosition(1) + 4, 6));
  EXPECT_EQ(Grid()->model()->headerData(3, Qt::Vertical).toString(), "PIC18F4550") << "sorted by pins, it is last";
  EXPECT_EQ(marked(), QStringList({"PIC18F4550"}));
  QTest::keyClicks(Window.AnyColumnFilter(), "full");
  EXPECT_EQ(marked(), QStringList({"PIC18F4550"}));
  Choose(2);
  EXPECT_TRUE(marked().isEmpty()) << "a PIC16 device of the same name would not be marked either";
  Choose(3);
  EXPECT_EQ(marked(), QStringList({"PIC18F4550"}));
  // Unmarked where it now stands.
  MarkWithKeys("PIC18F4550");
  EXPECT_TRUE(marked().isEmpty());
  EXPECT_EQ(CompareButton()->text(), "Compare (0)");
  EXPECT_EQ(Grid()->verticalHeader()->width(), Cells().ColWidths(0)) << "no mark, no room for one";
}

TEST_F(CompareTest, TheComparisonWindowsMenuCopiesAndItsExportWritesCsv) {
  MarkWithKeys("PIC18F2550");
  MarkWithKeys("PIC18F14K50");
  OpenComparison();
  QTest::mouseClick(Compare()->OnlyDifferences(), Qt::LeftButton);
  ClickCompareCell(0, 0);
  QStringList commands;
  WhenMenuAppears("Copy", &commands);
  QTest::keyClick(Compare()->Table(), Qt::Key_Menu);
  EXPECT_EQ(commands, QStringList({"Copy", "Export…", "Remove from comparison", "Move left (off)", "Move right"}));
  const QString differences =
      "Device\tPIC18F2550\tPIC18F14K50\n"
      "Family\tPIC18 MCU\tPIC18 MCU\n"
      "Progr (Kb)\t32\t16\n"
      "Pins\t28\t20\n";
  EXPECT_EQ(QApplication::clipboard()->text(), differences);

  QDir(Work.Path()).mkdir(QStringLiteral("compared"));
  const QString file = Work.File(QStringLiteral("compared/comparison.csv"));
  WhenFileDialog(QStringLiteral("ExportDialog"), file, "CSV (UTF-8) (*.csv)",
                 [](QFileDialog *dialog) { EXPECT_EQ(dialog->nameFilters(), QStringList({"CSV (UTF-8) (*.csv)"})); });
  QTest::mouseClick(ButtonWithText(Compare(), "&Export…"), Qt::LeftButton);
  EXPECT_EQ(TTempDir::Read(file),
            "\xEF\xBB\xBF"
            "Device,PIC18F2550,PIC18F14K50\r\n"
            "Family,PIC18 MCU,PIC18 MCU\r\n"
            "Progr (Kb),32,16\r\n"
            "Pins,28,20\r\n");
  // The window says what went where, in words a screen reader reads, until the comparison changes.
  const QString note = QStringLiteral("2 rows written to comparison.csv");
  QAccessibleInterface *said = Find(AccessibleTree(Compare()), QAccessible::StaticText, note);
  ASSERT_NE(said, nullptr);
  EXPECT_FALSE(said->state().invisible);
  SaveScreenshot(Compare(), QStringLiteral("partscope-compare-exported"));
  QTest::mouseClick(Compare()->OnlyDifferences(), Qt::LeftButton);
  EXPECT_EQ(Find(AccessibleTree(Compare()), QAccessible::StaticText, note), nullptr);

  // The main window's export starts where this one wrote.
  auto started = std::make_shared<QString>();
  WhenModal(QStringLiteral("ExportDialog"), [started](QWidget *dialog) {
    *started = static_cast<QFileDialog *>(dialog)->directory().absolutePath();
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  Activate(&Window);
  QTest::keyClick(Grid(), Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(*started, Work.File(QStringLiteral("compared")));
}

TEST_F(CompareTest, TheComparisonIsAWindowOfItsOwnToAScreenReader) {
  MarkWithKeys("PIC18F2550");
  OpenComparison();
  ASSERT_TRUE(Compare()->isWindow());
  QAccessibleInterface *window = QAccessible::queryAccessibleInterface(Compare());
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->role() == QAccessible::Window || window->role() == QAccessible::Dialog) << window->role();
  EXPECT_EQ(window->text(QAccessible::Name), "Compare");
  // Among the application's windows, where a screen reader looks for the windows that open.
  QAccessibleInterface *application = QAccessible::queryAccessibleInterface(qApp);
  ASSERT_NE(application, nullptr);
  int listed = 0;
  for (int i = 0; i < application->childCount(); ++i)
    if (QAccessibleInterface *child = application->child(i); child && child->object() == Compare()) ++listed;
  EXPECT_EQ(listed, 1);
  EXPECT_NE(Find(AccessibleTree(Compare()), QAccessible::Table, "Compared devices"), nullptr);
}

// Without a window manager nothing else places it: the window does, each time it opens.
TEST_F(CompareTest, TheComparisonOpensBesideTheMainWindowWhereThereIsRoomElseOverItsRightHalf) {
  const QRect screen = Window.screen()->availableGeometry();
  MarkWithKeys("PIC18F2550");
  OpenComparison();
  const QSize frame = Window.frameGeometry().size() - Window.size();
  enum TSide { Right, Left, OverRightHalf, AtTheScreensRight };
  const struct {
    const char *what;
    int mainWidth, width;  // of the frames
    TSide side;            // where the main window stands, and so where the comparison goes
  } cases[] = {
      {"room on the right", screen.width() * 2 / 5, screen.width() * 11 / 20, Right},
      {"room on the left only", screen.width() * 2 / 5, screen.width() * 11 / 20, Left},
      {"no room", screen.width() * 7 / 8, screen.width() * 11 / 20, OverRightHalf},
      {"no room, and wider than half the main window", screen.width(), screen.width() * 11 / 20, AtTheScreensRight},
  };
  for (const auto &c : cases) {
    Compare()->close();
    Window.resize(c.mainWidth - frame.width(), screen.height() / 2);
    Window.move(c.side == Left ? screen.right() + 1 - c.mainWidth : screen.left(), screen.top() + 20);
    const QSize size = QSize(c.width, screen.height() * 3 / 4) - frame;
    Compare()->resize(size);
    const QRect main = Window.frameGeometry();
    ASSERT_EQ(main.width(), c.mainWidth) << c.what;
    QTest::mouseClick(CompareButton(), Qt::LeftButton);
    ASSERT_TRUE(Compare()->isVisible()) << c.what;
    const QRect placed = Compare()->frameGeometry();
    EXPECT_EQ(Compare()->size(), size) << c.what;
    EXPECT_TRUE(screen.contains(placed)) << c.what;
    EXPECT_EQ(placed.top(), main.top()) << c.what;
    const QPoint corner = c.side == Left ? placed.topRight() : placed.topLeft();
    const int edge[] = {main.right() + 1, main.left() - 1, main.left() + main.width() / 2, screen.right()};
    EXPECT_EQ(c.side == AtTheScreensRight ? placed.right() : corner.x(), edge[c.side]) << c.what;
  }
}

// The names of the devices compared, left to right.
QStringList DeviceNames(TCompareWindow *window) {
  QStringList names;
  const QAbstractItemModel *model = window->Table()->model();
  for (int col = 0; col < model->columnCount(); ++col)
    names << model->headerData(col, Qt::Horizontal).toString().section(u'\n', 0, 0);
  return names;
}

// A key of the comparison window, and what it leaves behind when PIC18F2580 is the current device
// of three.
struct TWindowKey {
  const char *Name;
  Qt::Key Key;
  Qt::KeyboardModifiers Modifiers;
  const char *MenuCommand;  // the command picked from the menu the key opens; none for other keys
  void (*Check)(TCompareWindow *window);
};

const TWindowKey kWindowKeys[] = {
    {"CtrlC", Qt::Key_C, Qt::ControlModifier, nullptr,
     [](TCompareWindow *) {
       EXPECT_EQ(QApplication::clipboard()->text(),
                 "Device\tPIC18F2550\tPIC18F2580\tPIC18F14K50\n"
                 "Family\tPIC18 MCU\tPIC18 MCU\tPIC18 MCU\n"
                 "Progr (Kb)\t32\t32\t16\n"
                 "Pins\t28\t28\t20\n"
                 "USB\tFull Speed\tNone\tFull Speed\n"
                 "CAN\t0\t1\t0\n");
     }},
    {"Delete", Qt::Key_Delete, Qt::NoModifier, nullptr,
     [](TCompareWindow *window) {
       EXPECT_EQ(DeviceNames(window), QStringList({"PIC18F2550", "PIC18F14K50"}));
     }},
    {"CtrlShiftLeft", Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, nullptr,
     [](TCompareWindow *window) {
       EXPECT_EQ(DeviceNames(window), QStringList({"PIC18F2580", "PIC18F2550", "PIC18F14K50"}));
       EXPECT_EQ(window->Table()->currentIndex().column(), 0);
     }},
    {"CtrlShiftRight", Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier, nullptr,
     [](TCompareWindow *window) {
       EXPECT_EQ(DeviceNames(window), QStringList({"PIC18F2550", "PIC18F14K50", "PIC18F2580"}));
       EXPECT_EQ(window->Table()->currentIndex().column(), 2);
     }},
    {"MenuKey", Qt::Key_Menu, Qt::NoModifier, "Move right",
     [](TCompareWindow *window) {
       EXPECT_EQ(DeviceNames(window), QStringList({"PIC18F2550", "PIC18F14K50", "PIC18F2580"}));
     }},
    {"ShiftF10", Qt::Key_F10, Qt::ShiftModifier, "Remove from comparison",
     [](TCompareWindow *window) {
       EXPECT_EQ(DeviceNames(window), QStringList({"PIC18F2550", "PIC18F14K50"}));
     }},
    {"Escape", Qt::Key_Escape, Qt::NoModifier, nullptr,
     [](TCompareWindow *window) { EXPECT_FALSE(window->isVisible()); }},
};

enum class TFocus { Table, OnlyDifferences };

class CompareKeysTest : public CompareTest, public ::testing::WithParamInterface<std::tuple<TWindowKey, TFocus>> {};

TEST_P(CompareKeysTest, ActOnTheCurrentDeviceWhereverTheFocusIsInTheWindow) {
  const auto &[key, focus] = GetParam();
  for (const char *name : {"PIC18F2550", "PIC18F2580", "PIC18F14K50"}) MarkWithKeys(name);
  OpenComparison();
  ClickCompareCell(0, 1);
  // Alt+O turns on Only differences and leaves the focus on its check box.
  QTest::keyClick(Compare()->Table(), Qt::Key_O, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([this] { return Compare()->OnlyDifferences()->isChecked(); }));
  if (focus == TFocus::Table) ClickCompareCell(0, 1);
  QWidget *focused = QApplication::focusWidget();
  ASSERT_EQ(focused,
            focus == TFocus::Table ? static_cast<QWidget *>(Compare()->Table()) : Compare()->OnlyDifferences());
  ASSERT_EQ(Compare()->Table()->currentIndex().column(), 1);
  QApplication::clipboard()->clear();
  QStringList commands;
  if (key.MenuCommand) WhenMenuAppears(key.MenuCommand, &commands);
  QTest::keyClick(focused, key.Key, key.Modifiers);
  EXPECT_TRUE(!key.MenuCommand || commands.contains(key.MenuCommand)) << "no menu";
  key.Check(Compare());
}

INSTANTIATE_TEST_SUITE_P(Keys, CompareKeysTest,
                         ::testing::Combine(::testing::ValuesIn(kWindowKeys),
                                            ::testing::Values(TFocus::Table, TFocus::OnlyDifferences)),
                         [](const ::testing::TestParamInfo<std::tuple<TWindowKey, TFocus>> &info) {
                           return std::string(std::get<0>(info.param).Name) +
                                  (std::get<1>(info.param) == TFocus::Table ? "_FromTheTable" : "_FromTheCheckBox");
                         });

TEST_F(CompareTest, WhatAScreenReaderHears) {
  MarkWithKeys("PIC18F2580");
  std::vector<QAccessibleInterface *> tree = AccessibleTree(&Window);
  QAccessibleInterface *marked = Find(tree, QAccessible::RowHeader, "PIC18F2580");
  QAccessibleInterface *plain = Find(tree, QAccessible::RowHeader, "PIC18F2550");
  ASSERT_TRUE(marked && plain);
  EXPECT_EQ(marked->text(QAccessible::Description), "in comparison");
  EXPECT_EQ(plain->text(QAccessible::Description), "");
  // The row's cells keep their text and say it too; the others say nothing.
  int cellsSaid = 0;
  for (QAccessibleInterface *item : tree) {
    if (item->role() != QAccessible::Cell || !item->tableCellInterface()) continue;
    const QList<QAccessibleInterface *> rowHeaders = item->tableCellInterface()->rowHeaderCells();
    ASSERT_EQ(rowHeaders.size(), 1);
    const bool inMarkedRow = rowHeaders[0]->text(QAccessible::Name) == "PIC18F2580";
    Release(rowHeaders);
    EXPECT_EQ(item->text(QAccessible::Description), inMarkedRow ? "in comparison" : "");
    cellsSaid += inMarkedRow ? 1 : 0;
  }
  EXPECT_EQ(cellsSaid, 4);
  EXPECT_NE(Find(tree, QAccessible::Cell, "None"), nullptr);
  QAccessibleInterface *button = Find(tree, QAccessible::Button, "Compare (1)");
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->state().disabled);

  MarkWithKeys("PIC18F14K50");
  OpenComparison();
  QAccessibleInterface *window = QAccessible::queryAccessibleInterface(Compare());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->text(QAccessible::Name), "Compare");
  tree = AccessibleTree(Compare());
  EXPECT_NE(Find(tree, QAccessible::CheckBox, "Only differences"), nullptr);
  // Each cell is announced with its title as row header and its device as column header.
  int cells = 0;
  for (QAccessibleInterface *item : tree) {
    if (item->role() != QAccessible::Cell || !item->tableCellInterface()) continue;
    QAccessibleTableCellInterface *cell = item->tableCellInterface();
    const QList<QAccessibleInterface *> rowHeaders = cell->rowHeaderCells(), columnHeaders = cell->columnHeaderCells();
    ASSERT_EQ(rowHeaders.size(), 1);
    ASSERT_EQ(columnHeaders.size(), 1);
    const QString title = rowHeaders[0]->text(QAccessible::Name), device = columnHeaders[0]->text(QAccessible::Name);
    Release(rowHeaders);
    Release(columnHeaders);
    if (title == "Pins") {
      EXPECT_EQ(item->text(QAccessible::Name), device.startsWith("PIC18F2580") ? "28" : "20") << device.toStdString();
      EXPECT_EQ(item->text(QAccessible::Description), "differs");
    }
    if (title == "Progr (Kb)" || title == "USB") {
      EXPECT_EQ(item->text(QAccessible::Description), "differs");
    }
    if (title == "Progr (Kb)" && device == "PIC18F2580, PIC18 MCU") {
      EXPECT_EQ(item->text(QAccessible::Name), "32");
    }
    ++cells;
  }
  EXPECT_EQ(cells, 8);
}

// A family of 21 devices, marked one after the other with Down and Ctrl+D.
TEST_F(CompareTest, TheTwentyFirstDeviceIsRefusedOnTheCountLine) {
  QByteArray family = "Product,Pin Count\r\n";
  for (int i = 1; i <= 21; ++i) family += "PIC10F2" + QByteArray::number(i) + ",6\r\n";
  Work.Write(QStringLiteral("PIC10 MCU.csv"), family);
  Choose(0);
  Highlight("PIC10F21");
  for (int i = 1; i <= 21; ++i) {
    QTest::keyClick(Grid(), Qt::Key_D, Qt::ControlModifier);
    QTest::keyClick(Grid(), Qt::Key_Down);
  }
  EXPECT_EQ(CompareButton()->text(), "Compare (20)");
  EXPECT_EQ(Count(), "21 of 21 devices \u2014 At most 20 devices can be compared");
  EXPECT_EQ(Window.ShownCount()->accessibleName(), Count());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no error box";
  // The note goes with the next change of the count.
  QTest::keyClicks(Window.AnyColumnFilter(), "F21");
  EXPECT_EQ(Count(), "11 of 21 devices");
}

// The README's picture: three devices of a sample family side by side, and a marked row.
TEST(CompareScreenshot, ThreeSampleDevices) {
  TWorkFolder work;
  work.Write(QStringLiteral("Partscope.ini"), SettingsFileBytes(PARTSCOPE_SAMPLE_DATA "/", "3"));
  TMainWindow window;
  window.show();
  TShortlistControls &controls = *window.Shortlist();
  const auto mark = [&](int row) {
    window.Run([&] { window.Form().StringGrid1FixedCellClick(0, row); });
    controls.ToggleAction()->trigger();
  };
  for (const int row : {3, 8, 12}) mark(row);
  ASSERT_EQ(window.State().Shortlist().Count(), 3);
  QTest::mouseClick(controls.CompareButton(), Qt::LeftButton);
  ASSERT_NE(controls.CompareWindow(), nullptr);
  EXPECT_TRUE(window.grab().save(QStringLiteral(PARTSCOPE_BUILD_DIR "/partscope-marked.png")));
  EXPECT_TRUE(controls.CompareWindow()->grab().save(QStringLiteral(PARTSCOPE_BUILD_DIR "/partscope-compare.png")));
}

}  // namespace
