// A column's value list through the real window: opened with Alt+Down, F4 or its button under
// the filters set elsewhere, checked with keys and written back with Enter; Escape changes
// nothing; the search, "Select all" and "Clear"; what a screen reader hears; the warning look
// of a range that runs backwards.
#include "FamilyWindow.h"
#include "FilterHeader.h"
#include "GridView.h"
#include "MainWindow.h"
#include "SettingsBytes.h"
#include "UiSupport.h"
#include "ValueListPopup.h"
#include "ValueListView.h"
#include "WorkFolder.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

// After loading: 0 "Product", 1 "Progr (Kb)", 2 "Pins", 3 "USB".
const QByteArray kPic18 =
    "Product,Status,Program Memory KBytes,Pin Count,USB\r\n"
    "A>PIC18F2550,x,32,28,Full Speed\r\n"
    "A>PIC18F4550,x,32,40,Full Speed\r\n"
    "A>PIC18F25K80,x,32,28,None\r\n"
    "A>PIC18F14K50,x,16,20,Full Speed\r\n"
    "A>PIC18F45K22,x,32,40.0,None\r\n"
    "A>PIC18F66K80,x,64,64,None\r\n"
    "A>PIC18F13K22,x,8,20,None\r\n"
    "A>PIC18F97J94,x,128,N/A,Full Speed\r\n";
// After loading: 0 "Product", 1 "Pins".
const QByteArray kPic16 =
    "Product,Pin Count\r\n"
    "B>PIC16F877A,40\r\n"
    "B>PIC16F84A,18\r\n";

constexpr int kPins = 2, kUsb = 3;

class ValueListTest : public TFamilyWindowTest {
protected:
  void SetUp() override {
    ShowFamilies({{"PIC18 MCU", kPic18}, {"PIC16 MCU", kPic16}});
    ASSERT_EQ(Cells().RowCount(), 9);
  }
  void TearDown() override {
    if (QWidget *popup = QApplication::activePopupWidget()) popup->close();
  }

  TValueListPopup *Open(int col) { return OpenValueList(col); }
  static QStringList Entries(TValueListPopup *popup) { return ValueListEntries(popup); }
  static QPushButton *Button(TValueListPopup *popup, const char *name) { return Child(popup, name); }
};

// Alt+Down lists the pins of the devices the name filter leaves, with their counts; two entries
// checked with the keys and Enter write "=a|=b", which shows the devices that have them.
TEST_F(ValueListTest, CheckingTwoValuesWithTheKeysWritesEitherOfThem) {
  TypeReplacing(Input(0), "k");  // 25K80, 14K50, 45K22, 66K80, 13K22
  ASSERT_EQ(Count(), "5 of 8 devices");
  TValueListPopup *popup = Open(kPins);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Entries(popup), QStringList({"+20 (2)", "+28 (1)", "+40 (1)", "+64 (1)"}));
  EXPECT_EQ(Child<QLabel>(popup, "ValueRange")->text(), "from 20 to 64");
  EXPECT_TRUE(popup->List()->hasFocus());

  QTest::mouseClick(Button(popup, "ClearAll"), Qt::LeftButton);
  EXPECT_FALSE(Button(popup, "ValueListOk")->isEnabled());  // nothing to keep
  popup->List()->setFocus();
  QTest::keyClick(popup->List(), Qt::Key_Home);
  QTest::keyClick(popup->List(), Qt::Key_Space);  // 20
  QTest::keyClick(popup->List(), Qt::Key_Down);
  QTest::keyClick(popup->List(), Qt::Key_Down);
  QTest::keyClick(popup->List(), Qt::Key_Space);  // 40
  EXPECT_EQ(Entries(popup), QStringList({"+20 (2)", "28 (1)", "+40 (1)", "64 (1)"}));
  QTest::keyClick(popup->List(), Qt::Key_Return);

  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(Input(kPins)->text(), "=20|=40");
  EXPECT_EQ(Count(), "3 of 8 devices");  // 14K50, 45K22 ("40.0"), 13K22
  const std::vector<int> shown = Grid()->ShownRows();

  // Typed by hand, the same input shows the same rows.
  TypeReplacing(Input(kPins), "");
  TypeReplacing(Input(kPins), "=20|=40");
  EXPECT_EQ(Grid()->ShownRows(), shown);

  // Opened again, the entries the input keeps are the checked ones.
  popup = Open(kPins);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Entries(popup), QStringList({"+20 (2)", "28 (1)", "+40 (1)", "64 (1)"}));
  QTest::keyClick(popup->List(), Qt::Key_Escape);
}

