// The window with families at and past the sort's row limit, and with hostile files: each
// is shown, or its error is shown in the error box, and the program goes on.
#include "GridView.h"
#include "MainWindow.h"
#include "Paths.h"
#include "WorkFolder.h"
#include "UiSupport.h"

#include <QDir>
#include <QHeaderView>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class LargeInputTest : public ::testing::Test {
protected:
  LargeInputTest() {
    Work.Write(QStringLiteral("Partscope.ini"), "[Partscope]\r\nMikroProgPath=" + Work.Path().toUtf8() + "\r\n");
    Window.show();
  }

  // A family of `records` devices whose RAM runs downwards, so a sort has everything to do.
  void WriteDescendingFamily(int family, int records) {
    QByteArray csv = "Device,RAM\r\n";
    csv.reserve(records * 20);
    for (int i = 0; i < records; ++i) csv += "dev" + QByteArray::number(i) + "," + QByteArray::number(records - i) + "\r\n";
    Work.Write(FamilyNames[family] + QStringLiteral(".csv"), csv);
  }
  void Choose(int family) {
    QRadioButton *button = Window.FamilyButton(family);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
  }
  void ClickTitle(int section) {
    QHeaderView *header = Window.Grid()->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
  }
  QString GridCell(int col, int row) { return Window.Form().StringGrid1.Cells(col, row); }

  TWorkFolder Work;
  TMainWindow Window;
};

TEST_F(LargeInputTest, TheLargestGridThatSortsIsSortedWithoutError) {
  WriteDescendingFamily(0, 65535);  // with the title row, 65,536 grid rows
  Choose(0);
  ASSERT_EQ(Window.Form().StringGrid1.RowCount(), 65536);
  ClickTitle(0);  // the RAM column sorts by number
  EXPECT_EQ(GridCell(1, 1), QStringLiteral("1"));
  EXPECT_EQ(GridCell(0, 1), QStringLiteral("dev65534"));
  EXPECT_EQ(GridCell(1, 65535), QStringLiteral("65535"));
}

TEST_F(LargeInputTest, OneRowMoreFailsAfterTheFirstPassWhichStaysApplied) {
  WriteDescendingFamily(1, 65536);  // 65,537 grid rows
  Choose(1);
  ASSERT_EQ(Window.Form().StringGrid1.RowCount(), 65537);
  TErrorBoxWatch box;
  ClickTitle(0);
  EXPECT_TRUE(box.Seen);
  EXPECT_EQ(box.Text, QStringLiteral("Range check error."));
  // One bubble pass carried the largest value from row 1 down to row 65,535; the last row
  // was never compared.
  EXPECT_EQ(GridCell(1, 1), QStringLiteral("65535"));
  EXPECT_EQ(GridCell(1, 65535), QStringLiteral("65536"));
  EXPECT_EQ(GridCell(1, 65536), QStringLiteral("1"));
  // The program goes on: another family loads.
  WriteDescendingFamily(2, 3);
  Choose(2);
  EXPECT_EQ(Window.Form().StringGrid1.RowCount(), 4);
}

TEST_F(LargeInputTest, TwoRowsMoreFailBeforeAnyComparison) {
  WriteDescendingFamily(3, 65537);
  Choose(3);
  TErrorBoxWatch box;
  ClickTitle(0);
  EXPECT_TRUE(box.Seen);
  EXPECT_EQ(box.Text, QStringLiteral("Range check error."));
  EXPECT_EQ(GridCell(1, 1), QStringLiteral("65537"));
  EXPECT_EQ(GridCell(1, 65537), QStringLiteral("1"));
}

TEST_F(LargeInputTest, HostileFilesAreShown) {
  // One line of 50 MB: a single title.
  Work.Write(FamilyNames[4] + QStringLiteral(".csv"), QByteArray(50 * 1024 * 1024, 'x'));
  Choose(4);
  EXPECT_EQ(Window.Form().StringGrid1.ColCount(), 1);
  EXPECT_EQ(GridCell(0, 0).size(), 50 * 1024 * 1024);

  // A header of 10,000 titles over two records.
  QByteArray header, record;
  for (int i = 0; i < 10000; ++i) {
    header += (i ? "," : "") + QByteArray("T") + QByteArray::number(i);
    record += (i ? "," : "") + QByteArray::number(i);
  }
  Work.Write(FamilyNames[5] + QStringLiteral(".csv"), header + "\r\nA>" + record + "\r\nB>" + record + "\r\n");
  Choose(5);
  EXPECT_EQ(Window.Grid()->model()->columnCount(), 9999);
  EXPECT_EQ(GridCell(9999, 0), QStringLiteral("T9999"));
  EXPECT_EQ(GridCell(0, 2), QStringLiteral("0"));
}

}  // namespace
