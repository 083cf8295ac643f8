// The longest time the real main window (offscreen) does not answer: a 5 ms timer on the
// window's thread, and the largest gap between two of its ticks from just before an action until
// the action's result is shown. The actions: All families turned on over nine generated families
// of 65,536 records by 45 fields, read on the window's thread as before ("Synchronous") and
// through the check box, off it; and File → Open of a generated file of 300,000 lines.
// `longest_gap_ms` is the largest gap over all iterations; the time is the action's to its end.
//
//   --families_dir=DIR   use the nine "<family>.csv" files in DIR instead of generating them
#include "AllFamiliesControls.h"
#include "LoadedWindow.h"
#include "NineFamilies.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace {

// The ticks of a 5 ms timer on this thread, and the largest gap between two of them.
class TTickGaps {
public:
  TTickGaps() {
    FTimer.setInterval(5);
    FTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&FTimer, &QTimer::timeout, [this] {
      FLongest = std::max(FLongest, FSince.nsecsElapsed() / 1e6);
      FSince.restart();
    });
  }
  void Start() {
    FSince.start();
    FTimer.start();
  }
  // The longest gap, after a last tick has come.
  double Stop() {
    QTest::qWait(20);
    FTimer.stop();
    return FLongest;
  }

private:
  QTimer FTimer;
  QElapsedTimer FSince;
  double FLongest = 0;
};

// A window over the nine families, PIC18 shown.
struct TFamiliesWindow : TLoadedWindow {
  TFamiliesWindow() : TLoadedWindow(10, 5, 1) {
    Window.reset();
    QFile settings(Dir.filePath(QStringLiteral("Partscope.ini")));
    settings.open(QIODevice::WriteOnly);
    settings.write("[Partscope]\r\nMikroProgPath=" + FamiliesDir().toUtf8() + "/\r\nSelection=3\r\n");
    settings.close();
    Window = std::make_unique<TMainWindow>();
    Window->show();
    QApplication::processEvents();
  }
};

void AllFamiliesOn(benchmark::State &state, bool synchronous) {
  TFamiliesWindow families;
  TMainWindow &window = *families.Window;
  double longest = 0;
  int rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TTickGaps gaps;
    gaps.Start();
    QTest::qWait(20);
    state.ResumeTiming();
    if (synchronous)
      window.Run([&] { window.State().ShowAllFamilies(); });
    else
      window.AllFamilies()->CheckBox()->click();
    while (window.State().Reading()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    QApplication::processEvents();
    state.PauseTiming();
    longest = std::max(longest, gaps.Stop());
    if (window.Views().Kind() != TGridViewKind::AllFamilies) state.SkipWithError("all families not shown");
    rows = window.State().Grid().RowCount() - 1;
    window.Run([&] { window.State().ShowFamilies(); });
    state.ResumeTiming();
  }
  state.counters["longest_gap_ms"] = longest;
  state.counters["rows"] = rows;
}
BENCHMARK_CAPTURE(AllFamiliesOn, Synchronous, true)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_CAPTURE(AllFamiliesOn, OffTheWindowsThread, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

void OpenLargeFile(benchmark::State &state, bool synchronous) {
  TLoadedWindow loaded(10, 5, 1);
  TMainWindow &window = *loaded.Window;
  const QString file = loaded.Dir.filePath(QStringLiteral("large.csv"));
  WriteFamilyFile(file, 300000 - 1, 20, 0.0, 7);
  double longest = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TTickGaps gaps;
    gaps.Start();
    QTest::qWait(20);
    state.ResumeTiming();
    // What File > Open runs once the dialog is answered.
    window.Run([&] { synchronous ? window.State().OpenFile(file) : window.State().OpenFileInBackground(file); });
    while (window.State().Reading()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    QApplication::processEvents();
    state.PauseTiming();
    longest = std::max(longest, gaps.Stop());
    if (window.Views().Kind() != TGridViewKind::File) state.SkipWithError("the file not shown");
    window.Run([&] { window.State().ShowFamilies(); });
    state.ResumeTiming();
  }
  state.counters["longest_gap_ms"] = longest;
}
BENCHMARK_CAPTURE(OpenLargeFile, Synchronous, true)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_CAPTURE(OpenLargeFile, OffTheWindowsThread, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

}  // namespace

int main(int argc, char **argv) {
  TakeFamiliesDirOption(argc, argv);
  return RunWindowBenchmarks(argc, argv);
}
