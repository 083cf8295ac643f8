// What a screen reader finds of the filter inputs: the window's accessibility tree, walked as
// the desktop's accessibility bridge walks it, from the window's interface down through child().
#include "AccessibleTree.h"
#include "FamilyWindow.h"
#include "TwoSmallFamilies.h"
#include "FilterHeader.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

namespace {


using TNode = TAccessibleNode;

std::vector<TNode> TreeOf(QWidget *window) { return AccessibleTreeOf(window); }

bool IsFilterInput(const TNode &node) {
  return node.Role == QAccessible::EditableText && node.Name.startsWith("Filter: ");
}

// The filter inputs a screen reader finds, with whether each is shown.
QStringList FilterInputsIn(QWidget *window) {
  QStringList inputs;
  for (const TNode &node : TreeOf(window))
    if (IsFilterInput(node)) inputs << node.Name + (node.State.invisible ? " (hidden)" : "");
  return inputs;
}

// The filter inputs it hears as focused.
QStringList FocusedIn(QWidget *window) {
  QStringList focused;
  for (const TNode &node : TreeOf(window))
    if (IsFilterInput(node) && node.State.focused) focused << node.Name;
  return focused;
}

QString DescriptionOf(QWidget *window, const QString &name) {
  for (const TNode &node : TreeOf(window))
    if (IsFilterInput(node) && node.Name == name) return node.Description;
  ADD_FAILURE() << "no input " << name.toStdString();
  return {};
}

class ScreenReaderTest : public TFamilyWindowTest {
protected:
  void SetUp() override {
    ShowPic18(kThreePic18);
    ASSERT_EQ(Cells().RowCount(), 4);
  }
};

TEST_F(ScreenReaderTest, EveryInputInViewIsAnEditableTextNamedAfterItsColumn) {
  EXPECT_EQ(FilterInputsIn(&Window),
            QStringList({"Filter: Product", "Filter: Progr (Kb)", "Filter: Pins", "Filter: USB"}));
  EXPECT_TRUE(FocusedIn(&Window).isEmpty());
}

TEST_F(ScreenReaderTest, TheFocusedStateFollowsCtrlFAndTab) {
  ClickCell(1, 1);  // a cell under "Pins"
  QTest::keyClick(&Window, Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(FocusedIn(&Window), QStringList({"Filter: Pins"}));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(FocusedIn(&Window), QStringList({"Filter: USB"}));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_EQ(FocusedIn(&Window), QStringList({"Filter: Progr (Kb)"}));

  // With no current cell, Ctrl+F goes to the device names' input.
  Grid()->setCurrentIndex({});
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(FocusedIn(&Window), QStringList({"Filter: Product"}));
}

// An input is described by its tooltip: the filters' syntax, or why its text is no filter.
TEST_F(ScreenReaderTest, AnInvalidInputIsDescribedByWhyItIsNoFilter) {
  QLineEdit *pins = Input(2);
  const QString syntax = pins->toolTip();
  EXPECT_TRUE(syntax.startsWith("Text: cells that contain it")) << syntax.toStdString();
  EXPECT_EQ(DescriptionOf(&Window, "Filter: Pins"), syntax);
  pins->setFocus();
  QTest::keyClicks(pins, ">=abc");
  const QString reason = DescriptionOf(&Window, "Filter: Pins");
  EXPECT_TRUE(reason.contains("\"abc\" is not a number")) << reason.toStdString();
  EXPECT_EQ(DescriptionOf(&Window, "Filter: USB"), syntax);
  QTest::keyClick(pins, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(pins, Qt::Key_Backspace);
  EXPECT_EQ(DescriptionOf(&Window, "Filter: Pins"), syntax);
}

}  // namespace