TEST_F(ValueListTest, EscapeClosesTheListAndChangesNothing) {
  TypeReplacing(Input(kPins), ">=28");
  TValueListPopup *popup = Open(kPins);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Entries(popup), QStringList({"20 (2)", "+28 (2)", "+40 (2)", "+64 (1)", "N/A (1)"}));
  QTest::keyClick(popup->List(), Qt::Key_Space);
  QTest::mouseClick(Button(popup, "SelectAll"), Qt::LeftButton);
  QTest::keyClick(popup->List(), Qt::Key_Escape);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(Input(kPins)->text(), ">=28");
  EXPECT_EQ(Count(), "5 of 8 devices");
}

// F4 and the drop-down button open it too; all entries checked empty the input; a text
// column's entries are its texts as first met, a value that is no number is written quoted.
TEST_F(ValueListTest, F4AndTheButtonOpenItAndAllCheckedEmptiesTheInput) {
  TypeReplacing(Input(kUsb), "none");
  Input(kUsb)->setFocus();
  QTest::keyClick(Input(kUsb), Qt::Key_F4);
  auto *popup = qobject_cast<TValueListPopup *>(QApplication::activePopupWidget());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Entries(popup), QStringList({"Full Speed (4)", "+None (4)"}));
  EXPECT_EQ(popup->findChild<QLabel *>("ValueRange"), nullptr);  // a text column has no range
  QTest::mouseClick(Button(popup, "SelectAll"), Qt::LeftButton);
  QTest::mouseClick(Button(popup, "ValueListOk"), Qt::LeftButton);
  EXPECT_TRUE(Input(kUsb)->text().isEmpty());
  EXPECT_EQ(Count(), "8 of 8 devices");

  // The button shows at a wide input's end; a narrow input shows it while it has the keyboard.
  const QList<QToolButton *> buttons = Input(kPins)->findChildren<QToolButton *>();
  ASSERT_EQ(buttons.size(), 1);
  QHeaderView *header = Grid()->horizontalHeader();
  header->resizeSection(kPins - 1, 120);
  QApplication::processEvents();
  EXPECT_TRUE(buttons[0]->isVisible());
  header->resizeSection(kPins - 1, 40);
  QApplication::processEvents();
  EXPECT_FALSE(buttons[0]->isVisible());
  // The offscreen platform leaves no window active once a popup has gone.
  Window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
  Input(kPins)->setFocus();
  ASSERT_TRUE(buttons[0]->isVisible());
  QTest::mouseClick(buttons[0], Qt::LeftButton);
  popup = qobject_cast<TValueListPopup *>(QApplication::activePopupWidget());
  ASSERT_NE(popup, nullptr);
  QTest::mouseClick(Button(popup, "ClearAll"), Qt::LeftButton);
  QTest::keyClick(popup->List(), Qt::Key_End);
  QTest::keyClick(popup->List(), Qt::Key_Space);  // N/A
  QTest::keyClick(popup->List(), Qt::Key_Enter);
  EXPECT_EQ(Input(kPins)->text(), "=\"N/A\"");
  EXPECT_EQ(Grid()->ShownRows(), std::vector<int>{8});
}

// Typing in the list goes to the search field, which narrows the list; "Select all" and
// "Clear" act on the entries shown.
TEST_F(ValueListTest, TheSearchNarrowsTheListAndTheButtonsActOnWhatItShows) {
  TValueListPopup *popup = Open(0);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->List()->model()->rowCount(), 8);
  QTest::keyClicks(popup->List(), "k8");
  EXPECT_EQ(popup->SearchField()->text(), "k8");
  EXPECT_EQ(Entries(popup), QStringList({"+PIC18F25K80 (1)", "+PIC18F66K80 (1)"}));
  // Down goes from the search field into the entries.
  QTest::keyClick(popup->SearchField(), Qt::Key_Down);
  EXPECT_TRUE(popup->List()->hasFocus());
  QTest::keyClick(popup->List(), Qt::Key_Space);
  EXPECT_EQ(Entries(popup), QStringList({"PIC18F25K80 (1)", "+PIC18F66K80 (1)"}));
  QTest::mouseClick(Button(popup, "ClearAll"), Qt::LeftButton);
  QTest::keyClick(popup->SearchField(), Qt::Key_Backspace);
  QTest::keyClick(popup->SearchField(), Qt::Key_Backspace);
  EXPECT_EQ(popup->List()->model()->rowCount(), 8);
  QTest::keyClick(popup->SearchField(), Qt::Key_Return);  // Enter in the search field is OK too
  EXPECT_EQ(Count(), "6 of 8 devices");
  // In the list's order, the text sort's.
  EXPECT_EQ(Input(0)->text(), "=PIC18F13K22|=PIC18F14K50|=PIC18F2550|=PIC18F4550|=PIC18F45K22|=PIC18F97J94");
}

