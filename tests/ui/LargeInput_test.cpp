// The window with families at and past the sort's row limit, and with hostile files: each
// is shown, or its error is shown in the error box, and the program goes on.
#include "FamilyWindow.h"
#include "FilterHeader.h"
#include "GridView.h"
#include "MainWindow.h"
#include "Paths.h"
#include "QtPrinters.h"
#include "SettingsBytes.h"
#include "UiSupport.h"
#include "ValueListPopup.h"
#include "ValueListView.h"
#include "WorkFolder.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <set>

namespace {

class LargeInputTest : public TFamilyWindowTest {
protected:
  LargeInputTest() {
    Work.Write(QStringLiteral("Partscope.ini"), SettingsFileBytes(Work.Path()));
    Window.show();
  }

  // A family of `records` devices whose RAM runs downwards, so a sort has everything to do.
  void WriteDescendingFamily(int family, int records) {
    QByteArray csv = "Device,RAM\r\n";
    csv.reserve(records * 20);
    for (int i = 0; i < records; ++i)
      csv += "dev" + QByteArray::number(i) + "," + QByteArray::number(records - i) + "\r\n";
    Work.Write(FamilyNames[family] + QStringLiteral(".csv"), csv);
  }
};

// Families whose RAM runs downwards, at and past the sort's limit of 65,536 grid rows, sorted
// by RAM. Up to the limit the sort completes. One row more fails after the first bubble pass,
// which stays applied: it carried the largest value from row 1 down to row 65,535, and the
// last row was never compared. Two rows more fail before any comparison.
TEST_F(LargeInputTest, SortingAtAndPastTheRowLimit) {
  struct TCell {
    int Col, Row;
    QString Text;
  };
  struct TCase {
    const char *Name;
    int Family, Records;
    QString Error;  // the error box's text; none shows when empty
    std::vector<TCell> Cells;
  };
  const TCase cases[] = {
      {"the largest grid that sorts: 65,536 rows with the titles",
       0,
       65535,
       {},
       {{1, 1, "1"}, {0, 1, "dev65534"}, {1, 65535, "65535"}}},
      {"one row more", 1, 65536, "Range check error.", {{1, 1, "65535"}, {1, 65535, "65536"}, {1, 65536, "1"}}},
      {"two rows more", 3, 65537, "Range check error.", {{1, 1, "65537"}, {1, 65537, "1"}}},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Name);
    WriteDescendingFamily(c.Family, c.Records);
    Choose(c.Family);
    ASSERT_EQ(Cells().RowCount(), c.Records + 1);
    std::shared_ptr<const TErrorBox> box;
    if (!c.Error.isEmpty()) box = WatchErrorBox();
    ClickTitle(0);  // the RAM column sorts by number
    if (box) {
      EXPECT_TRUE(box->Seen);
      EXPECT_EQ(box->Text, c.Error);
    }
    for (const TCell &cell : c.Cells)
      EXPECT_EQ(Cells().Cells(cell.Col, cell.Row), cell.Text) << "column " << cell.Col << ", row " << cell.Row;
  }
  // The program goes on after the errors: another family loads.
  WriteDescendingFamily(2, 3);
  Choose(2);
  EXPECT_EQ(Cells().RowCount(), 4);
}

TEST_F(LargeInputTest, HostileFilesAreShown) {
  // One line of 50 MB: a single title.
  Work.Write(FamilyNames[4] + QStringLiteral(".csv"), QByteArray(50 * 1024 * 1024, 'x'));
  Choose(4);
  EXPECT_EQ(Cells().ColCount(), 1);
  EXPECT_EQ(Cells().Cells(0, 0).size(), 50 * 1024 * 1024);

  // A header of 10,000 titles over two records.
  QByteArray header, record;
  for (int i = 0; i < 10000; ++i) {
    header += (i ? "," : "") + QByteArray("T") + QByteArray::number(i);
    record += (i ? "," : "") + QByteArray::number(i);
  }
  Work.Write(FamilyNames[5] + QStringLiteral(".csv"), header + "\r\nA>" + record + "\r\nB>" + record + "\r\n");
  Choose(5);
  EXPECT_EQ(Grid()->model()->columnCount(), 9999);
  EXPECT_EQ(Cells().Cells(9999, 0), QStringLiteral("T9999"));
  EXPECT_EQ(Cells().Cells(0, 2), QStringLiteral("0"));
}

