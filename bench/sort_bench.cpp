// Sorting the grid by a column: a full-size grid (titles + 65,535 data rows, 45 columns) by a
// numeric column with many duplicates, by the device names, and by a numeric column whose
// values come in clusters closer than the sort's tolerance (where the bubble procedure itself
// has to run); and, for comparison, the procedure done literally on 2,000 data rows.
#include "ColumnSort.h"
#include "DecimalConversion.h"
#include "FamilyFileGenerator.h"
#include "LiteralColumnSort.h"
#include "RangeCheck.h"
#include "TStringGrid.h"
#include "TextRules.h"

#include <benchmark/benchmark.h>

#include <QStringList>

#include <exception>
#include <map>
#include <random>

namespace {

constexpr int kColumns = 45;
constexpr int kFullRowCount = 65536;  // the most rows a sort handles: 16-bit row indices
constexpr int kSmallRowCount = 2001;

// ---- The grids

// Columns sorted here, found by their titles in the generated file.
struct TBenchColumns {
  int device = 0;   // "Device": part names
  int ram = 0;      // "RAM (B)": RAM sizes, a dozen distinct values, a few "4 KB"
  int cluster = 0;  // "Mhz": measured oscillator frequencies, 0.0003 apart around each crystal
};

TBenchColumns Columns() {
  const QStringList titles = FamilyFileGenerator::ColumnTitles(kColumns);
  TBenchColumns columns;
  columns.device = int(titles.indexOf("Device"));
  columns.ram = int(titles.indexOf("RAM"));
  columns.cluster = int(titles.indexOf("Supply Current"));
  return columns;
}

TStringGrid MakeGrid(int rowCount) {
  const TBenchColumns columns = Columns();
  const QList<QStringList> rows = FamilyFileGenerator::MakeFamilyRows(rowCount - 1, kColumns, 0.0, 2012);
  TStringGrid grid(kColumns, int(rows.size()), [](const QString &, const QString &t) { return int(t.size()) * 7; });
  for (int r = 0; r < rows.size(); ++r) grid.SetRows(r, rows[r]);
  // As the loader leaves them: short titles, device names without their status marker.
  grid.SetCells(columns.ram, 0, "RAM (B)");
  grid.SetCells(columns.cluster, 0, "Mhz");
  for (int r = 1; r < grid.RowCount(); ++r) {
    const QString name = grid.Cells(columns.device, r);
    grid.SetCells(columns.device, r, name.mid(name.indexOf('>') + 1));
  }
  std::mt19937 random(315);
  const char *crystals[] = {"3.6864", "7.3728", "14.7456", "29.4912"};
  for (int r = 1; r < grid.RowCount(); ++r) {
    long double base = 0;
    TextToExtended(QString::fromLatin1(crystals[random() % 4]), base);
    grid.SetCells(columns.cluster, r, QString::number(double(base + 0.0003L * (random() % 6)), 'f', 4));
  }
  return grid;
}

const TStringGrid &Grid(int rowCount) {
  static std::map<int, TStringGrid> grids;
  auto found = grids.find(rowCount);
  if (found == grids.end()) found = grids.emplace(rowCount, MakeGrid(rowCount)).first;
  return found->second;
}

// ---- Benchmarks: range(0) the row count, range(1) the column

template <void (*Sort)(TStringGrid &, uint8_t)>
void BM_Sort(benchmark::State &state) {
  const TStringGrid &original = Grid(int(state.range(0)));
  const auto column = uint8_t(state.range(1));
  TStringGrid grid = original;
  try {
    for (auto _ : state) {
      state.PauseTiming();
      grid = original;  // the file's order again
      state.ResumeTiming();
      Sort(grid, column);
      benchmark::DoNotOptimize(grid.Cells(column, 1));
    }
  } catch (const std::exception &error) {
    state.SkipWithError(error.what());
    return;
  }
  state.counters["rows"] = double(original.RowCount() - 1);
}

void SortArguments(benchmark::internal::Benchmark *bench, std::initializer_list<int> rowCounts) {
  const TBenchColumns columns = Columns();
  bench->ArgNames({"rows", "column"});
  for (int rowCount : rowCounts)
    for (int column : {columns.ram, columns.device, columns.cluster}) bench->Args({rowCount, column});
}

BENCHMARK_TEMPLATE(BM_Sort, SortByColumn)
    ->Apply([](benchmark::internal::Benchmark *b) {
      SortArguments(b, {kFullRowCount, kSmallRowCount});
    })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Sort, LiteralSortByColumn)
    ->Apply([](benchmark::internal::Benchmark *b) { SortArguments(b, {kSmallRowCount}); })
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
