// All families turned on in the window over large generated families, one of them held back so
// that the reading surely takes its time: the count line tells of the reading, the window keeps
// answering (its timer fires, a filter input takes a key), Escape from wherever the keyboard is
// drops the reading with the view as it was, and a reading let to its end shows exactly what
// the synchronous reading of the same files does.
#include "AccessibleTree.h"
#include "AllFamilies.h"
#include "AllFamiliesControls.h"
#include "CountLines.h"
#include "FamilyFileGenerator.h"
#include "FamilyWindow.h"
#include "HeldBackFile.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QDir>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

constexpr int kRecords = 10000, kFields = 30;

class ReadingWindowTest : public TFamilyWindowTest {
protected:
  void SetUp() override {
    QDir(Work.Path()).mkdir(QStringLiteral("plain"));  // the same files, for the synchronous reading
    for (qsizetype k = 0; k < FamilyNames.size(); ++k) {
      const QByteArray csv = FamilyFileGenerator::MakeFamilyFile(kRecords, kFields, 0.2, unsigned(40 + k));
      Work.Write(QStringLiteral("plain/") + FamilyNames[k] + QStringLiteral(".csv"), csv);
      if (k == 0)
        Held = std::make_unique<THeldBackFile>(File(0), csv);
      else
        Work.Write(FamilyNames[k] + QStringLiteral(".csv"), csv);
    }
    ShowFamilies({});
    Ticker.setInterval(5);
    QObject::connect(&Ticker, &QTimer::timeout, [this] { ++Ticks; });
    Ticker.start();
    FamilyCount = Count();
    ASSERT_GT(Cells().RowCount(), kRecords / 2) << "PIC18 shown";
  }
  QString File(int family) const { return Work.File(FamilyNames[family] + QStringLiteral(".csv")); }
  QCheckBox *CheckBox() { return Main().AllFamilies()->CheckBox(); }
  void ClickCheckBox() { QTest::mouseClick(CheckBox(), Qt::LeftButton, {}, QPoint(6, CheckBox()->height() / 2)); }
  // The window answers: its timer fires again and again.
  void ExpectAnswering() {
    const int before = Ticks;
    EXPECT_TRUE(QTest::qWaitFor([&] { return Ticks >= before + 5; }));
  }

  std::unique_ptr<THeldBackFile> Held;
  QTimer Ticker;
  int Ticks = 0;
  QString FamilyCount;
};

TEST_F(ReadingWindowTest, TheCountLineTellsOfTheReadingAndEscapeDropsItWithTheViewAsItWas) {
  const QStringList family = Shown();
  ClickCheckBox();
  ASSERT_TRUE(Main().State().Reading());
  EXPECT_TRUE(CheckBox()->isChecked());
  EXPECT_EQ(Main().Views().Kind(), TGridViewKind::Family);
  EXPECT_EQ(Count(), "Reading 9 families \u2026 0 of 9");
  // A screen reader reads it where it reads the count.
  EXPECT_EQ(Main().ShownCount()->accessibleName(), Count());
  const std::vector<TAccessibleNode> tree = AccessibleTreeOf(&Main());
  EXPECT_TRUE(std::any_of(tree.begin(), tree.end(), [&](const TAccessibleNode &node) {
    return node.Role == QAccessible::StaticText && node.Name == Count();
  }));
  ExpectAnswering();

  // A key typed into a filter input meanwhile is taken, and filters the family shown.
  Input(1)->setFocus();
  QTest::keyClick(Input(1), Qt::Key_Z);
  EXPECT_EQ(Input(1)->text(), "z");
  EXPECT_TRUE(Shown().isEmpty());
  QTest::keyClick(Input(1), Qt::Key_Backspace);
  EXPECT_EQ(Shown(), family);
  ASSERT_TRUE(Main().State().Reading());

  // Escape in the input drops the reading (and leaves the input as it is).
  QTest::keyClick(Input(1), Qt::Key_Escape);
  EXPECT_FALSE(Main().State().Reading());
  EXPECT_EQ(Count(), FamilyCount);
  Held->Release();
  QThreadPool::globalInstance()->waitForDone();
  QTest::qWait(100);  // any late word of the dropped reading would arrive by now
  EXPECT_EQ(Main().Views().Kind(), TGridViewKind::Family);
  EXPECT_FALSE(CheckBox()->isChecked());
  EXPECT_EQ(Shown(), family);
  EXPECT_EQ(Count(), FamilyCount);
}

TEST_F(ReadingWindowTest, EscapeFromTheGridOrTheFamiliesOrTheBoxUntickedDropsTheReadingToo) {
  const auto escapeIn = [](QWidget *focus) {
    return [focus] {
      focus->setFocus();
      QTest::keyClick(focus, Qt::Key_Escape);
    };
  };
  struct TCase {
    const char *Name;
    std::function<void()> Drop;
  } const cases[] = {
      {"Escape in the grid", escapeIn(Grid())},
      {"Escape on a family", escapeIn(Main().FamilyButton(3))},
      {"Escape on the box", escapeIn(CheckBox())},
      {"the box unticked", [this] { ClickCheckBox(); }},
      {"Ctrl+Shift+A again", [this] { QTest::keyClick(Grid(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier); }},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Name);
    if (!Held) Held = std::make_unique<THeldBackFile>(File(0), QByteArray("Device\r\n"));
    ClickCheckBox();
    ASSERT_TRUE(Main().State().Reading());
    c.Drop();
    EXPECT_FALSE(Main().State().Reading());
    EXPECT_FALSE(CheckBox()->isChecked());
    EXPECT_EQ(Count(), FamilyCount);
    Held->Release();
    QThreadPool::globalInstance()->waitForDone();
    Held.reset();
    QFile::remove(File(0));
    EXPECT_EQ(Main().Views().Kind(), TGridViewKind::Family);
  }
}

TEST_F(ReadingWindowTest, AReadingLetToItsEndShowsWhatTheSynchronousReadingShows) {
  ClickCheckBox();
  ASSERT_TRUE(Main().State().Reading());
  Held->Release();
  ExpectAnswering();
  WaitForReading();
  EXPECT_EQ(Main().Views().Kind(), TGridViewKind::AllFamilies);
  EXPECT_TRUE(CheckBox()->isChecked());

  TForm1 form{[](const QString &, const QString &text) { return int(text.size()) * 7; }};
  const TAllFamilies plain(form.StringGrid1, Work.File(QStringLiteral("plain")), FamilyNames);
  ASSERT_EQ(Cells().RowCount(), form.StringGrid1.RowCount());
  ASSERT_EQ(Cells().ColCount(), form.StringGrid1.ColCount());
  for (int row = 0; row < Cells().RowCount(); ++row) ASSERT_EQ(Cells().Rows(row), form.StringGrid1.Rows(row)) << row;
  EXPECT_EQ(Count(), CountLine(true, Cells().RowCount() - 1, Cells().RowCount() - 1));
}

}  // namespace
