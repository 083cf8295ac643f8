// "Show near misses" through the real window on the sample PIC18 family, with the keys and the
// mouse: the rows that fail one filter join the grid with what they fail (tooltip, accessibility
// tree, count line, export), as a plain reading of the family's file finds them; and the setting
// is kept.
#include "AccessibleTree.h"
#include "FamilyWindow.h"
#include "NearMissControls.h"
#include "QtPrinters.h"
#include "SampleFamilyFile.h"
#include "SettingsBytes.h"
#include "ShortlistControls.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QHash>
#include <QHelpEvent>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include <optional>

namespace {

// A device of the file as the plain reading takes it, with what it fails (empty when nothing).
struct TExpected {
  QString Name;
  QString Fails;
  bool operator==(const TExpected &) const = default;
};

void PrintTo(const TExpected &e, std::ostream *out) { *out << e.Name.toStdString() << " / " << e.Fails.toStdString(); }

std::optional<double> Number(const QString &cell) {
  bool ok = false;
  const double value = cell.trimmed().toDouble(&ok);
  return ok ? std::optional(value) : std::nullopt;
}

// The cell, and how far it is from the bound, the way an engineer says it.
QString Why(const QString &filter, const QString &cell, double bound, bool atLeast) {
  const std::optional<double> value = Number(cell);
  if (cell.trimmed().isEmpty()) return filter + ": empty";
  if (!value) return filter + ": " + cell.trimmed() + ", no number";
  const double by = atLeast ? bound - *value : *value - bound;
  return filter + ": " + cell.trimmed() + ", " + QString::number(by) + (atLeast ? " short" : " over");
}

// The devices of PIC18 that pass RAM >= 4096 (and, when asked, Pins <= 28) or fail one of them.
std::vector<TExpected> PlainReading(bool pinsToo) {
  const TFamilyFile file = ReadFamily("PIC18 MCU");
  const qsizetype ram = file.Titles.indexOf("RAM"), pins = file.Titles.indexOf("Pin Count");
  std::vector<TExpected> expected;
  for (const QStringList &row : file.Rows) {
    if (row[0].trimmed().isEmpty()) continue;
    QStringList fails;
    if (!(Number(row[ram]) && *Number(row[ram]) >= 4096)) fails << Why("fails RAM (B) >=4096", row[ram], 4096, true);
    if (pinsToo && !(Number(row[pins]) && *Number(row[pins]) <= 28))
      fails << Why("fails Pins <=28", row[pins], 28, false);
    if (fails.size() <= 1) expected.push_back({row[0].section(u'>', -1).trimmed(), fails.value(0)});
  }
  return expected;
}

class NearMissesTest : public TFamilyWindowTest {
protected:
  void SetUp() override {
    Work.Write(QStringLiteral("Partscope.ini"), SettingsFileBytes(PARTSCOPE_SAMPLE_DATA "/", "3"));
    ShowActive();
  }
  int Column(const QString &title) {
    for (int col = 0; col < Cells().ColCount(); ++col)
      if (Cells().Cells(col, 0) == title) return col;
    ADD_FAILURE() << "no column " << title.toStdString();
    return 0;
  }
  QCheckBox *Box() { return Window.NearMisses()->CheckBox(); }
  void ClickBox() { QTest::mouseClick(Box(), Qt::LeftButton, {}, Box()->rect().center()); }

