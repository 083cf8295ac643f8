// The filter inputs under narrow columns (Pins, MIPS, EEPROM … of a sample family), clicked
// and typed into as a user does: the pointer goes to the middle of the input, the click lands on
// whatever is drawn there, the keys go where the focus is.
#include "FamilyWindow.h"
#include "FilterHeader.h"
#include "UiSupport.h"
#include "WindowLook.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <algorithm>

namespace {

class NarrowFilterInputTest : public TFamilyWindowTest {
protected:
  void SetUp() override {
    QFile sample(QStringLiteral(PARTSCOPE_SAMPLE_DATA "/PIC18 MCU.csv"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    ShowPic18(sample.readAll());
    Window.move(Window.screen()->availableGeometry().topLeft());
    Devices = Cells().RowCount() - 1;
    ASSERT_GT(Devices, 10);
  }

  QHeaderView *Titles() { return Grid()->horizontalHeader(); }
  QString AllShown() { return QStringLiteral("%1 of %1 devices").arg(Devices); }

  // The grid columns whose titles are wholly in view and on the screen, the device names first.
  std::vector<int> ColumnsInView() {
    std::vector<int> columns{0};
    const QRect screen = Window.screen()->geometry();
    for (int section = 0; section < Titles()->count(); ++section) {
      const int left = Titles()->sectionViewportPosition(section), right = left + Titles()->sectionSize(section);
      const QPoint end = Titles()->viewport()->mapToGlobal(QPoint(right, 0));
      if (left >= 0 && right <= Titles()->viewport()->width() && screen.contains(end))
        columns.push_back(Grid()->ShownColumns()[size_t(section) + 1]);
    }
    return columns;
  }

  // The pointer moves to the middle of `widget` and clicks there, on whatever is on top.
  static void ClickMiddle(QWidget *widget) {
    const QPoint global = widget->mapToGlobal(widget->rect().center());
    QTest::mouseMove(widget, widget->rect().center());
    QWidget *under = QApplication::widgetAt(global);
    ASSERT_NE(under, nullptr);
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFromGlobal(global));
    QApplication::processEvents();
  }

  // Whether no value list is open; one that is, is closed with Escape.
  bool NoListOpened() {
    QWidget *popup = QApplication::activePopupWidget();
    if (!popup) return true;
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : popup, Qt::Key_Escape);
    // The offscreen platform leaves no window active once a popup has gone.
    Window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Window));
    return false;
  }

  // The input's drop-down button, if it shows.
  static QToolButton *ShownButton(QLineEdit *input) {
    for (QToolButton *button : input->findChildren<QToolButton *>())
      if (button->isVisible()) return button;
    return nullptr;
  }

  int Devices = 0;
};

TEST_F(NarrowFilterInputTest, AClickInTheMiddleOfEveryInputTypesIntoIt) {
  const std::vector<int> columns = ColumnsInView();
  ASSERT_GT(columns.size(), 8u);
  int narrow = 0;
  const int twelve = QFontMetrics(GridFont()).horizontalAdvance(QStringLiteral("000000000000"));
  for (const int col : columns) {
    const QString title = Cells().Cells(col, 0);
    SCOPED_TRACE(title.toStdString());
    QLineEdit *input = Input(col);
    ASSERT_NE(input, nullptr);
    const int width = input->width();
    if (width <= 56) ++narrow;
    ClickMiddle(input);
    if (!NoListOpened()) {
      ADD_FAILURE() << "the click opened the value list";
      continue;
    }
    ASSERT_EQ(QApplication::focusWidget(), input);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("zqzqzqzqzqzqzq"));
    EXPECT_EQ(input->text(), QStringLiteral("zqzqzqzqzqzqzq"));
    EXPECT_EQ(Count(), QStringLiteral("0 of %1 devices").arg(Devices));
    // Focused, the input is wide enough for what is typed, left of its button.
    EXPECT_GE(input->width(), std::max(width, twelve));
    const QToolButton *button = ShownButton(input);
    const int textEnd = button ? button->x() : input->width();
    // The cursor after the text, as drawn: before the button, and as far right as the whole text
    // is wide, so that none of it is scrolled out at the left.
    input->repaint();
    const QRect cursor = input->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    EXPECT_LT(cursor.right(), textEnd);
    EXPECT_GE(cursor.center().x(), input->fontMetrics().horizontalAdvance(input->text()));
    if (title == "Pins") SaveScreenshot(&Window, QStringLiteral("narrow-filter-focused"));
    QTest::keyClick(input, Qt::Key_Escape);
    EXPECT_EQ(Count(), AllShown());
    QTest::keyClick(input, Qt::Key_Escape);  // empty: back to the grid
    QApplication::processEvents();
    EXPECT_EQ(input->width(), width);  // its column's width again
  }
  EXPECT_GE(narrow, 4);  // the narrow ones were among them
}