// The buttons have Alt keys of their own, which no other control of the list has; OK is the
// default, Enter's button.
TEST_F(ValueListTest, SelectAllAndClearHaveAltKeys) {
  TValueListPopup *popup = Open(kPins);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(Button(popup, "ValueListOk")->isDefault());
  const auto pressWithAlt = [&](Qt::Key key, const char *button) {
    QSignalSpy clicked(Button(popup, button), &QPushButton::clicked);
    QTest::keyClick(popup->List(), key, Qt::AltModifier);
    return clicked.wait();  // the button shows the click for a moment
  };
  ASSERT_TRUE(pressWithAlt(Qt::Key_C, "ClearAll"));
  EXPECT_EQ(Entries(popup).filter("+"), QStringList());
  ASSERT_TRUE(pressWithAlt(Qt::Key_S, "SelectAll"));
  EXPECT_EQ(Entries(popup).filter("+").size(), Entries(popup).size());
  EXPECT_EQ(popup->SearchField()->text(), "") << "nothing typed";
}

// The counts follow the data: a sort changes none, another family lists its own values, and a
// filter set elsewhere changes them the next time the list opens.
TEST_F(ValueListTest, TheCountsFollowTheData) {
  const auto listed = [this](int col) {
    TValueListPopup *popup = Open(col);
    const QStringList entries = popup ? Entries(popup) : QStringList{"no list"};
    if (popup) QTest::keyClick(popup->List(), Qt::Key_Escape);
    return entries;
  };
  const QStringList before = listed(kPins);
  EXPECT_EQ(before, QStringList({"+20 (2)", "+28 (2)", "+40 (2)", "+64 (1)", "+N/A (1)"}));
  QHeaderView *header = Grid()->horizontalHeader();
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(kPins - 1) + 4, Grid()->FilterHeader()->TitleHeight() / 2));
  ASSERT_NE(Cells().Cells(0, 1), "PIC18F2550");  // sorted
  EXPECT_EQ(listed(kPins), before);

  TypeReplacing(Input(kUsb), "full");
  EXPECT_EQ(listed(kPins), QStringList({"+20 (1)", "+28 (1)", "+40 (1)", "+N/A (1)"}));

  QRadioButton *pic16 = Window.FamilyButton(2);
  QTest::mouseClick(pic16, Qt::LeftButton, {}, QPoint(8, pic16->height() / 2));
  EXPECT_EQ(listed(1), QStringList({"+18 (1)", "+40 (1)"}));
}

QAccessibleInterface *FindAccessible(QAccessibleInterface *node,
                                     const std::function<bool(QAccessibleInterface *)> &wanted) {
  if (!node) return nullptr;
  if (wanted(node)) return node;
  for (int i = 0; i < node->childCount(); ++i)
    if (QAccessibleInterface *found = FindAccessible(node->child(i), wanted)) return found;
  return nullptr;
}