// A family file of a million columns, chosen with a click: every column is as wide as the grid
// says (the sum of all widths is the title row's length), and the last one is reached by
// scrolling, with its title and input.
TEST_F(LargeInputTest, AMillionColumnsAreShownAtTheirWidths) {
  constexpr int kColumns = 1000000;
  // Titles "T1" … and one record whose cells run through 0 to 16 characters, so that the
  // widths differ from column to column.
  QByteArray titles = "Device", record = "A>dev";
  titles.reserve(kColumns * 9);
  record.reserve(kColumns * 10);
  for (int col = 1; col < kColumns; ++col) {
    titles += ",T" + QByteArray::number(col);
    record += ',' + QByteArray(col % 17, 'w');
  }
  Work.Write(FamilyNames[7] + QStringLiteral(".csv"), titles + "\r\n" + record + "\r\n");
  Choose(7);
  const TStringGrid &grid = Cells();
  ASSERT_EQ(grid.ColCount(), kColumns);
  TGridView *view = Grid();
  QHeaderView *header = view->horizontalHeader();
  ASSERT_EQ(header->count(), kColumns - 1);
  EXPECT_EQ(view->verticalHeader()->width(), grid.ColWidths(0));
  std::set<int> widths;
  for (const int col : {1, 8, 16, 17, 33, 500000, 777777, kColumns - 1}) {
    EXPECT_EQ(header->sectionSize(col - 1), grid.ColWidths(col)) << col;
    widths.insert(grid.ColWidths(col));
  }
  EXPECT_GE(widths.size(), 3u);  // the samples are not all one width
  qint64 length = 0;
  for (int col = 1; col < kColumns; ++col) length += grid.ColWidths(col);
  EXPECT_EQ(header->length(), length);

  QScrollBar *bar = view->horizontalScrollBar();
  bar->setValue(bar->maximum());
  QApplication::processEvents();
  const int last = kColumns - 2;
  EXPECT_EQ(header->sectionViewportPosition(last) + header->sectionSize(last), view->viewport()->width());
  EXPECT_EQ(header->logicalIndexAt(view->viewport()->width() - 1), last);
  QLineEdit *input = view->FilterHeader()->Input(kColumns - 1);
  ASSERT_NE(input, nullptr);
  EXPECT_TRUE(input->isVisible());
  EXPECT_EQ(input->width(), grid.ColWidths(kColumns - 1));
  EXPECT_EQ(input->accessibleName(), QStringLiteral("Filter: T999999"));
}

// The value lists of a column whose 65,535 values all differ and of one whose values are 10,000
// characters long open, scroll to their ends and write an input back: all entries but one, an
// input of 65,537 alternatives.
TEST_F(LargeInputTest, ValueListsOfManyAndOfLongValuesOpenAndScroll) {
  QByteArray csv = "Device,Notes,RAM\r\n";
  for (int i = 0; i < 65535; ++i)
    csv +=
        "dev" + QByteArray::number(i) + ",note " + QByteArray::number(i) + "," + QByteArray::number(i * 0.5) + "\r\n";
  for (int i = 0; i < 3; ++i) csv += "long" + QByteArray::number(i) + "," + QByteArray(10000, char('x' + i)) + ",1\r\n";
  Work.Write(FamilyNames[6] + QStringLiteral(".csv"), csv);
  Choose(6);
  ASSERT_EQ(Cells().RowCount(), 65539);
  for (const auto &[col, entries, last] :
       {std::tuple{1, 65538, QString(10000, u'z')}, std::tuple{2, 65535, QString("32767")}}) {
    QLineEdit *input = Input(col);
    input->setFocus();
    QTest::keyClick(input, Qt::Key_Down, Qt::AltModifier);
    auto *popup = qobject_cast<TValueListPopup *>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr) << col;
    TValueListView *list = popup->List();
    ASSERT_EQ(list->model()->rowCount(), entries) << col;
    QTest::keyClick(list, Qt::Key_End);
    list->viewport()->repaint();
    EXPECT_EQ(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum()) << col;
    EXPECT_TRUE(list->currentIndex().data().toString().startsWith(last.left(256))) << col;
    QTest::keyClick(list, Qt::Key_Space);  // the last entry no longer checked
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(Grid()->model()->rowCount(), 65537) << col;
    EXPECT_GT(Input(col)->text().size(), 65537 * 3) << col;  // shown whole
    Input(col)->clear();
    Input(col)->setFocus();
    QTest::keyClick(Input(col), Qt::Key_A);
    QTest::keyClick(Input(col), Qt::Key_Backspace);
    EXPECT_EQ(Grid()->model()->rowCount(), 65538) << col;
  }
}

}  // namespace
