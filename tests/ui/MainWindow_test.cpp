#include "GridView.h"
#include "MainWindow.h"
#include "Paths.h"
#include "ProgramRun.h"
#include "WorkFolder.h"
#include "UiSupport.h"

#include <QDir>
#include <QHeaderView>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class MainWindowTest : public ::testing::Test {
protected:
  void UseSampleData(int selection) {
    Work.Write(QStringLiteral("Partscope.ini"), "[Partscope]\r\nMikroProgPath=" PARTSCOPE_SAMPLE_DATA "\r\nSelection=" +
                                                    QByteArray::number(selection) + "\r\n");
  }
  QByteArray Settings() const { return TTempDir::Read(Work.File(QStringLiteral("Partscope.ini"))); }
  static QString Header(TGridView *grid, int section, Qt::Orientation orientation = Qt::Horizontal) {
    return grid->model()->headerData(section, orientation, Qt::DisplayRole).toString();
  }
  static QString Cell(TGridView *grid, int row, int col) {
    return grid->model()->index(row, col).data().toString();
  }

  TWorkFolder Work;
};

TEST_F(MainWindowTest, FirstStartShowsAnEmptyGridAndNoFamily) {
  TMainWindow window;
  window.show();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Partscope, v 2012-03-15"));
  EXPECT_EQ(window.Grid()->model()->rowCount(), 24);
  EXPECT_EQ(window.Grid()->model()->columnCount(), 6);
  for (int i = 0; i < 9; ++i) EXPECT_FALSE(window.FamilyButton(i)->isChecked()) << i;
  EXPECT_EQ(window.FamilyButton(8)->text(), QStringLiteral("PIC32 MCU"));
  EXPECT_EQ(Settings(), "[Partscope]\r\nMikroProgPath=" + DefaultDataDirectory().toUtf8() + "\r\n");
}

TEST_F(MainWindowTest, ClickingAFamilyShowsItsCleanedTableAndStoresTheChoice) {
  UseSampleData(-1);
  TMainWindow window;
  window.show();
  QRadioButton *pic18 = window.FamilyButton(3);
  QTest::mouseClick(pic18, Qt::LeftButton, {}, QPoint(8, pic18->height() / 2));
  EXPECT_TRUE(pic18->isChecked());
  TGridView *grid = window.Grid();
  const TStringGrid &model = window.Form().StringGrid1;
  EXPECT_EQ(grid->model()->rowCount(), model.RowCount() - 1);
  EXPECT_GT(grid->model()->rowCount(), 30);
  EXPECT_EQ(grid->model()->headerData(0, Qt::Vertical).toString(), model.Cells(0, 1));
  EXPECT_FALSE(model.Cells(0, 1).contains(u'>'));
  QStringList titles;
  for (int c = 0; c < grid->model()->columnCount(); ++c) titles << Header(grid, c);
  EXPECT_TRUE(titles.contains(QStringLiteral("RAM (B)")));
  EXPECT_FALSE(titles.contains(QStringLiteral("Status")));
  EXPECT_EQ(grid->horizontalHeader()->sectionSize(0), model.ColWidths(1));
  EXPECT_EQ(grid->verticalHeader()->width(), model.ColWidths(0));
  EXPECT_TRUE(Settings().contains("Selection=3\r\n"));
}

TEST_F(MainWindowTest, AMissingFamilyFileShowsTheErrorAndKeepsTheView) {
  UseSampleData(2);
  QFile::copy(PARTSCOPE_SAMPLE_DATA "/PIC16 MCU.csv", Work.File(QStringLiteral("PIC16 MCU.csv")));
  Work.Write(QStringLiteral("Partscope.ini"), "[Partscope]\r\nMikroProgPath=" + Work.Path().toUtf8() + "\r\nSelection=2\r\n");
  TMainWindow window;
  window.show();
  TGridView *grid = window.Grid();
  const int rows = grid->model()->rowCount();
  const QString first = Cell(grid, 0, 0);
  ASSERT_GT(rows, 1);

  TErrorBoxWatch box;
  QRadioButton *pic32 = window.FamilyButton(8);
  QTest::mouseClick(pic32, Qt::LeftButton, {}, QPoint(8, pic32->height() / 2));
  EXPECT_TRUE(box.Seen);
  EXPECT_EQ(box.Text, QStringLiteral("File %1/PIC32 MCU.csv does not exist.").arg(Work.Path()));
  EXPECT_EQ(box.Title, QStringLiteral("Partscope"));
  EXPECT_TRUE(pic32->isChecked());
  EXPECT_EQ(grid->model()->rowCount(), rows);
  EXPECT_EQ(Cell(grid, 0, 0), first);
  EXPECT_TRUE(Settings().contains("Selection=2\r\n"));
}