  // The rows as a screen reader meets them: each device name's header with its description.
  std::vector<TExpected> ReadAloud() {
    std::vector<TExpected> rows;
    for (const TAccessibleNode &node : AccessibleTreeOf(&Window))
      if (node.Role == QAccessible::RowHeader) rows.push_back({node.Name, node.Description});
    return rows;
  }
  // The view column of a title.
  int Section(const QString &title) {
    for (int section = 0; section < Grid()->model()->columnCount(); ++section)
      if (Grid()->model()->headerData(section, Qt::Horizontal).toString() == title) return section;
    ADD_FAILURE() << "no section " << title.toStdString();
    return 0;
  }
  // The tooltip a cell shows when the mouse rests on it, once the one before has gone.
  QString TooltipOf(int viewRow, int viewColumn) {
    QToolTip::hideText();
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    const QModelIndex cell = Grid()->model()->index(viewRow, viewColumn);
    Grid()->scrollTo(cell);
    const QPoint at = Grid()->visualRect(cell).center();
    QHelpEvent help(QEvent::ToolTip, at, Grid()->viewport()->mapToGlobal(at));
    QApplication::sendEvent(Grid()->viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  }
  static qsizetype Misses(const std::vector<TExpected> &rows) {
    return std::count_if(rows.begin(), rows.end(), [](const TExpected &e) { return !e.Fails.isEmpty(); });
  }
};

TEST_F(NearMissesTest, TheRowsThatFailOneFilterJoinTheGridWithWhatTheyFail) {
  TypeReplacing(Input(Column("RAM (B)")), ">=4096");
  const QString plainCount = Count();
  ClickBox();
  ASSERT_TRUE(Box()->isChecked());
  for (const bool pinsToo : {false, true}) {
    if (pinsToo) TypeReplacing(Input(Column("Pins")), "<=28");
    const std::vector<TExpected> expected = PlainReading(pinsToo);
    ASSERT_GT(Misses(expected), 3) << "the family has near misses";
    ASSERT_LT(Misses(expected), qsizetype(expected.size()));
    EXPECT_EQ(ReadAloud(), expected);
    const qsizetype total = Cells().RowCount() - 1;
    EXPECT_EQ(Count(), QStringLiteral("%1 of %2 devices, %3 near misses")
                           .arg(qsizetype(expected.size()) - Misses(expected))
                           .arg(total)
                           .arg(Misses(expected)));

    // The mouse on a near miss's cell shows what it fails, on another row's nothing; a near miss
    // is drawn in italics.
    const int ram = Section("RAM (B)");
    const auto missAt = [&](bool miss) {
      return int(std::find_if(expected.begin(), expected.end(),
                              [&](const TExpected &e) { return e.Fails.isEmpty() != miss; }) -
                 expected.begin());
    };
    for (const int row : {missAt(true), missAt(false), int(expected.size()) - 1})
      EXPECT_EQ(TooltipOf(row, ram), expected[size_t(row)].Fails) << expected[size_t(row)].Name.toStdString();
    for (int row = 0; row < int(expected.size()); ++row)
      EXPECT_EQ(Grid()->model()->index(row, ram).data(Qt::FontRole).value<QFont>().italic(),
                !expected[size_t(row)].Fails.isEmpty());
  }

  // Off again, the grid and the count are as without the near misses.
  TypeReplacing(Input(Column("Pins")), "");
  ClickBox();
  EXPECT_EQ(Count(), plainCount);
  EXPECT_EQ(Misses(ReadAloud()), 0);
}

TEST_F(NearMissesTest, TheViewMenuTogglesThemAndTheChoiceIsKept) {
  TypeReplacing(Input(Column("RAM (B)")), ">=4096");
  QStringList seen;
  WhenMenuAppears("Show near misses", &seen);
  QTest::keyClick(&Window, Qt::Key_V, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !seen.isEmpty() && !QApplication::activePopupWidget(); }));
  EXPECT_TRUE(Window.NearMisses()->Action()->isChecked());
  EXPECT_TRUE(Box()->isChecked());
  EXPECT_TRUE(Count().endsWith(QStringLiteral(", %1 near misses").arg(Misses(PlainReading(false)))))
      << Count().toStdString();
  Window.close();
  EXPECT_TRUE(Settings().contains("\r\nNearMisses=1\r\n")) << Settings().toStdString();
}

