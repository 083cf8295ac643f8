// Keys that go between the filter inputs and the grid, pressed as a user presses them: from an
// input holding text, Down and Return go to the grid's first shown row in that column; Ctrl+Tab
// and Ctrl+Shift+Tab leave the row of inputs, as they leave the grid.
#include "FamilyWindow.h"
#include "NearMissControls.h"
#include "TwoSmallFamilies.h"
#include "FilterHeader.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

namespace {


class GridKeysTest : public TFamilyWindowTest {
protected:
  void SetUp() override { ShowPic18(kThreePic18); }
  void Press(int key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
  }
};

TEST_F(GridKeysTest, DownAndReturnGoFromAnInputToTheFirstShownRowOfItsColumn) {
  struct TCase {
    int Col;
    QString Text;
    int Key;
    int ViewColumn;  // of the cell that gets the keyboard
    QString Device;  // the first shown row's
  } const cases[] = {
      {2, "40", Qt::Key_Down, 1, "PIC18F4550"},
      {3, "none", Qt::Key_Return, 2, "PIC18F45K22"},
      {3, "none", Qt::Key_Enter, 2, "PIC18F45K22"},
      {0, "K22", Qt::Key_Down, 0, "PIC18F45K22"},  // the device names: their row's first cell
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Text.toStdString());
    TypeReplacing(Input(c.Col), c.Text);
    Press(c.Key);
    EXPECT_EQ(QApplication::focusWidget(), Grid());
    EXPECT_EQ(Grid()->currentIndex(), Grid()->model()->index(0, c.ViewColumn));
    EXPECT_EQ(Grid()->model()->headerData(0, Qt::Vertical).toString(), c.Device);
    EXPECT_EQ(Input(c.Col)->text(), c.Text);  // the filter stays
    TypeReplacing(Input(c.Col), "");
  }
  // An empty input keeps the keys.
  Input(2)->setFocus();
  Press(Qt::Key_Down);
  Press(Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), Input(2));
}

TEST_F(GridKeysTest, CtrlTabLeavesTheRowOfInputs) {
  for (const int col : {0, 2, 3}) {
    SCOPED_TRACE(col);
    Input(col)->setFocus();
    Press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), Grid());  // the next control after the row
    Input(col)->setFocus();
    Press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), Window.NearMisses()->CheckBox());  // the one before it
  }
}

}  // namespace
