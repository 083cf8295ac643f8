// The main window with the keyboard alone, through real key events: the Tab chain round every
// control, inputs that come into view when they get the keyboard, Ctrl+F and Escape for the
// filter inputs, and the menu bar by F10, a lone Alt and Alt+S.
#include "EditFileWindow.h"
#include "FamilyWindow.h"
#include "FilterHeader.h"
#include "QtPrinters.h"
#include "YncWindow.h"
#include "UiSupport.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// After loading, the columns: Product, Progr (Kb), RAM (B), Pins, USB, CAN, Packages, Timers.
const QByteArray kPic18 =
    "Product,Program Memory KBytes,RAM,Pin Count,USB,# of CAN Modules,Packages,Timers\r\n"
    "A>PIC18F2550,32,2048,28,Full Speed,0,SOIC,3\r\n"
    "A>PIC18F4550,32,2048,40,Full Speed,0,QFN,3\r\n"
    "A>PIC18F25K80,32,3648,28,None,1,QFN,5\r\n"
    "A>PIC18F45K22,32,1536,40,None,0,TQFP,7\r\n";
const QStringList kTitles = {"Product", "Progr (Kb)", "RAM (B)", "Pins", "USB", "CAN", "Packages", "Timers"};
constexpr int kPins = 3, kLast = 7;

class KeyboardTest : public TFamilyWindowTest {
public:
  void SetUp() override {
    ShowPic18(kPic18);
    ASSERT_EQ(Window.Form().StringGrid1.ColCount(), 8);
    // Wide columns in a narrow window: about two columns in view.
    Window.resize(700, Window.height());
    for (int section = 0; section < kLast; ++section) Grid()->horizontalHeader()->resizeSection(section, 250);
    QApplication::processEvents();
  }

  QLineEdit *Input(int col) { return Grid()->FilterHeader()->Input(col); }
  static QWidget *Focus() { return QApplication::focusWidget(); }
  QScrollBar *Scroll() { return Grid()->horizontalScrollBar(); }

  // What a user would call the control with the keyboard.
  static QString NameOf(QWidget *widget) {
    if (!widget) return "(none)";
    if (!widget->accessibleName().isEmpty()) return widget->accessibleName();
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) return button->text();
    return widget->objectName();
  }

  // Whether all of the widget shows, nothing of it cut off by the view around it.
  static bool InView(QWidget *widget) { return widget->visibleRegion() == QRegion(widget->rect()); }

  QString CurrentDevice() {
    return Grid()->model()->headerData(Grid()->currentIndex().row(), Qt::Vertical).toString();
  }
};

