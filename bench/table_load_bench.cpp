// Loading a large family file into a TCommaSeparatedValues.
//
// By default a file of 65,536 records by 45 fields is generated once into a temporary folder.
// --family_file=PATH loads an existing file instead (the process then does nothing but load,
// which is what the peak-memory measurement in measure_load.sh relies on). --read_parts=N reads
// the file in at most N parts at once (1: in one go on one core; 0, the default: one per core).
#include "FamilyFileGenerator.h"
#include "QelCSV.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRecords = 65536;
constexpr int kFields = 45;

QString gFile;
int64_t gFileBytes = 0;

void SetCounters(benchmark::State &state, int32_t records) {
  state.SetBytesProcessed(int64_t(state.iterations()) * gFileBytes);
  state.counters["records"] = double(records);
  state.counters["records/s"] =
      benchmark::Counter(double(records) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// The way the main window uses its table: one object, loaded again and again, so every load
// also frees what the previous one read.
void BM_LoadFromFile(benchmark::State &state) {
  TCommaSeparatedValues table;
  try {
    for (auto _ : state) {
      table.LoadFromFile(gFile);
      benchmark::DoNotOptimize(table.RecordCount());
    }
  } catch (const std::exception &error) {
    state.SkipWithError(error.what());
    return;
  }
  SetCounters(state, table.RecordCount());
}

// A new table for every load; freeing it is timed as well.
void BM_LoadIntoNewTable(benchmark::State &state) {
  int32_t records = 0;
  try {
    for (auto _ : state) {
      auto table = std::make_unique<TCommaSeparatedValues>();
      table->LoadFromFile(gFile);
      records = table->RecordCount();
      benchmark::DoNotOptimize(records);
    }
  } catch (const std::exception &error) {
    state.SkipWithError(error.what());
    return;
  }
  SetCounters(state, records);
}

}  // namespace

int main(int argc, char **argv) {
  // Take our own option out before the benchmark library sees the arguments.
  std::vector<char *> args;
  const char *const option = "--family_file=", *const partsOption = "--read_parts=";
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], option, std::strlen(option)) == 0)
      gFile = QString::fromLocal8Bit(argv[i] + std::strlen(option));
    else if (std::strncmp(argv[i], partsOption, std::strlen(partsOption)) == 0)
      TCommaSeparatedValues::SplitReadParts = std::atoi(argv[i] + std::strlen(partsOption));
    else
      args.push_back(argv[i]);
  }
  int count = int(args.size());

  QTemporaryDir folder;
  if (gFile.isEmpty()) {
    if (!folder.isValid()) {
      std::fprintf(stderr, "table_load_bench: cannot make a temporary folder\n");
      return 1;
    }
    gFile = folder.filePath(QStringLiteral("PIC18 MCU.csv"));
    WriteFamilyFile(gFile, kRecords, kFields, 0.0, 1);
  }
  gFileBytes = QFileInfo(gFile).size();
  if (gFileBytes <= 0) {
    std::fprintf(stderr, "table_load_bench: no such file or empty: %s\n", qPrintable(gFile));
    return 1;
  }

  benchmark::RegisterBenchmark("LoadFromFile", BM_LoadFromFile)->Unit(benchmark::kMillisecond)->UseRealTime();
  benchmark::RegisterBenchmark("LoadIntoNewTable", BM_LoadIntoNewTable)->Unit(benchmark::kMillisecond)->UseRealTime();
  benchmark::AddCustomContext("family_file", gFile.toStdString());
  benchmark::AddCustomContext("family_file_bytes", std::to_string(gFileBytes));

  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