// A screen reader finds one list named after the column, whose entries are check boxes named
// "<value> (<count>)", checked or not, the current one focused; Space toggles what it hears.
TEST_F(ValueListTest, AScreenReaderHearsCheckBoxesWithCounts) {
  TypeReplacing(Input(kPins), "<>64");
  TValueListPopup *popup = Open(kPins);
  ASSERT_NE(popup, nullptr);
  QAccessibleInterface *list =
      FindAccessible(QAccessible::queryAccessibleInterface(popup), [](QAccessibleInterface *node) {
        return node->role() == QAccessible::List && node->text(QAccessible::Name) == "Values: Pins";
      });
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->state().focusable);
  EXPECT_TRUE(list->state().focused);
  ASSERT_EQ(list->childCount(), 5);
  QStringList heard;
  for (int i = 0; i < list->childCount(); ++i) {
    QAccessibleInterface *entry = list->child(i);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->role(), QAccessible::CheckBox) << i;
    EXPECT_TRUE(entry->state().checkable) << i;
    EXPECT_EQ(entry->parent(), list) << i;
    EXPECT_EQ(list->indexOfChild(entry), i);
    heard << (entry->state().checked ? "+" : "") + entry->text(QAccessible::Name);
  }
  EXPECT_EQ(heard, QStringList({"+20 (2)", "+28 (2)", "+40 (2)", "64 (1)", "N/A (1)"}));
  // The merged texts of an entry are its description.
  EXPECT_EQ(list->child(2)->text(QAccessible::Description), "Cells: 40, 40.0");

  QTest::keyClick(popup->List(), Qt::Key_Down);
  EXPECT_TRUE(list->child(1)->state().focused);
  EXPECT_FALSE(list->child(0)->state().focused);
  EXPECT_EQ(list->focusChild(), list->child(1));
  QTest::keyClick(popup->List(), Qt::Key_Space);
  EXPECT_FALSE(list->child(1)->state().checked);
  // The toggle action a screen reader offers does what Space does.
  QAccessibleActionInterface *action = list->child(3)->actionInterface();
  ASSERT_NE(action, nullptr);
  action->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(list->child(3)->state().checked);
  QTest::keyClick(popup->List(), Qt::Key_Return);
  EXPECT_EQ(Input(kPins)->text(), "=20|=40|=64");
}

// A range that runs backwards keeps nothing and says so in a warning colour, not as an error.
TEST_F(ValueListTest, ARangeThatRunsBackwardsShowsAWarning) {
  TypeReplacing(Input(kPins), "64~40");
  EXPECT_EQ(Count(), "0 of 8 devices");
  EXPECT_EQ(Input(kPins)->toolTip(), "the range runs backwards: did you mean 40~64?");
  EXPECT_EQ(Input(kPins)->accessibleDescription(), Input(kPins)->toolTip());
  EXPECT_TRUE(Input(kPins)->styleSheet().contains("#e08000")) << Input(kPins)->styleSheet().toStdString();
  TypeReplacing(Input(kPins), "40~64");
  EXPECT_EQ(Count(), "3 of 8 devices");
  EXPECT_TRUE(Input(kPins)->styleSheet().isEmpty());
  TypeReplacing(Input(kPins), "40~64|");
  EXPECT_TRUE(Input(kPins)->toolTip().startsWith("Alternative 2: ")) << Input(kPins)->toolTip().toStdString();
  EXPECT_TRUE(Input(kPins)->styleSheet().contains("#d00000"));
}

}  // namespace

namespace {

// A picture of a sample family's value list, to look at; its counts add up to the rows shown.
TEST(ValueListScreenshot, ASampleFamilysPins) {
  TWorkFolder work;
  work.Write(QStringLiteral("Partscope.ini"), SettingsFileBytes(PARTSCOPE_SAMPLE_DATA "/", "3"));
  TMainWindow window;
  window.show();
  const TStringGrid &grid = window.Form().StringGrid1;
  int pins = -1;
  for (int col = 1; col < grid.ColCount(); ++col)
    if (grid.Cells(col, 0) == "Pins") pins = col;
  ASSERT_GT(pins, 0);
  QLineEdit *input = window.Grid()->FilterHeader()->Input(pins);
  input->setFocus();
  QTest::keyClick(input, Qt::Key_Down, Qt::AltModifier);
  auto *popup = qobject_cast<TValueListPopup *>(QApplication::activePopupWidget());
  ASSERT_NE(popup, nullptr);
  int total = 0;
  const QAbstractItemModel *model = popup->List()->model();
  for (int row = 0; row < model->rowCount(); ++row) {
    const QString name = model->index(row, 0).data().toString();
    total += name.mid(name.lastIndexOf('(') + 1).chopped(1).toInt();
  }
  EXPECT_EQ(total, grid.RowCount() - 1);
  SaveScreenshot(&window, "value-list-window");
  SaveScreenshot(popup, "value-list");
  popup->close();
}

}  // namespace