TEST_F(KeyboardTest, TabGoesRoundEveryControlAndShiftTabBack) {
  QStringList row;
  for (const QString &title : kTitles) row << "Filter: " + title;
  const QStringList round =
      QStringList({"PIC18 MCU", "All families", "Filter in any column"}) + row + QStringList({"Devices"});

  // Tab moves between the grid's cells; Ctrl+Tab leaves the grid.
  Grid()->setFocus();
  QTest::keyClick(Focus(), Qt::Key_Tab);
  EXPECT_EQ(Focus(), Grid());
  QTest::keyClick(Focus(), Qt::Key_Tab, Qt::ControlModifier);
  QStringList forward{NameOf(Focus())};
  for (int step = 1; step < round.size(); ++step) {
    QTest::keyClick(Focus(), Qt::Key_Tab);
    forward << NameOf(Focus());
    if (auto *input = qobject_cast<QLineEdit *>(Focus())) EXPECT_TRUE(InView(input)) << NameOf(input).toStdString();
  }
  EXPECT_EQ(forward, round);

  QTest::keyClick(Focus(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  QStringList backward{NameOf(Focus())};
  for (int step = 1; step < round.size(); ++step) {
    QTest::keyClick(Focus(), Qt::Key_Backtab, Qt::ShiftModifier);
    backward << NameOf(Focus());
    if (auto *input = qobject_cast<QLineEdit *>(Focus())) EXPECT_TRUE(InView(input)) << NameOf(input).toStdString();
  }
  QStringList reversed(round.rbegin() + 1, round.rend());
  reversed << round.last();
  EXPECT_EQ(backward, reversed);
}

// However an input gets the keyboard, it is scrolled into view.
TEST_F(KeyboardTest, AnInputThatGetsTheKeyboardIsScrolledIntoView) {
  struct TPath {
    const char *Name;
    std::function<void(KeyboardTest &)> Go;
    int Col;
  };
  const TPath paths[] = {
      {"Tab from the device names' input with the grid at its right end",
       [](KeyboardTest &t) {
         t.Scroll()->setValue(t.Scroll()->maximum());
         QRadioButton *family = t.Window.FamilyButton(3);
         QTest::mouseClick(family, Qt::LeftButton, {}, QPoint(8, family->height() / 2));
         QTest::keyClick(Focus(), Qt::Key_Tab);  // the check box "All families"
         QTest::keyClick(Focus(), Qt::Key_Tab);  // the filter for any column
         QTest::keyClick(Focus(), Qt::Key_Tab);  // the device names
         QTest::keyClick(Focus(), Qt::Key_Tab);
       },
       1},
      {"Ctrl+Shift+Tab from the grid at its left end",
       [](KeyboardTest &t) {
         t.Scroll()->setValue(0);
         t.Grid()->setFocus();
         QTest::keyClick(Focus(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
       },
       kLast},
      {"Ctrl+F after scrolling the current cell out of view",
       [](KeyboardTest &t) {
         t.ClickCell(2, kLast - 1);
         t.Scroll()->setValue(0);
         QTest::keyClick(Focus(), Qt::Key_F, Qt::ControlModifier);
       },
       kLast},
      {"a click on an input half in view",
       [](KeyboardTest &t) {
         QHeaderView *header = t.Grid()->horizontalHeader();
         // Pins begins in view and ends out of it.
         t.Scroll()->setValue(header->sectionPosition(kPins - 1) + header->sectionSize(kPins - 1) -
                              t.Grid()->viewport()->width() - 100);
         QApplication::processEvents();
         QLineEdit *pins = t.Input(kPins);
         ASSERT_FALSE(InView(pins));
         QTest::mouseClick(pins, Qt::LeftButton, {}, QPoint(10, pins->height() / 2));
       },
       kPins},
  };
  for (const TPath &path : paths) {
    SCOPED_TRACE(path.Name);
    path.Go(*this);
    QApplication::processEvents();
    EXPECT_EQ(Focus(), Input(path.Col));
    EXPECT_TRUE(InView(Input(path.Col)));
    QTest::keyClicks(Focus(), "x");
    EXPECT_EQ(Input(path.Col)->text(), "x");
    QTest::keyClick(Focus(), Qt::Key_Escape);
  }
}

TEST_F(KeyboardTest, CtrlFGoesToTheCurrentColumnsInputAndEscapeComesBack) {
  ClickCell(1, kPins - 1);  // PIC18F4550's pins
  ASSERT_EQ(CurrentDevice(), "PIC18F4550");
  QTest::keyClick(Focus(), Qt::Key_F, Qt::ControlModifier);
  ASSERT_EQ(Focus(), Input(kPins));
  QTest::keyClicks(Focus(), "=28");
  EXPECT_EQ(Window.ShownCount()->text(), "2 of 4 devices");

  // The first Escape clears the input, which filters no more, and Undo brings it back.
  QTest::keyClick(Focus(), Qt::Key_Escape);
  EXPECT_EQ(Input(kPins)->text(), "");
  EXPECT_EQ(Window.ShownCount()->text(), "4 of 4 devices");
  EXPECT_EQ(Focus(), Input(kPins));
  QTest::keyClick(Focus(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Input(kPins)->text(), "=28");
  EXPECT_EQ(Window.ShownCount()->text(), "2 of 4 devices");
  QTest::keyClick(Focus(), Qt::Key_Escape);

  // The second gives the keyboard back to the grid, on the row it was on.
  QTest::keyClick(Focus(), Qt::Key_Escape);
  EXPECT_EQ(Focus(), Grid());
  EXPECT_EQ(CurrentDevice(), "PIC18F4550");

  // The filter for any column behaves the same.
  QTest::keyClick(Focus(), Qt::Key_Tab, Qt::ControlModifier);
  QTest::keyClick(Focus(), Qt::Key_Tab);  // past the check box "All families"
  QTest::keyClick(Focus(), Qt::Key_Tab);
  ASSERT_EQ(Focus(), Window.AnyColumnFilter());
  QTest::keyClicks(Focus(), "qfn");
  EXPECT_EQ(Window.ShownCount()->text(), "2 of 4 devices");
  QTest::keyClick(Focus(), Qt::Key_Escape);
  EXPECT_EQ(Window.AnyColumnFilter()->text(), "");
  EXPECT_EQ(Window.ShownCount()->text(), "4 of 4 devices");
  QTest::keyClick(Focus(), Qt::Key_Escape);
  EXPECT_EQ(Focus(), Grid());
}

TEST_F(KeyboardTest, TheContextMenuOffersToFilterTheColumnWithItsKey) {
  ClickCell(0, kPins - 1);
  QStringList commands, shortcuts;
  WhenMenuAppears("Filter this column", &commands, &shortcuts);
  QTest::keyClick(Grid(), Qt::Key_Menu);
  EXPECT_TRUE(commands.contains("Filter this column"));
  EXPECT_TRUE(shortcuts.contains("Filter this column\tCtrl+F")) << shortcuts.join(", ").toStdString();
  EXPECT_EQ(Window.focusWidget(), Input(kPins));  // the window keeps it while the menu closes

  // Opened on a title, it filters that title's column.
  QHeaderView *header = Grid()->horizontalHeader();
  Scroll()->setValue(header->sectionPosition(kLast - 1));
  QApplication::processEvents();
  commands.clear();
  WhenMenuAppears("Filter this column", &commands);
  const QPoint title(header->sectionViewportPosition(kLast - 1) + 10, Grid()->FilterHeader()->TitleHeight() / 2);
  QContextMenuEvent menu(QContextMenuEvent::Mouse, title, header->viewport()->mapToGlobal(title));
  QApplication::sendEvent(header->viewport(), &menu);
  EXPECT_EQ(Window.focusWidget(), Input(kLast));
}

class MenuBarKeysTest : public KeyboardTest {
protected:
  TModalWatchdog Watchdog;
  TYncWindowInstallation Questions;
  std::unique_ptr<TEditFileWindow> Editor = CreateEditFileForm();
};

TEST_F(MenuBarKeysTest, F10OrALoneAltPutsTheKeyboardOnTheMenuBarAndEscapeOrTheKeyAgainBack) {
  const std::vector<std::pair<const char *, std::function<void()>>> ways = {
      {"F10", [] { QTest::keyClick(Focus(), Qt::Key_F10); }},
      {"Alt", [] { QTest::keyClick(Focus(), Qt::Key_Alt, Qt::AltModifier); }},
  };
  for (const auto &[name, press] : ways) {
    SCOPED_TRACE(name);
    Window.AnyColumnFilter()->setFocus();
    press();
    EXPECT_EQ(Focus(), Window.menuBar());
    EXPECT_EQ(Window.menuBar()->activeAction(), Window.SetupAction());
    QTest::keyClick(Focus(), Qt::Key_Escape);
    EXPECT_EQ(Focus(), Window.AnyColumnFilter());
    EXPECT_EQ(Window.menuBar()->activeAction(), nullptr);
    // Pressed again, the same key gives the keyboard back too.
    press();
    EXPECT_EQ(Focus(), Window.menuBar());
    press();
    EXPECT_EQ(Focus(), Window.AnyColumnFilter());
    EXPECT_EQ(Window.menuBar()->activeAction(), nullptr);
  }
}

TEST_F(MenuBarKeysTest, SetupRunsFromTheKeyboardAndNothingIsTypedIntoTheInput) {
  struct TWay {
    const char *Name;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> Keys;
  };
  const TWay ways[] = {
      {"F10, Enter", {{Qt::Key_F10, {}}, {Qt::Key_Return, {}}}},
      {"F10, Down", {{Qt::Key_F10, {}}, {Qt::Key_Down, {}}}},
      {"Alt, Enter", {{Qt::Key_Alt, Qt::AltModifier}, {Qt::Key_Return, {}}}},
      {"Alt, Down", {{Qt::Key_Alt, Qt::AltModifier}, {Qt::Key_Down, {}}}},
      {"Alt+S", {{Qt::Key_S, Qt::AltModifier}}},
  };
  for (const TWay &way : ways) {
    SCOPED_TRACE(way.Name);
    // The offscreen platform does not give the activation back when the editor closes.
    Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    QLineEdit *input = Input(kPins);
    input->setFocus();
    int editorShown = 0;
    WhenModal("EditFileForm", [&](QWidget *editor) {
      ++editorShown;
      EXPECT_EQ(editor->windowTitle(), "Directories for PIC Data");
      QTest::mouseClick(Child(editor, "SluitenButton"), Qt::LeftButton);
    });
    for (const auto &[key, modifiers] : way.Keys) QTest::keyClick(Focus(), key, modifiers);
    EXPECT_EQ(editorShown, 1);
    EXPECT_EQ(input->text(), "");
    EXPECT_EQ(Window.menuBar()->activeAction(), nullptr);
  }
}

}  // namespace
