// The main window with the keyboard alone, through real key events: the Tab chain round every
// control, inputs that come into view when they get the keyboard, Ctrl+F and Escape for the
// filter inputs, the menu bar by F10, a lone Alt and Alt+S, and the window's keys from inputs.
#include "AllFamiliesControls.h"
#include "EditFileWindow.h"
#include "FamilyWindow.h"
#include "FilterHeader.h"
#include "QtPrinters.h"
#include "ShortlistControls.h"
#include "UiSupport.h"
#include "YncWindow.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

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
    ASSERT_EQ(Cells().ColCount(), 8);
    // Wide columns in a narrow window: about two columns in view.
    Window.resize(700, Window.height());
    for (int section = 0; section < kLast; ++section) Grid()->horizontalHeader()->resizeSection(section, 250);
    QApplication::processEvents();
  }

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

  QString CurrentDevice() { return Grid()->model()->headerData(Grid()->currentIndex().row(), Qt::Vertical).toString(); }
};

TEST_F(KeyboardTest, TabGoesRoundEveryControlAndShiftTabBack) {
  QStringList row;
  for (const QString &title : kTitles) row << "Filter: " + title;
  const QStringList round = QStringList({"PIC18 MCU", "All families", "Filter in any column", "Show near misses"}) +
                            row + QStringList({"Devices"});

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
         QTest::keyClick(Focus(), Qt::Key_Tab);  // the check box "Show near misses"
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
  EXPECT_EQ(Count(), "2 of 4 devices");

  // The first Escape clears the input, which filters no more, and Undo brings it back.
  QTest::keyClick(Focus(), Qt::Key_Escape);
  EXPECT_EQ(Input(kPins)->text(), "");
  EXPECT_EQ(Count(), "4 of 4 devices");
  EXPECT_EQ(Focus(), Input(kPins));
  QTest::keyClick(Focus(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Input(kPins)->text(), "=28");
  EXPECT_EQ(Count(), "2 of 4 devices");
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
  EXPECT_EQ(Count(), "2 of 4 devices");
  QTest::keyClick(Focus(), Qt::Key_Escape);
  EXPECT_EQ(Window.AnyColumnFilter()->text(), "");
  EXPECT_EQ(Count(), "4 of 4 devices");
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

// How much of an item of the bar is drawn in the highlight's colour.
int HighlightedPixels(QMenuBar *bar, QAction *item) {
  const QImage picture = bar->grab().toImage();
  const QRect place = bar->actionGeometry(item);
  const QRgb highlight = bar->palette().color(QPalette::Highlight).rgb();
  int count = 0;
  for (int y = place.top(); y <= place.bottom(); ++y)
    for (int x = place.left(); x <= place.right(); ++x) count += picture.pixel(x, y) == highlight;
  return count;
}

// The item the keyboard is on is drawn as current, and Setup shows its Alt key as the other
// items do; a screen reader still hears "Setup".
TEST_F(MenuBarKeysTest, TheBarsCurrentItemIsDrawnAsCurrentAndSetupShowsItsKey) {
  QMenuBar *bar = Window.menuBar();
  for (const Qt::Key key : {Qt::Key_F10, Qt::Key_Alt}) {
    SCOPED_TRACE(key == Qt::Key_F10 ? "F10" : "Alt");
    Window.AnyColumnFilter()->setFocus();
    ASSERT_EQ(HighlightedPixels(bar, Window.SetupAction()), 0);
    QTest::keyClick(Focus(), key, key == Qt::Key_Alt ? Qt::AltModifier : Qt::NoModifier);
    ASSERT_EQ(bar->activeAction(), Window.SetupAction());
    EXPECT_GT(HighlightedPixels(bar, Window.SetupAction()), 20);
    QTest::keyClick(Focus(), Qt::Key_Right);
    EXPECT_EQ(HighlightedPixels(bar, Window.SetupAction()), 0) << "the mark moves along";
    QTest::keyClick(Focus(), Qt::Key_Escape);
    if (bar->activeAction()) QTest::keyClick(Focus(), Qt::Key_Escape);
    Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
  }
  QStringList captions;
  for (QAction *item : bar->actions()) captions << item->text();
  EXPECT_EQ(captions, QStringList({"&Setup", "&File", "&View"}));
  QAccessibleInterface *barNode = QAccessible::queryAccessibleInterface(bar);
  ASSERT_GT(barNode->childCount(), 0);
  EXPECT_EQ(barNode->child(0)->text(QAccessible::Name), "Setup");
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
    // Alt+S shows Setup pressed on the bar for a moment, as a button's Alt key does.
    for (int wait = 0; wait < 100 && Window.menuBar()->activeAction(); ++wait) QTest::qWait(10);
    EXPECT_EQ(Window.menuBar()->activeAction(), nullptr);
  }
}

// A line edit claims some keys for itself before any shortcut sees them: where the desktop's keys
// are Emacs-like, Ctrl+E is "end of line". The offscreen platform's keys claim none of the
// window's, so here an input claims every key with Ctrl or Alt, the most a platform could.
class TClaimingInput : public QObject {
public:
  explicit TClaimingInput(QLineEdit *input) { input->installEventFilter(this); }

protected:
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() != QEvent::ShortcutOverride) return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const bool modifierAlone =
        key->key() == Qt::Key_Control || key->key() == Qt::Key_Alt || key->key() == Qt::Key_Shift;
    if (modifierAlone || !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
    key->accept();
    return true;
  }
};

