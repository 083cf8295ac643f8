// Exporting a full-size view (titles + 65,535 data rows, 45 columns) as each format's bytes,
// the count of cells a family file would change, and the comparison of twenty devices.
#include "Comparison.h"
#include "CsvExport.h"
#include "FamilyFileExport.h"
#include "FamilyFileGenerator.h"
#include "TStringGrid.h"
#include "TableSource.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kColumns = 45;
// The title row is included, so the generator is asked for kRows - 1 = 65,535 records.
constexpr int kRows = 65536;

// The grid is built on the first call and then shared. Each benchmark calls this before its timing
// loop, so generating the rows is not timed.
TStringGrid &Grid() {
  static TStringGrid grid = [] {
    const QList<QStringList> rows = FamilyFileGenerator::MakeFamilyRows(kRows - 1, kColumns, 0.0, 2012);
    // Text is measured as 7 per character whatever the font, so "Device" counts as 42 and no real
    // font is needed.
    TStringGrid made(kColumns, int(rows.size()), [](const QString &, const QString &t) { return int(t.size()) * 7; });
    for (int r = 0; r < rows.size(); ++r) made.SetRows(r, rows[r]);
    return made;
  }();
  return grid;
}

TTableSource WholeView() {
  std::vector<int> rows;
  // Row 0 holds the titles, so the data rows start at 1.
  for (int r = 1; r < Grid().RowCount(); ++r) rows.push_back(r);
  return GridTable(Grid(), std::move(rows), AllGridColumns(Grid()));
}

void CsvUtf8(benchmark::State &state) {
  const TTableSource table = WholeView();
  qsizetype bytes = 0;
  for (auto _ : state) bytes = CsvUtf8Bytes(table).size();
  state.counters["MB"] = double(bytes) / 1e6;
}

void FamilyFile(benchmark::State &state) {
  const TTableSource table = WholeView();
  qsizetype bytes = 0;
  for (auto _ : state) bytes = FamilyFileBytes(table).size();
  state.counters["MB"] = double(bytes) / 1e6;
}

void FamilyFileChangedCells(benchmark::State &state) {
  const TTableSource table = WholeView();
  qsizetype changed = 0;
  for (auto _ : state) changed = CellsAFamilyFileChanges(table);
  state.counters["changed"] = double(changed);
}

// Twenty devices of 45 titles each, every fourth from a family with some titles of its own.
void CompareTwentyDevices(benchmark::State &state) {
  std::vector<TDevice> devices;
  // The devices come from rows 1, 98, 195 and so on up to 1 + 19 * 97 = 1844, and d % 4 deals them
  // out to four family names, five devices to each.
  for (int d = 0; d < 20; ++d)
    devices.push_back(DeviceOfGridRow(Grid(), 1 + d * 97, QStringLiteral("Family %1").arg(d % 4), nullptr));
  // Devices 0, 4, 8, 12 and 16 are the ones named "Family 0". Each of their titles gets the
  // suffix, so "Device" becomes "Device (own)" there and stays as it is in the other fifteen.
  for (int d = 0; d < 20; d += 4)
    for (TParameter &parameter : devices[size_t(d)].Parameters) parameter.Title += QStringLiteral(" (own)");
  size_t rows = 0;
  for (auto _ : state) rows = CompareDevices(devices).Rows.size();
  state.counters["rows"] = double(rows);
}

BENCHMARK(CsvUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(FamilyFile)->Unit(benchmark::kMillisecond);
BENCHMARK(FamilyFileChangedCells)->Unit(benchmark::kMillisecond);
BENCHMARK(CompareTwentyDevices)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
