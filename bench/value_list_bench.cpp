// Opening a column's value list: the entries with their counts worked out under the other
// filters, and the list dropped down and painted through the real main window (offscreen), on a
// family of 65,535 devices by 45 columns, with a column whose 65,535 values all differ (as text
// and as numbers); and the logic on a grid the size of all nine families joined (393,210 rows), with
// its packages all different or as generated (lists of packages), beside its counted items
// (digital communication) and its ranges (supply).
// Scrolling a list of 65,535 entries a page at a time, painted.
#include "ColumnStatements.h"
#include "FamilyFileGenerator.h"
#include "FilterHeader.h"
#include "GridView.h"
#include "LoadedWindow.h"
#include "TStringGrid.h"
#include "ValueList.h"
#include "ValueListPopup.h"
#include "ValueListView.h"
#include "ValuePicker.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

namespace {

constexpr int kColumns = 45;
constexpr int kFamilyRecords = 65535;
constexpr int kFamilies = 9;
constexpr int kJoinedRecordsPerFamily = 43690;  // 65,536 records of which a third are blank

int ColumnOf(const TStringGrid &grid, const QString &title) {
  for (int col = 0; col < grid.ColCount(); ++col)
    if (grid.Cells(col, 0) == title) return col;
  return -1;
}

// The grid as the loader leaves it, as far as the lists care: short titles for the columns
// listed here, device names without their status marker; "Packages" made all different, as
// text, and "RAM (B)" as numbers.
void PrepareGrid(TStringGrid &grid) {
  grid.SetCells(ColumnOf(grid, "RAM"), 0, "RAM (B)");
  grid.SetCells(ColumnOf(grid, "Pin Count"), 0, "Pins");
  const int packages = ColumnOf(grid, "Packages"), ram = ColumnOf(grid, "RAM (B)");
  for (int r = 1; r < grid.RowCount(); ++r) {
    const QString name = grid.Cells(0, r);
    grid.SetCells(0, r, name.mid(name.indexOf('>') + 1));
    grid.SetCells(packages, r, QStringLiteral("QFN-%1 7x7mm").arg(r, 6, 10, QChar('0')));
    grid.SetCells(ram, r, QString::number(r * 0.25));
  }
}

TStringGrid MakeGrid(const QList<QStringList> &rows, bool prepared = true) {
  TStringGrid grid(kColumns, int(rows.size()), [](const QString &, const QString &t) { return int(t.size()) * 7; });
  for (int r = 0; r < rows.size(); ++r) grid.SetRows(r, rows[r]);
  if (prepared) PrepareGrid(grid);
  return grid;
}

TStringGrid &Family() {
  static TStringGrid grid = MakeGrid(FamilyFileGenerator::MakeFamilyRows(kFamilyRecords, kColumns, 0.0, 2012));
  return grid;
}

// Nine generated families one after another, as the view of all families holds them.
QList<QStringList> AllFamiliesRows() {
  QList<QStringList> rows;
  for (int family = 0; family < kFamilies; ++family) {
    QList<QStringList> part = FamilyFileGenerator::MakeFamilyRows(kJoinedRecordsPerFamily, kColumns, 0.0, 100 + family);
    if (family > 0) part.removeFirst();
    rows += part;
  }
  return rows;
}
TStringGrid &AllFamilies() {
  static TStringGrid grid = MakeGrid(AllFamiliesRows());
  return grid;
}
// The same with the generated cells as they are.
TStringGrid &AllFamiliesAsGenerated() {
  static TStringGrid grid = MakeGrid(AllFamiliesRows(), false);
  return grid;
}

// The list's logic: rows under the other filters, entries with counts, the checks of the input.
void OpenList(benchmark::State &state, TStringGrid &(*gridOf)(), const QString &title, const QString &otherTitle,
              const QString &otherInput) {
  TStringGrid &grid = gridOf();
  TGridFilter filter;
  if (!otherTitle.isEmpty()) filter.SetColumnFilter(grid, ColumnOf(grid, otherTitle), otherInput);
  const int col = ColumnOf(grid, title);
  size_t entries = 0;
  for (auto _ : state) {
    TValuePicker picker(TValueList(grid, filter, col));
    entries = picker.List().Entries().size();
    benchmark::DoNotOptimize(picker.Shown().data());
  }
  state.counters["entries"] = double(entries);
  state.counters["rows"] = double(grid.RowCount() - 1);
}

BENCHMARK_CAPTURE(OpenList, DistinctTexts, &Family, QString("Packages"), QString(), QString())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenList, DistinctNumbers, &Family, QString("RAM (B)"), QString(), QString())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenList, DeviceNames, &Family, QString("Device"), QString(), QString())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenList, PinsUnderANameFilter, &Family, QString("Pins"), QString("Device"), QString("K2"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenList, AllFamiliesDistinctTexts, &AllFamilies, QString("Packages"), QString(), QString())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenList, AllFamiliesDeviceNames, &AllFamilies, QString("Device"), QString(), QString())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenList, AllFamiliesPins, &AllFamilies, QString("Pins"), QString(), QString())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenList, AllFamiliesPackageLists, &AllFamiliesAsGenerated, QString("Packages"), QString(), QString())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenList, AllFamiliesCountedItems, &AllFamiliesAsGenerated, QString("Digital Communication"),
                  QString(), QString())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenList, AllFamiliesSupplyRanges, &AllFamiliesAsGenerated, QString("Operation Voltage Range"),
                  QString(), QString())
    ->Unit(benchmark::kMillisecond);