// Every key of the window does its job from a filter input however much of the keyboard the
// input claims, and the input's text and cursor stay as they were.
TEST_F(MenuBarKeysTest, TheWindowsKeysWorkFromEveryInput) {
  struct TKey {
    const char *Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    // Plans what the key opens, if anything; after the key, says whether it did its job and puts
    // the window back as it was.
    std::function<std::function<bool()>(MenuBarKeysTest &)> Expect;
  };
  // A modal window the key opens, closed again once it is seen.
  const auto opens = [](const char *name) {
    return [name](MenuBarKeysTest &) -> std::function<bool()> {
      auto shown = std::make_shared<int>(0);
      WhenModal(name, [shown](QWidget *modal) {
        ++*shown;
        if (modal->objectName() == "EditFileForm")
          QTest::mouseClick(Child(modal, "SluitenButton"), Qt::LeftButton);  // the editor's Close
        else
          qobject_cast<QDialog *>(modal)->reject();
      });
      return [shown] { return *shown == 1; };
    };
  };
  const auto onTheMenuBar = [](MenuBarKeysTest &t) -> std::function<bool()> {
    return [&t] {
      const bool there = Focus() == t.Window.menuBar() && t.Window.menuBar()->activeAction() == t.Window.SetupAction();
      QTest::keyClick(Focus(), Qt::Key_Escape);
      return there;
    };
  };
  const TKey keys[] = {
      {"Ctrl+F", Qt::Key_F, Qt::ControlModifier,
       [](MenuBarKeysTest &t) -> std::function<bool()> { return [&t] { return Focus() == t.Input(kPins); }; }},
      {"Ctrl+D", Qt::Key_D, Qt::ControlModifier,
       [](MenuBarKeysTest &t) -> std::function<bool()> {
         return [&t] {
           const bool marked = t.Window.Shortlist()->CompareButton()->text() == "Compare (1)";
           if (marked) t.Window.Shortlist()->ToggleAction()->trigger();
           return marked;
         };
       }},
      {"Ctrl+E", Qt::Key_E, Qt::ControlModifier, opens("ExportDialog")},
      {"Ctrl+O", Qt::Key_O, Qt::ControlModifier, opens("OpenFamilyFileDialog")},
      {"Alt+S", Qt::Key_S, Qt::AltModifier, opens("EditFileForm")},
      {"Ctrl+Shift+A", Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier,
       [](MenuBarKeysTest &t) -> std::function<bool()> {
         return [&t] {
           TWindowTest::WaitForReadingIn(t.Window);
           const bool all = t.Window.AllFamilies()->CheckBox()->isChecked();
           if (all) t.Window.Run([&t] { t.Window.State().ShowFamilies(); });
           return all;
         };
       }},
      {"F10", Qt::Key_F10, Qt::NoModifier, onTheMenuBar},
      {"Alt", Qt::Key_Alt, Qt::AltModifier, onTheMenuBar},
      {"Alt+V", Qt::Key_V, Qt::AltModifier,
       [](MenuBarKeysTest &t) -> std::function<bool()> {
         auto opened = std::make_shared<bool>(false);
         QTimer::singleShot(0, &t.Window, [&t, opened] {
           auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
           *opened = menu == t.Window.AllFamilies()->ViewMenu();
           if (menu) QTest::keyClick(menu, Qt::Key_Escape);
           QApplication::processEvents();
           // The menu closed, the bar keeps the keyboard until a second Escape.
           if (t.Window.menuBar()->activeAction()) QTest::keyClick(t.Window.menuBar(), Qt::Key_Escape);
         });
         return [opened] {
           QApplication::processEvents();
           return *opened;
         };
       }},
      {"Ctrl+Q", Qt::Key_Q, Qt::ControlModifier,
       [](MenuBarKeysTest &t) -> std::function<bool()> {
         return [&t] {
           const bool closed = !t.Window.isVisible();
           t.Window.show();
           return closed;
         };
       }},
  };
  struct TInput {
    const char *Name;
    std::function<QLineEdit *(MenuBarKeysTest &)> Input;
    const char *Text;  // one that every device passes
  };
  const TInput inputs[] = {
      {"a column's filter input", [](MenuBarKeysTest &t) { return t.Input(kLast); }, ">=3"},
      {"the filter for any column", [](MenuBarKeysTest &t) { return t.Window.AnyColumnFilter(); }, "PIC18"},
  };
  for (const TInput &from : inputs) {
    for (const TKey &key : keys) {
      SCOPED_TRACE(std::string(key.Name) + " from " + from.Name);
      Window.activateWindow();  // the offscreen platform does not give it back after a modal window
      ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
      QLineEdit *input = from.Input(*this);
      TypeReplacing(input, from.Text);
      ClickCell(1, kPins - 1);  // PIC18F4550 highlighted, its pins current
      input->setFocus();
      const TClaimingInput claiming(input);
      ASSERT_EQ(Count(), "4 of 4 devices");
      const std::function<bool()> didItsJob = key.Expect(*this);
      QTest::keyClick(Focus(), key.Key, key.Modifiers);
      EXPECT_TRUE(didItsJob());
      EXPECT_EQ(input->text(), from.Text);
      TypeReplacing(input, "");
    }
  }
}

// The input's own editing keys that are no key of the window stay the input's.
TEST_F(MenuBarKeysTest, AnInputKeepsItsEditingKeys) {
  for (QLineEdit *input : {Input(kLast), Window.AnyColumnFilter()}) {
    SCOPED_TRACE(NameOf(input).toStdString());
    TypeReplacing(input, "abc");
    QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(input->selectedText(), "abc");
    QTest::keyClick(input, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "abc");
    QTest::keyClick(input, Qt::Key_End);
    QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(input->text(), "abcabc");
    QTest::keyClick(input, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(input->text(), "abc");
    QTest::keyClick(input, Qt::Key_Home);
    QTest::keyClick(input, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(input, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(input->text(), "bc");
    EXPECT_EQ(QApplication::clipboard()->text(), "a");
    TypeReplacing(input, "");
  }
}

}  // namespace
