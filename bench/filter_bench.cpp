// Working out which rows a filter shows, as after each keystroke in a filter input, on a
// full-size grid (titles + 65,535 data rows, 45 columns): a numeric comparison, a range, a
// text search in the device names, a regular expression, words in any column, and the forms that
// read what a cell states (a supply that holds 3.3 V, two or more UARTs, a package among several)
// beside a plain text search in the same columns.
#include "FamilyFileGenerator.h"
#include "GridFilter.h"
#include "TStringGrid.h"

#include <benchmark/benchmark.h>

#include <QStringList>

namespace {

constexpr int kColumns = 45;
constexpr int kRows = 65536;

// The grid as the loader leaves it, as far as filtering cares: short titles for the columns
// filtered here, device names without their status marker.
TStringGrid &Grid() {
  static TStringGrid grid = [] {
    const QList<QStringList> rows = FamilyFileGenerator::MakeFamilyRows(kRows - 1, kColumns, 0.0, 2012);
    TStringGrid made(kColumns, int(rows.size()), [](const QString &, const QString &t) { return int(t.size()) * 7; });
    for (int r = 0; r < rows.size(); ++r) made.SetRows(r, rows[r]);
    made.SetCells(int(rows[0].indexOf("RAM")), 0, "RAM (B)");
    made.SetCells(int(rows[0].indexOf("Pin Count")), 0, "Pins");
    for (int r = 1; r < made.RowCount(); ++r) {
      const QString name = made.Cells(0, r);
      made.SetCells(0, r, name.mid(name.indexOf('>') + 1));
    }
    return made;
  }();
  return grid;
}

int ColumnOf(const QString &title) {
  for (int col = 0; col < Grid().ColCount(); ++col)
    if (Grid().Cells(col, 0) == title) return col;
  return -1;
}

void ColumnFilter(benchmark::State &state, const QString &title, const QString &input) {
  TStringGrid &grid = Grid();
  TGridFilter filter;
  filter.SetColumnFilter(grid, ColumnOf(title), input);
  size_t shown = 0;
  for (auto _ : state) shown = filter.ShownRows(grid).size();
  state.counters["shown"] = double(shown);
}

void AnyColumnFilter(benchmark::State &state, const QString &input) {
  TStringGrid &grid = Grid();
  TGridFilter filter;
  filter.SetAnyColumnFilter(input);
  size_t shown = 0;
  for (auto _ : state) shown = filter.ShownRows(grid).size();
  state.counters["shown"] = double(shown);
}

BENCHMARK_CAPTURE(ColumnFilter, NumericAtLeast, QString("RAM (B)"), QString(">=1024"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ColumnFilter, NumericRange, QString("Pins"), QString("20~40"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ColumnFilter, DeviceNameText, QString("Device"), QString("f46k"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ColumnFilter, DeviceNamePattern, QString("Device"), QString("/^pic18f\\d+k2/"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ColumnFilter, SupplyText, QString("Operation Voltage Range"), QString("2.3"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ColumnFilter, SupplyHolds, QString("Operation Voltage Range"), QString("@3.3"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ColumnFilter, CommunicationText, QString("Digital Communication"), QString("uart"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ColumnFilter, CommunicationCounted, QString("Digital Communication"), QString("*ART>=2"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ColumnFilter, PackagesText, QString("Packages"), QString("44/qfn"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ColumnFilter, PackagesItem, QString("Packages"), QString("=44/QFN"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AnyColumnFilter, TwoWords, QString("USB K22"))->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
