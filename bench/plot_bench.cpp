// The plot pane in the real window (offscreen): a filter keystroke with the plot of all
// families (nine generated files of 65,536 records) drawn again, a hover's tooltip, a click to
// the grid and a step of the keyboard's cursor on it; and the plot of each sample family drawn
// after a keystroke.
#include "NineFamilies.h"
#include "FilterHeader.h"
#include "GridView.h"
#include "LoadedWindow.h"
#include "MainWindow.h"
#include "Paths.h"
#include "PlotPane.h"
#include "PlotPointsItem.h"
#include "PlotView.h"
#include "TitleUnion.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

struct TPlotWindow {
  QTemporaryDir Dir;
  std::unique_ptr<TMainWindow> Window;
  // Families from `folder` (generated into a folder of its own when empty), family `selection`.
  TPlotWindow(QString folder, int selection) {
    if (folder.isEmpty()) {
      folder = Dir.path();
      WriteNineFamilies(folder);
    }
    QFile settings(Dir.filePath(QStringLiteral("Partscope.ini")));
    settings.open(QIODevice::WriteOnly);
    settings.write("[Partscope]\r\nMikroProgPath=" + folder.toUtf8() +
                   "/\r\nSelection=" + QByteArray::number(selection) + "\r\n");
    settings.close();
    QDir::setCurrent(Dir.path());
    SetProgramFilePath(Dir.filePath(QStringLiteral("Partscope")));
    Window = std::make_unique<TMainWindow>();
    Window->resize(1400, 1000);
    Window->show();
    QApplication::processEvents();
    Window->Plot()->ShowAction()->trigger();
    QApplication::processEvents();
  }
  TPlotView *Plot() const { return Window->Plot()->View(); }
};

TPlotWindow &AllFamilies() {
  static TPlotWindow window(QString(), 3);
  static const bool shown = [] {
    window.Window->Run([] { window.Window->State().ShowAllFamilies(); });
    QApplication::processEvents();
    return true;
  }();
  (void)shown;
  return window;
}

// A keystroke in the device names' input that keeps every device, then the plot drawn; the key
// that takes it away again is not timed.
void TimeKeystroke(benchmark::State &state, TPlotWindow &window) {
  QLineEdit *input = window.Window->Grid()->FilterHeader()->Input(0);
  input->setFocus();
  for (auto _ : state) {
    QTest::keyClick(input, '*');
    window.Plot()->viewport()->repaint();
    state.PauseTiming();
    QTest::keyClick(input, Qt::Key_Backspace);
    state.ResumeTiming();
  }
  state.counters["shown"] = double(window.Window->State().ShownRows().size());
  state.counters["devices"] = double(window.Window->Plot()->Points().DeviceCount());
  state.counters["places"] = double(window.Window->Plot()->Points().Places().size());
}

void BM_AllFamiliesKeystrokeAndPlot(benchmark::State &state) { TimeKeystroke(state, AllFamilies()); }
BENCHMARK(BM_AllFamiliesKeystrokeAndPlot)->Unit(benchmark::kMillisecond)->UseRealTime();

// The middle of the place with the most devices (`rank` 0) or the next most (1), in the plot's
// viewport.
QPoint BusiestPlace(TPlotWindow &window, int rank = 0) {
  const auto &places = window.Window->Plot()->Points().Places();
  std::vector<int> order(places.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
  std::sort(order.begin(), order.end(),
            [&](int a, int b) { return places[size_t(a)].Count > places[size_t(b)].Count; });
  return window.Plot()->PlacePosition(order[size_t(rank)]);
}

void BM_AllFamiliesHoverTooltip(benchmark::State &state) {
  TPlotWindow &window = AllFamilies();
  // Between two places, so that each move shows another tooltip.
  const QPoint places[2] = {BusiestPlace(window, 0), BusiestPlace(window, 1)};
  int next = 0;
  for (auto _ : state) {
    const QPoint at = places[next];
    next = 1 - next;
    QMouseEvent move(QEvent::MouseMove, at, window.Plot()->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(window.Plot()->viewport(), &move);
  }
}
BENCHMARK(BM_AllFamiliesHoverTooltip)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AllFamiliesClickToGrid(benchmark::State &state) {
  TPlotWindow &window = AllFamilies();
  const QPoint at = BusiestPlace(window);
  for (auto _ : state) {
    QTest::mouseClick(window.Plot()->viewport(), Qt::LeftButton, {}, at);
    window.Window->Grid()->viewport()->repaint();
  }
}
BENCHMARK(BM_AllFamiliesClickToGrid)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AllFamiliesCursorStep(benchmark::State &state) {
  TPlotWindow &window = AllFamilies();
  window.Plot()->setFocus();
  bool right = true;
  for (auto _ : state) {
    QTest::keyClick(window.Plot(), right ? Qt::Key_Right : Qt::Key_Left);
    window.Plot()->viewport()->repaint();
    right = !right;
  }
}
BENCHMARK(BM_AllFamiliesCursorStep)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the pane reads once per table: which columns can be axes, and the two axes' values.
void BM_AllFamiliesColumnsRead(benchmark::State &state) {
  TPlotWindow &window = AllFamilies();
  const TWindowState &windowState = window.Window->State();
  const TStringGrid &grid = windowState.Grid();
  int plottable = 0;
  for (auto _ : state) {
    plottable = 0;
    for (const int col : windowState.ShownColumns()) plottable += IsPlottableColumn(grid, col) ? 1 : 0;
    const TPlotColumn x(grid, window.Window->Plot()->XChooser()->currentData().toInt());
    const TPlotColumn y(grid, window.Window->Plot()->YChooser()->currentData().toInt());
    benchmark::DoNotOptimize(x.ValueOf(1));
    benchmark::DoNotOptimize(y.ValueOf(1));
  }
  state.counters["columns"] = double(windowState.ShownColumns().size());
  state.counters["plottable"] = plottable;
}
BENCHMARK(BM_AllFamiliesColumnsRead)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SampleFamilyKeystrokeAndPlot(benchmark::State &state) {
  TPlotWindow window(QStringLiteral(PARTSCOPE_SAMPLE_DATA), int(state.range(0)));
  TimeKeystroke(state, window);
  state.SetLabel(FamilyNames[int(state.range(0))].toStdString());
}
BENCHMARK(BM_SampleFamilyKeystrokeAndPlot)->DenseRange(0, 8)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char **argv) { return RunWindowBenchmarks(argc, argv); }