// A near miss is highlighted, marked for comparison and sorted as any other row.
TEST_F(NearMissesTest, ANearMissIsHighlightedMarkedAndSortedAsAnyRow) {
  TypeReplacing(Input(Column("RAM (B)")), ">=4096");
  TypeReplacing(Input(Column("Pins")), "<=28");
  ClickBox();
  std::vector<TExpected> expected = PlainReading(true);
  const int miss =
      int(std::find_if(expected.begin(), expected.end(), [](const TExpected &e) { return !e.Fails.isEmpty(); }) -
          expected.begin());
  ClickRowHeader(miss);
  EXPECT_EQ(Grid()->selectionModel()->selectedRows().value(0).row(), miss);
  QTest::keyClick(Grid(), Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(Window.Shortlist()->CompareButton()->text(), "Compare (1)");
  expected[size_t(miss)].Fails = "in comparison; " + expected[size_t(miss)].Fails;
  EXPECT_EQ(ReadAloud(), expected);

  // Sorted by RAM (B) with a click on its title: the same rows, each with its text, in the order
  // of their RAM as the file gives it (a cell that is no number counts as 0).
  ClickTitle(Section("RAM (B)"));
  std::vector<TExpected> shown = ReadAloud();
  const TFamilyFile file = ReadFamily("PIC18 MCU");
  const qsizetype ram = file.Titles.indexOf("RAM");
  QHash<QString, double> ramOf;
  for (const QStringList &row : file.Rows) ramOf[row[0].section(u'>', -1).trimmed()] = Number(row[ram]).value_or(0);
  for (size_t row = 1; row < shown.size(); ++row)
    EXPECT_LE(ramOf[shown[row - 1].Name], ramOf[shown[row].Name]) << shown[row].Name.toStdString();
  const auto byName = [](const TExpected &a, const TExpected &b) { return a.Name < b.Name; };
  std::sort(expected.begin(), expected.end(), byName);
  std::sort(shown.begin(), shown.end(), byName);
  EXPECT_EQ(shown, expected);
}

TEST_F(NearMissesTest, ExportAndCopyEndWithTheNearMissColumn) {
  TypeReplacing(Input(Column("RAM (B)")), ">=4096");
  TypeReplacing(Input(Column("Pins")), "<=28");
  ClickBox();
  const std::vector<TExpected> expected = PlainReading(true);

  const QString file = Work.Path() + "/shown.csv";
  WhenFileDialog(QStringLiteral("ExportDialog"), file, "CSV (UTF-8) (*.csv)");
  QTest::keyClick(Grid(), Qt::Key_E, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(file); }));
  QFile written(file);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QStringList lines =
      QString::fromUtf8(written.readAll()).remove(QChar(0xFEFF)).split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), qsizetype(expected.size()) + 1);
  EXPECT_EQ(Fields(lines[0]).last(), "Near miss");
  for (size_t row = 0; row < expected.size(); ++row) {
    const QStringList fields = Fields(lines[qsizetype(row) + 1]);
    EXPECT_EQ(fields.first(), expected[row].Name);
    EXPECT_EQ(fields.last(), expected[row].Fails) << expected[row].Name.toStdString();
  }

  // The row copied with Ctrl+C: the highlighted near miss with its text last.
  const auto miss =
      std::find_if(expected.begin(), expected.end(), [](const TExpected &e) { return !e.Fails.isEmpty(); });
  ClickRowHeader(int(miss - expected.begin()));
  Grid()->setFocus();
  QTest::keyClick(Grid(), Qt::Key_C, Qt::ControlModifier);
  const QStringList copied = QGuiApplication::clipboard()->text().split('\n');
  ASSERT_GE(copied.size(), 2);
  EXPECT_TRUE(copied[0].endsWith("\tNear miss"));
  EXPECT_TRUE(copied[1].startsWith(miss->Name + "\t"));
  EXPECT_TRUE(copied[1].endsWith("\t" + miss->Fails)) << copied[1].toStdString();
}

}  // namespace
