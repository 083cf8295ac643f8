// The grid as a screen reader finds it, walking the window's accessibility tree: a table named
// "Devices" whose titles, the corner's "Product" first, are column headers, whose device names
// are row headers, and whose cells name both.
#include "FamilyWindow.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAccessible>
#include <QTest>

#include <functional>

namespace {

// After loading: 0 "Product", 1 "Progr (Kb)", 2 "Pins", 3 "USB".
const QByteArray kPic18 =
    "Product,Program Memory KBytes,Pin Count,USB\r\n"
    "A>PIC18F2550,32,28,Full Speed\r\n"
    "A>PIC18F45K22,32,40,None\r\n";

QAccessibleInterface *Find(QAccessibleInterface *node, const std::function<bool(QAccessibleInterface *)> &wanted) {
  if (!node || !node->isValid()) return nullptr;
  if (wanted(node)) return node;
  for (int i = 0; i < node->childCount(); ++i)
    if (QAccessibleInterface *found = Find(node->child(i), wanted)) return found;
  return nullptr;
}

// The names of interfaces made for the asker, who gives them back.
QStringList NamesOf(const QList<QAccessibleInterface *> &made) {
  QStringList names;
  for (QAccessibleInterface *node : made) {
    names << node->text(QAccessible::Name);
    QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(node));
  }
  return names;
}

class GridAccessibilityTest : public TFamilyWindowTest {
protected:
  void SetUp() override {
    ShowPic18(kPic18);
    Table = Find(QAccessible::queryAccessibleInterface(&Window),
                 [](QAccessibleInterface *node) { return node->role() == QAccessible::Table; });
    ASSERT_NE(Table, nullptr);
  }
  QAccessibleInterface *Table = nullptr;
};

TEST_F(GridAccessibilityTest, TheTableIsNamedAndItsCornerIsTheDeviceNamesTitle) {
  EXPECT_EQ(Table->text(QAccessible::Name), "Devices");
  // The first row of children: the corner, then the titles.
  QStringList titles;
  for (int i = 0; i < 4; ++i) {
    QAccessibleInterface *title = Table->child(i);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->role(), QAccessible::ColumnHeader) << i;
    titles << title->text(QAccessible::Name);
  }
  EXPECT_EQ(titles, QStringList({"Product", "Progr (Kb)", "Pins", "USB"}));
  // The corner is where the corner cell is drawn, and a point there finds it.
  QAbstractButton *corner = Grid()->findChild<QAbstractButton *>();
  ASSERT_NE(corner, nullptr);
  const QRect cornerRect(corner->mapToGlobal(QPoint(0, 0)), corner->size());
  EXPECT_EQ(Table->child(0)->rect(), cornerRect);
  EXPECT_FALSE(Table->child(0)->state().invisible);
  EXPECT_EQ(Table->childAt(cornerRect.center().x(), cornerRect.center().y()), Table->child(0));
}

TEST_F(GridAccessibilityTest, EachCellNamesItsTitleAndDevice) {
  QAccessibleTableInterface *table = Table->tableInterface();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rowCount(), 2);
  EXPECT_EQ(table->columnCount(), 3);
  QAccessibleInterface *pins = table->cellAt(1, 1);
  ASSERT_NE(pins, nullptr);
  EXPECT_EQ(pins->role(), QAccessible::Cell);
  EXPECT_EQ(pins->text(QAccessible::Name), "40");
  QAccessibleTableCellInterface *cell = pins->tableCellInterface();
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(NamesOf(cell->columnHeaderCells()), QStringList({"Pins"}));
  EXPECT_EQ(NamesOf(cell->rowHeaderCells()), QStringList({"PIC18F45K22"}));
  EXPECT_EQ(Table->child(2 * 4)->role(), QAccessible::RowHeader);
  EXPECT_EQ(Table->child(2 * 4)->text(QAccessible::Name), "PIC18F45K22");

  // The cell clicked has the keyboard, and the tree says so; its row is highlighted.
  ClickCell(1, 1);
  QAccessibleInterface *focused = Table->focusChild();
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(focused, pins);
  EXPECT_TRUE(pins->state().focused);
  EXPECT_TRUE(pins->state().selected);
  EXPECT_EQ(table->selectedRows(), QList<int>({1}));
  const QRect shown = pins->rect();
  EXPECT_EQ(Table->childAt(shown.center().x(), shown.center().y()), pins);
}

}  // namespace
