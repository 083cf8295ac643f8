// Each action works out the rows shown once: a keystroke in a filter input, a value picked from
// a column's list, a view kept from the last run; a click on a device name only highlights, so
// the rows are not worked out again at all. Counted through the window's state while the user
// acts through the real window.
#include "FamilyWindow.h"
#include "TwoSmallFamilies.h"
#include "ValueListPopup.h"
#include "ValueListView.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

class ShownRowsOnceTest : public TFamilyWindowTest {
protected:
  void SetUp() override { ShowFamilies({{"PIC18 MCU", kPic18}}); }
  // How many times the rows shown were worked out while `act` ran.
  uint64_t PassesOf(const std::function<void()> &act) {
    const uint64_t before = Window.State().ShownRowsCount();
    act();
    QApplication::processEvents();
    return Window.State().ShownRowsCount() - before;
  }
};

TEST_F(ShownRowsOnceTest, AKeystrokeInAFilterInputWorksOutTheRowsOnce) {
  QTest::mouseClick(Input(2), Qt::LeftButton, {}, Input(2)->rect().center());
  EXPECT_EQ(PassesOf([&] { QTest::keyClick(Input(2), Qt::Key_4); }), 1u);
  EXPECT_EQ(PassesOf([&] { QTest::keyClick(Input(2), Qt::Key_0); }), 1u);
  EXPECT_EQ(Count(), "2 of 6 devices");
  EXPECT_EQ(PassesOf([&] { QTest::keyClicks(Window.AnyColumnFilter(), "K"); }), 1u);
  EXPECT_EQ(Shown(), QStringList({"PIC18F45K22"}));
}

TEST_F(ShownRowsOnceTest, AValuePickedFromAListWorksOutTheRowsOnce) {
  QTest::keyClick(Input(2), Qt::Key_Down, Qt::AltModifier);
  auto *popup = qobject_cast<TValueListPopup *>(QApplication::activePopupWidget());
  ASSERT_NE(popup, nullptr);
  auto *clear = popup->findChild<QPushButton *>(QStringLiteral("ClearAll"));  // every value is checked at first
  ASSERT_NE(clear, nullptr);
  QTest::mouseClick(clear, Qt::LeftButton, {}, clear->rect().center());
  popup->List()->setFocus();
  QTest::keyClick(popup->List(), Qt::Key_Home);
  QTest::keyClick(popup->List(), Qt::Key_Space);  // 20, the first value
  EXPECT_EQ(PassesOf([&] { QTest::keyClick(popup->List(), Qt::Key_Return); }), 1u);
  EXPECT_EQ(Input(2)->text(), "=20");
  EXPECT_EQ(Shown(), QStringList({"PIC18F14K50"}));
}

TEST_F(ShownRowsOnceTest, AClickOnADeviceNameHighlightsWithoutFilteringAgain) {
  EXPECT_EQ(PassesOf([&] { ClickRowHeader(2); }), 0u);
  EXPECT_EQ(Cells().Selection().Top, 3);  // the third row, PIC18F2580, highlighted
  EXPECT_TRUE(Grid()->selectionModel()->isRowSelected(2, {}));
}

// The view kept from the last run is put onto the table once the window's start-up has run;
// the start-up and the view each work the rows out once.
TEST(ShownRowsOnceStart, AStoredViewWorksOutTheRowsOnce) {
  TWorkFolder work;
  work.Write(QStringLiteral("PIC18 MCU.csv"), kPic18);
  work.Write(QStringLiteral("Partscope.ini"),
             SettingsFileBytes(work.Path() + "/", "3") + "[View]\r\nFilter.Pins=28\r\nAnyColumnFilter=None\r\n");
  TMainWindow window;
  const uint64_t constructed = window.State().ShownRowsCount();
  window.show();
  QApplication::processEvents();
  EXPECT_EQ(window.State().ShownRowsCount() - constructed, 2u) << "the family shown, then the view";
  EXPECT_EQ(window.ShownCount()->text(), "2 of 6 devices");
}

}  // namespace
