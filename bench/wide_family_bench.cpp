// A family of very many columns chosen in the real main window (offscreen): the click on the
// family until the grid has taken over the table, its column widths and the filter row, and
// the view is painted. The family has one record; `state.range(0)` columns.
#include "GridView.h"
#include "LoadedWindow.h"

#include <QFile>
#include <QRadioButton>
#include <QTest>

namespace {

constexpr int kWide = 3, kNarrow = 2;  // PIC18 MCU, PIC16 MCU

void BM_ChooseWideFamily(benchmark::State &state) {
  const int columns = int(state.range(0));
  TLoadedWindow loaded(1, columns, 5);
  QFile narrow(loaded.Dir.filePath(QStringLiteral("PIC16 MCU.csv")));
  narrow.open(QIODevice::WriteOnly);
  narrow.write("Product,Pins\r\nA>PIC16F84A,18\r\n");
  narrow.close();
  const auto choose = [&](int family) {
    QRadioButton *button = loaded.Window->FamilyButton(family);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    loaded.Window->Grid()->viewport()->repaint();
  };
  for (auto _ : state) {
    state.PauseTiming();
    choose(kNarrow);
    state.ResumeTiming();
    choose(kWide);
  }
  state.counters["view_columns"] = double(loaded.Window->Grid()->model()->columnCount());
}

BENCHMARK(BM_ChooseWideFamily)
    ->Arg(2000)
    ->Arg(8000)
    ->Arg(32000)
    ->Arg(128000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char **argv) { return RunWindowBenchmarks(argc, argv); }