TEST_F(MainWindowTest, ScreenshotWithAFamilyLoaded) {
  UseSampleData(3);
  TMainWindow window;
  window.show();
  ASSERT_GT(window.Grid()->model()->rowCount(), 30);
  const QString file = QStringLiteral(PARTSCOPE_BUILD_DIR "/partscope-main-window.png");
  EXPECT_TRUE(window.grab().save(file));
}

void ClickSection(QHeaderView *header, int section) {
  const int along = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
  const QPoint at = header->orientation() == Qt::Horizontal ? QPoint(along, header->height() / 2)
                                                            : QPoint(header->width() / 2, along);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

TEST_F(MainWindowTest, ATitleClickSortsAndAFirstCellClickHighlightsTheRow) {
  UseSampleData(3);
  TMainWindow window;
  window.show();
  TGridView *grid = window.Grid();
  int ram = -1;
  for (int c = 0; c < grid->model()->columnCount(); ++c)
    if (Header(grid, c) == QStringLiteral("RAM (B)")) ram = c;
  ASSERT_GE(ram, 0);
  std::vector<int> widths;
  for (int c = 0; c < grid->model()->columnCount(); ++c) widths.push_back(grid->horizontalHeader()->sectionSize(c));

  ClickSection(grid->horizontalHeader(), ram);
  double previous = -1;
  for (int r = 0; r < grid->model()->rowCount(); ++r) {
    const double value = Cell(grid, r, ram).toDouble();
    EXPECT_GE(value + 0.001, previous) << "row " << r;
    previous = value;
  }
  for (int c = 0; c < grid->model()->columnCount(); ++c)
    EXPECT_EQ(grid->horizontalHeader()->sectionSize(c), widths[size_t(c)]) << "a sort keeps the widths";

  ClickSection(grid->verticalHeader(), 4);  // the first cell of grid row 5
  const TStringGrid &model = window.Form().StringGrid1;
  EXPECT_EQ(model.Selection(), (TGridRect{1, 5, model.ColCount() - 1, 5}));
  const QModelIndexList selected = grid->selectionModel()->selectedIndexes();
  EXPECT_EQ(selected.size(), grid->model()->columnCount());
  for (const QModelIndex &index : selected) EXPECT_EQ(index.row(), 4);
}

// The real program, started in a folder of its own and ended once it has done its start-up.
class ExecutableTest : public ::testing::Test {
protected:
  QByteArray RunUntil(const std::function<bool(const QByteArray &)> &done) {
    return RunProgramUntil(QStringLiteral(PARTSCOPE_EXE), Work.Path(), done);
  }
  TTempDir Work;
};

TEST_F(ExecutableTest, FirstRunWritesTheSourceTreesSampleDataOnly) {
  const QByteArray settings = RunUntil([](const QByteArray &s) { return s.contains("MikroProgPath"); });
  EXPECT_EQ(settings, "[Partscope]\r\nMikroProgPath=" PARTSCOPE_SAMPLE_DATA "/\r\n");
}

TEST_F(ExecutableTest, AStoredFamilyIsLoadedAndWrittenBack) {
  // Stored in hexadecimal, so the rewrite after the load shows as plain decimal.
  Work.Write(QStringLiteral("Partscope.ini"), "[Partscope]\r\nMikroProgPath=" PARTSCOPE_SAMPLE_DATA "\r\nSelection=0x2\r\n");
  const QByteArray settings = RunUntil([](const QByteArray &s) { return s.contains("Selection=2\r\n"); });
  EXPECT_TRUE(settings.contains("Selection=2\r\n")) << settings.toStdString();
}

}  // namespace
