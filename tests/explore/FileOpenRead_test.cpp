// A family file of the user's read off the caller's thread: the view stays as it is while it is
// read, the count line tells the percent of its bytes read, the result is exactly what the
// synchronous open shows, and a read cancelled leaves the view as it was.
#include "WindowState.h"

#include "BusyPool.h"
#include "Exceptions.h"
#include "FixedPitchMeasurer.h"
#include "SettingsBytes.h"
#include "WorkFolder.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <functional>
#include <optional>

namespace {

// A file of `records` devices, every seventh with a line break inside quotes, which a file of
// the user's keeps in its field.
QByteArray UserFile(int records) {
  QByteArray csv = "Product,Pin Count,Note\r\n";
  for (int r = 0; r < records; ++r)
    csv += "U" + QByteArray::number(r) + "," + QByteArray::number(r % 64) +
           (r % 7 == 0 ? ",\"two\r\nlines\"\r\n" : ",n" + QByteArray::number(r % 5) + "\r\n");
  return csv;
}

std::vector<QStringList> GridCells(const TStringGrid &grid) {
  std::vector<QStringList> rows;
  for (int r = 0; r < grid.RowCount(); ++r) rows.push_back(grid.Rows(r));
  return rows;
}

bool Spin(const std::function<bool()> &done) {
  const QDeadlineTimer deadline(60000);
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

class FileOpenReadTest : public ::testing::Test {
protected:
  void SetUp() override {
    Work.Write(QStringLiteral("PIC18 MCU.csv"), "Product,Pin Count\r\nPIC18F4550,40\r\n");
    Work.Write(QStringLiteral("Partscope.ini"), SettingsFileBytes(Work.Path() + "/", "0x3"));
    State.FormShow();
    State.TakeChanges();
    State.FollowRead([this] { Progress << State.ReadProgress(); },
                     [this] {
                       // As the window's guard does: the read's error is told, not thrown on.
                       try {
                         State.FinishRead();
                       } catch (const Exception &error) {
                         Errors << error.Message();
                       }
                       return true;
                     });
    FamilyRows = GridCells(State.Grid());
  }

  TWorkFolder Work;
  TWindowState State{FixedPitchMeasurer()};
  QStringList Progress, Errors;
  std::vector<QStringList> FamilyRows;
};

TEST_F(FileOpenReadTest, TheViewStaysUntilTheFileIsReadThenEqualsTheSynchronousOpen) {
  // Small and large: the large one is read in parts when opened synchronously.
  const qint64 splitBytes = std::exchange(TCommaSeparatedValues::SplitReadBytes, qint64(4096));
  for (const int records : {3, 20000}) {
    SCOPED_TRACE(records);
    const QString file = Work.File(QStringLiteral("user %1.csv").arg(records));
    Work.Write(QFileInfo(file).fileName(), UserFile(records));
    State.ChooseFamily(3);
    State.TakeChanges();
    Progress.clear();
    std::optional<TBusyPool> busy(std::in_place);
    State.OpenFileInBackground(file);
    ASSERT_TRUE(State.Reading());
    EXPECT_EQ(State.ReadProgress(), QStringLiteral("Reading user %1.csv \u2026 0 %").arg(records));
    EXPECT_FALSE(State.TakeChanges().Table);
    EXPECT_EQ(State.Views().Kind(), TGridViewKind::Family);
    EXPECT_EQ(GridCells(State.Grid()), FamilyRows);
    busy->Release();
    ASSERT_TRUE(Spin([&] { return !State.Reading(); }));
    busy.reset();
    EXPECT_TRUE(State.TakeChanges().Table);
    EXPECT_EQ(State.Views().Kind(), TGridViewKind::File);
    EXPECT_EQ(State.FileView().ShownFile(), file);
    const QRegularExpression line(QStringLiteral("^Reading user %1\\.csv \u2026 (\\d+) %$").arg(records));
    for (const QString &shown : Progress) {
      const QRegularExpressionMatch match = line.match(shown);
      ASSERT_TRUE(match.hasMatch()) << shown.toStdString();
      EXPECT_LE(match.captured(1).toInt(), 100);
    }

    TWindowState plain{FixedPitchMeasurer()};
    plain.FormShow();
    plain.OpenFile(file);
    EXPECT_EQ(GridCells(State.Grid()), GridCells(plain.Grid()));
    for (int col = 0; col < plain.Grid().ColCount(); ++col)
      EXPECT_EQ(State.Grid().ColWidths(col), plain.Grid().ColWidths(col)) << col;
    EXPECT_EQ(State.Grid().RowCount(), records + 1);
  }
  TCommaSeparatedValues::SplitReadBytes = splitBytes;
}

TEST_F(FileOpenReadTest, ACancelledReadLeavesTheViewAsItWas) {
  const QString file = Work.File(QStringLiteral("user.csv"));
  Work.Write(QStringLiteral("user.csv"), UserFile(500));
  {
    TBusyPool busy;
    State.OpenFileInBackground(file);
    ASSERT_TRUE(State.Reading());
    State.CancelRead();
    EXPECT_FALSE(State.Reading());
    EXPECT_EQ(State.ReadProgress(), "");
  }  // the dropped read runs to its end here
  QCoreApplication::processEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
  EXPECT_FALSE(State.TakeChanges().Table);
  EXPECT_EQ(State.Views().Kind(), TGridViewKind::Family);
  EXPECT_EQ(State.FileView().ShownFile(), "");
  EXPECT_EQ(GridCells(State.Grid()), FamilyRows);
}

TEST_F(FileOpenReadTest, AFileThatCannotBeOpenedIsRefusedAtOnceWithTheViewAsItWas) {
  QDir(Work.Path()).mkdir(QStringLiteral("folder.csv"));
  EXPECT_THROW(State.OpenFileInBackground(Work.File(QStringLiteral("folder.csv"))), Exception);
  EXPECT_FALSE(State.Reading());
  // A missing file is the loader's error, raised where the read's result is taken.
  const QString missing = Work.File(QStringLiteral("missing.csv"));
  {
    TBusyPool busy;
    State.OpenFileInBackground(missing);
    ASSERT_TRUE(State.Reading());
    busy.Release();
    ASSERT_TRUE(Spin([&] { return !State.Reading(); }));
  }
  EXPECT_EQ(Errors, QStringList{QStringLiteral("File %1 does not exist.").arg(missing)});
  EXPECT_EQ(State.Views().Kind(), TGridViewKind::Family);
  EXPECT_EQ(GridCells(State.Grid()), FamilyRows);
}

}  // namespace
