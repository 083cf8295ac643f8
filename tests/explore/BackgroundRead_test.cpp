// All families read off the caller's thread: the view stays as it is while they are read, the
// progress counts the families joined, the result is exactly the synchronous reading's, and a
// read dropped (cancelled, or overtaken by another table) leaves the view as it was.
#include "WindowState.h"

#include "AllFamilies.h"
#include "FixedPitchMeasurer.h"
#include "HeldBackFile.h"
#include "SettingsBytes.h"
#include "WorkFolder.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QThreadPool>

#include <functional>
#include <memory>

namespace {

// A family of `records` devices whose cells tell their family and place apart.
QByteArray Family(int family, int records) {
  QByteArray csv = "Device,Pin Count,Family " + QByteArray::number(family) + "\r\n";
  for (int r = 0; r < records; ++r)
    csv += "D" + QByteArray::number(family) + "-" + QByteArray::number(r) + "," + QByteArray::number(r % 64) + ",x" +
           QByteArray::number(r % 7) + "\r\n";
  return csv;
}

class BackgroundReadTest : public ::testing::Test {
protected:
  static constexpr int kRecords = 500;

  void SetUp() override {
    QDir(Work.Path()).mkdir(QStringLiteral("plain"));  // the same files, read synchronously
    for (qsizetype k = 1; k < FamilyNames.size(); ++k) {
      Work.Write(FamilyNames[k] + QStringLiteral(".csv"), Family(int(k), kRecords));
      Work.Write(QStringLiteral("plain/") + FamilyNames[k] + QStringLiteral(".csv"), Family(int(k), kRecords));
    }
    Work.Write(QStringLiteral("plain/") + FamilyNames[0] + QStringLiteral(".csv"), Family(0, kRecords));
    Work.Write(QStringLiteral("Partscope.ini"), SettingsFileBytes(Work.Path() + "/", "3"));
    State.FormShow();
    State.TakeChanges();
    State.FollowRead([this] { Progress << State.ReadProgress(); },
                     [this] {
                       State.FinishRead();
                       return true;
                     });
    FamilyRows = GridCells(State.Grid());
  }

  static std::vector<QStringList> GridCells(const TStringGrid &grid) {
    std::vector<QStringList> rows;
    for (int r = 0; r < grid.RowCount(); ++r) rows.push_back(grid.Rows(r));
    return rows;
  }
  // Runs the event loop until `done`, failing after a minute rather than hanging.
  static bool Spin(const std::function<bool()> &done) {
    const QDeadlineTimer deadline(60000);
    while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
  }
  // Starts the read with the first family held back, so that it surely runs.
  void StartHeld() {
    State.ShowAllFamiliesInBackground();
    ASSERT_TRUE(State.Reading());
  }
  // Lets the held family be read and waits for every reader, dropped ones too, to end.
  void ReleaseAndDrain() {
    Held->Release();
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
  }

  TWorkFolder Work;
  std::unique_ptr<THeldBackFile> Held =
      std::make_unique<THeldBackFile>(Work.File(FamilyNames[0] + QStringLiteral(".csv")), Family(0, kRecords));
  TWindowState State{FixedPitchMeasurer()};
  QStringList Progress;
  std::vector<QStringList> FamilyRows;
};

TEST_F(BackgroundReadTest, TheViewStaysUntilTheFamiliesAreReadThenEqualsTheSynchronousReading) {
  StartHeld();
  EXPECT_EQ(State.ReadProgress(), "Reading 9 families \u2026 0 of 9");
  ASSERT_TRUE(Spin([&] { return !Progress.isEmpty(); }));
  EXPECT_EQ(Progress.front(), "Reading 9 families \u2026 0 of 9");
  // Meanwhile the family shown answers as before.
  State.SetColumnInput(2, "28");
  EXPECT_FALSE(State.TakeChanges().Table);
  EXPECT_EQ(State.Views().Kind(), TGridViewKind::Family);
  EXPECT_EQ(GridCells(State.Grid()), FamilyRows);

  Held->Release();
  ASSERT_TRUE(Spin([&] { return !State.Reading(); }));
  EXPECT_TRUE(State.TakeChanges().Table);
  EXPECT_EQ(State.Views().Kind(), TGridViewKind::AllFamilies);
  EXPECT_EQ(State.Views().FamiliesLine(), "9 families");

  TForm1 form{FixedPitchMeasurer()};
  const TAllFamilies plain(form.StringGrid1, Work.File(QStringLiteral("plain")), FamilyNames);
  EXPECT_EQ(GridCells(State.Grid()), GridCells(form.StringGrid1));
  for (int col = 0; col < form.StringGrid1.ColCount(); ++col)
    EXPECT_EQ(State.Grid().ColWidths(col), form.StringGrid1.ColWidths(col)) << col;
  EXPECT_EQ(State.Grid().RowCount(), 9 * kRecords + 1);
}

TEST_F(BackgroundReadTest, ADroppedReadLeavesTheViewAsItWas) {
  struct TCase {
    const char *Name;
    std::function<void(TWindowState &)> Drop;
    TGridViewKind Kind;
    int Family;
  } const cases[] = {
      {"cancelled", [](TWindowState &s) { s.CancelRead(); }, TGridViewKind::Family, 3},
      {"the families asked for again", [](TWindowState &s) { s.ShowFamilies(); }, TGridViewKind::Family, 3},
      {"another family chosen", [](TWindowState &s) { s.ChooseFamily(4); }, TGridViewKind::Family, 4},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Name);
    if (!Held) {
      Held = std::make_unique<THeldBackFile>(Work.File(FamilyNames[0] + QStringLiteral(".csv")), Family(0, kRecords));
      State.ChooseFamily(3);
    }
    StartHeld();
    c.Drop(State);
    State.TakeChanges();
    EXPECT_FALSE(State.Reading());
    EXPECT_EQ(State.ReadProgress(), "");
    ReleaseAndDrain();
    EXPECT_FALSE(State.Reading());
    EXPECT_FALSE(State.TakeChanges().Table);
    EXPECT_EQ(State.Views().Kind(), c.Kind);
    EXPECT_EQ(State.Form().RadioGroup1.ItemIndex(), c.Family);
    EXPECT_EQ(State.Grid().RowCount(), kRecords + 1);
    Held.reset();
    QFile::remove(Work.File(FamilyNames[0] + QStringLiteral(".csv")));
  }
}

}  // namespace
