// A whole family load as the user feels it: read, clean, fill the grid, fit the widths.
#include "FamilyFileGenerator.h"
#include "main.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QFontMetrics>
#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <string>

namespace {

int MeasureText(const QString &fontName, const QString &text) {
  QFont font(fontName);
  font.setPointSize(8);
  return QFontMetrics(font).horizontalAdvance(text);
}

// Loads `family` from `directory` once per iteration.
void LoadFamily(benchmark::State &state, const QString &directory, int family) {
  TForm1 form(&MeasureText);
  form.RadioGroup1.OnClick = nullptr;  // only the load is measured, not the settings write
  form.RadioGroup1.SetItemIndex(family);
  form.DataDirectory = directory;
  for (auto _ : state) {
    form.Button1Click();
    benchmark::DoNotOptimize(form.StringGrid1.ColWidths(0));
  }
  state.counters["rows"] = form.StringGrid1.RowCount();
}

void BM_LoadGeneratedFamily(benchmark::State &state) {
  QTemporaryDir dir;
  // 65,536 records by 45 fields, a third of them with a blank first field.
  WriteFamilyFile(dir.filePath(QStringLiteral("PIC16 MCU.csv")), 65536, 45, 1.0 / 3, 7);
  LoadFamily(state, dir.path(), 2);
}
BENCHMARK(BM_LoadGeneratedFamily)->Unit(benchmark::kMillisecond);

// The resident memory of this process now, in MiB.
double ResidentMiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  return 0;
}

// The large generated family, then the largest sample family, twenty times over: the memory
// after the last round against the memory after the first (a replaced table must give its
// memory back, or at least leave it for the next one).
void BM_LargeThenSmallTwentyTimes(benchmark::State &state) {
  QTemporaryDir dir;
  WriteFamilyFile(dir.filePath(QStringLiteral("PIC16 MCU.csv")), 65536, 45, 1.0 / 3, 7);
  TForm1 form(&MeasureText);
  form.RadioGroup1.OnClick = nullptr;
  double first = 0, last = 0, largest = 0;
  for (auto _ : state) {
    for (int round = 1; round <= 20; ++round) {
      form.DataDirectory = dir.path();
      form.RadioGroup1.SetItemIndex(2);
      form.Button1Click();
      largest = std::max(largest, ResidentMiB());
      form.DataDirectory = QStringLiteral(PARTSCOPE_SAMPLE_DATA);
      form.RadioGroup1.SetItemIndex(3);
      form.Button1Click();
      (round == 1 ? first : last) = ResidentMiB();
    }
  }
  state.counters["rss_after_round_1_MiB"] = first;
  state.counters["rss_after_round_20_MiB"] = last;
  state.counters["rss_with_large_MiB"] = largest;
}
BENCHMARK(BM_LargeThenSmallTwentyTimes)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LoadLargestSampleFamily(benchmark::State &state) {
  LoadFamily(state, QStringLiteral(PARTSCOPE_SAMPLE_DATA), 3);  // PIC18, the largest sample file
}
BENCHMARK(BM_LoadLargestSampleFamily)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
