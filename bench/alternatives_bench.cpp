// The alternatives to a device over all families at the largest size: nine generated families of
// 65,536 records by 45 fields (a third of the records without a device name, so 393,000 devices
// or so). Timed: reading the families for the alternatives once (the files as all families
// reads them, then what each device states), asking again when no file changed, the list for a
// device once they are read (the logic alone, and the whole ask from the window's state with all
// families shown), and beside them, in the same run, the plain all-families filter.
//
//   --families_dir=DIR   use the nine "<family>.csv" files in DIR instead of generating them
#include "AlternativesFinder.h"
#include "FamilyDevices.h"
#include "NineFamilies.h"
#include "GridFilter.h"
#include "WindowState.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>


namespace {

int NoWidth(const QString &, const QString &) { return 0; }

int Column(const TStringGrid &grid, const QString &title) {
  for (int col = 0; col < grid.ColCount(); ++col)
    if (grid.Cells(col, 0) == title) return col;
  return -1;
}

// The families read once for all the benchmarks that ask for alternatives.
struct TRead {
  TTitleKeys Keys;
  TFamilyDevices Devices;
  TStatedTable *Table = &Devices.Read(FamiliesDir(), FamilyNames, false, Keys);
};

TRead &Read() {
  static TRead read;
  return read;
}

// Rows spread over the families, each a device with a pin count and a package.
std::vector<int> AskedRows(TStatedTable &table) {
  std::vector<int> rows;
  const int count = table.Grid().RowCount() - 1;
  for (int k = 0; k < 16; ++k) {
    const int row = 1 + int(int64_t(count) * k / 16);
    double pins = 0;
    if (table.Pins(row, pins) && !table.Packages(row).empty()) rows.push_back(row);
  }
  return rows;
}

void BM_ReadFamiliesForAlternatives(benchmark::State &state) {
  const QString &dir = FamiliesDir();
  int devices = 0;
  for (auto _ : state) {
    TTitleKeys keys;
    TFamilyDevices read;
    devices = read.Read(dir, FamilyNames, false, keys).Grid().RowCount() - 1;
  }
  state.counters["devices"] = devices;
}
BENCHMARK(BM_ReadFamiliesForAlternatives)->Unit(benchmark::kMillisecond)->UseRealTime();

// Asking again when no file changed: the files' sizes and times only.
void BM_ReadAgainUnchanged(benchmark::State &state) {
  TRead &read = Read();
  for (auto _ : state) benchmark::DoNotOptimize(&read.Devices.Read(FamiliesDir(), FamilyNames, false, read.Keys));
}
BENCHMARK(BM_ReadAgainUnchanged)->Unit(benchmark::kMicrosecond);

// The list for a device once the families are read: another device each time.
void BM_AlternativesOfADevice(benchmark::State &state) {
  TRead &read = Read();
  const std::vector<int> rows = AskedRows(*read.Table);
  const std::vector<TAlternativeSource> sources{{read.Table, 1, {}}};
  size_t next = 0, found = 0;
  for (auto _ : state) {
    const int row = rows[next++ % rows.size()];
    TStatement device;
    read.Table->Read(row, device);
    const TDeviceKey key{read.Table->Grid().Cells(1, row), read.Table->Grid().Cells(0, row)};
    found = FindAlternatives(device, key, sources, read.Keys).size();
  }
  state.counters["alternatives"] = double(found);
  state.counters["devices"] = read.Table->Grid().RowCount() - 1;
}
BENCHMARK(BM_AlternativesOfADevice)->Unit(benchmark::kMillisecond);

// The whole ask as the window makes it, with all families shown: the device read from the
// window's grid, the families' devices found unchanged, the list made.
void BM_AlternativesFromTheWindowState(benchmark::State &state) {
  TWindowState window(&NoWidth);
  window.Form().DataDirectory = FamiliesDir() + u'/';
  window.ShowAllFamilies();
  window.TakeChanges();
  TAlternativesFinder finder;
  TRead &read = Read();
  const std::vector<int> rows = AskedRows(*read.Table);
  finder.Find(window, rows[0]);  // the families read for the finder, once
  size_t next = 0, found = 0;
  for (auto _ : state) found = finder.Find(window, rows[next++ % rows.size()]).Alternatives.size();
  state.counters["alternatives"] = double(found);
}
BENCHMARK(BM_AlternativesFromTheWindowState)->Unit(benchmark::kMillisecond);

// The plain all-families filter in the same run, for scale.
void BM_PlainFilterPins(benchmark::State &state) {
  const TStringGrid &grid = Read().Devices.Grid();
  TGridFilter filter;
  filter.SetColumnFilter(grid, Column(grid, QStringLiteral("Pins")), QStringLiteral("<=28"));
  size_t shown = 0;
  for (auto _ : state) shown = filter.ShownRows(grid).size();
  state.counters["shown"] = double(shown);
}
BENCHMARK(BM_PlainFilterPins)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  TakeFamiliesDirOption(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