// Only what the column's texts state, each distinct text read once: the share of the list's time
// that knowing items, counted items and quantities adds.
void ReadColumn(benchmark::State &state, TStringGrid &(*gridOf)(), const QString &title) {
  TStringGrid &grid = gridOf();
  const int col = ColumnOf(grid, title);
  for (auto _ : state) {
    const TColumnStatements statements(grid, col);
    benchmark::DoNotOptimize(statements.Kind());
  }
}
BENCHMARK_CAPTURE(ReadColumn, AllFamiliesDistinctTexts, &AllFamilies, QString("Packages"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadColumn, AllFamiliesDeviceNames, &AllFamilies, QString("Device"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadColumn, AllFamiliesPackageLists, &AllFamiliesAsGenerated, QString("Packages"))
    ->Unit(benchmark::kMillisecond);

// ---- Through the real window

// The family with a column of all different values, as texts and as numbers.
TLoadedWindow &Loaded() {
  static TLoadedWindow loaded(kFamilyRecords, kColumns, 11);
  static const bool prepared = [] {
    TStringGrid &grid = loaded.Window->Form().StringGrid1;
    const int packages = loaded.Column("Packages"), ram = loaded.Column("RAM (B)");
    for (int r = 1; r < grid.RowCount(); ++r) {
      grid.SetCells(packages, r, QStringLiteral("QFN-%1 7x7mm").arg(r, 6, 10, QChar('0')));
      grid.SetCells(ram, r, QString::number(r * 0.25));
    }
    return true;
  }();
  Q_UNUSED(prepared);
  return loaded;
}

QLineEdit *InputOf(const QString &title) {
  return Loaded().Window->Grid()->FilterHeader()->Input(Loaded().Column(title));
}
// Alt+Down in the column's input to the list painted, then Escape.
void OpenInWindow(benchmark::State &state, const QString &title) {
  QLineEdit *input = InputOf(title);
  int entries = 0;
  for (auto _ : state) {
    QTest::keyClick(input, Qt::Key_Down, Qt::AltModifier);
    auto *popup = qobject_cast<TValueListPopup *>(QApplication::activePopupWidget());
    if (!popup) {
      state.SkipWithError("no list opened");
      return;
    }
    popup->repaint();
    entries = popup->List()->model()->rowCount();
    state.PauseTiming();
    QTest::keyClick(popup->List(), Qt::Key_Escape);
    QApplication::processEvents();  // the closed list goes
    state.ResumeTiming();
  }
  state.counters["entries"] = entries;
}

BENCHMARK_CAPTURE(OpenInWindow, DistinctTexts, QString("Packages"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenInWindow, DistinctNumbers, QString("RAM (B)"))->Unit(benchmark::kMillisecond);

// Page Down through a list of 65,535 entries, each page painted.
void BM_ScrollAPage(benchmark::State &state) {
  QLineEdit *input = InputOf("Packages");
  QTest::keyClick(input, Qt::Key_Down, Qt::AltModifier);
  auto *popup = qobject_cast<TValueListPopup *>(QApplication::activePopupWidget());
  if (!popup) {
    state.SkipWithError("no list opened");
    return;
  }
  QScrollBar *bar = popup->List()->verticalScrollBar();
  for (auto _ : state) {
    QTest::keyClick(popup->List(), Qt::Key_PageDown);
    if (bar->value() == bar->maximum()) QTest::keyClick(popup->List(), Qt::Key_Home);
    popup->List()->viewport()->repaint();
  }
  QTest::keyClick(popup->List(), Qt::Key_Escape);
  QApplication::processEvents();
}
BENCHMARK(BM_ScrollAPage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) { return RunWindowBenchmarks(argc, argv); }