// A focused input widens over its neighbours; a click in the middle of a neighbour's place is
// meant for the neighbour, which gets the keyboard and what is typed.
TEST_F(NarrowFilterInputTest, AClickOnANeighbourCoveredByAWideInputGoesToTheNeighbour) {
  int narrow = -1;
  for (const int col : ColumnsInView())
    if (col > 0 && Input(col)->width() <= 56) {
      narrow = col;
      break;
    }
  ASSERT_GT(narrow, 0) << "a narrow input in view";
  QLineEdit *wide = Input(narrow);
  // The neighbour to its right, and the middle of its place, taken before the input widens.
  const std::vector<int> shown = Grid()->ShownColumns();
  const auto at = std::find(shown.begin(), shown.end(), narrow);
  ASSERT_TRUE(at != shown.end() && at + 1 != shown.end());
  QLineEdit *neighbour = Input(*(at + 1));
  const QPoint middle = neighbour->mapToGlobal(neighbour->rect().center());
  ClickMiddle(wide);
  ASSERT_EQ(QApplication::focusWidget(), wide);
  ASSERT_EQ(QApplication::widgetAt(middle), wide) << "the wide input covers its neighbour";
  QTest::mouseClick(wide, Qt::LeftButton, {}, wide->mapFromGlobal(middle));
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), neighbour);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("zz"));
  EXPECT_EQ(neighbour->text(), QStringLiteral("zz"));
  EXPECT_EQ(wide->text(), QString());
}

// The list opens from the keys in every input, and from the button where the input has the room.
TEST_F(NarrowFilterInputTest, TheValueListOpensFromItsKeysAndFromAShownButton) {
  for (const int col : ColumnsInView()) {
    SCOPED_TRACE(col);
    QLineEdit *input = Input(col);
    ClickMiddle(input);
    ASSERT_TRUE(NoListOpened());
    ASSERT_EQ(QApplication::focusWidget(), input) << QApplication::focusWidget();
    QTest::keyClick(input, Qt::Key_Down, Qt::AltModifier);
    EXPECT_FALSE(NoListOpened());
    QToolButton *button = ShownButton(input);
    ASSERT_NE(button, nullptr);  // the focused input has the room
    ClickMiddle(button);
    EXPECT_FALSE(NoListOpened());
    // The wide input covers its neighbours until the keyboard leaves it.
    QTest::keyClick(input, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), Grid());
  }
}

// Unfocused, an input too narrow for its text shows the text's start, as the input for a column
// of the same width with only that start typed shows it.
TEST_F(NarrowFilterInputTest, AnUnfocusedInputShowsTheStartOfItsText) {
  int pins = -1;
  for (const int col : ColumnsInView())
    if (Cells().Cells(col, 0) == "Pins") pins = col;
  ASSERT_GT(pins, 0);
  QLineEdit *input = Input(pins);
  ASSERT_GT(input->fontMetrics().horizontalAdvance(">=abcde"), input->width());
  const auto shownStart = [&](const QString &text) {
    ClickMiddle(input);
    EXPECT_TRUE(NoListOpened());
    TypeReplacing(input, text);
    QTest::keyClick(input, Qt::Key_Tab);  // on to the next input
    QApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), input);
    return input->grab().toImage().copy(0, 0, input->fontMetrics().horizontalAdvance(">=") + 4, input->height());
  };
  const QImage start = shownStart(QStringLiteral(">=a"));
  EXPECT_EQ(shownStart(QStringLiteral(">=abcde")), start);
  EXPECT_EQ(shownStart(QStringLiteral(">=abcdefghijklmnop")), start);
}

}  // namespace
