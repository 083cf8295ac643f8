// All families in one table at the largest size: nine generated families of 65,536 records by
// 45 fields (a third of the records without a device name, so 393,000 rows or so), read and
// joined, sorted by a title and filtered, with and without the near misses; the logic alone and
// through the real main window (offscreen): the toggle until the count shows the total, a title
// click, a filter keystroke.
//
//   --families_dir=DIR   use the nine "<family>.csv" files in DIR instead of generating them
#include "AllFamilies.h"
#include "AllFamiliesControls.h"
#include "ColumnSort.h"
#include "FamilyFileGenerator.h"
#include "FilterHeader.h"
#include "GridFilter.h"
#include "GridView.h"
#include "MainWindow.h"
#include "NearMissControls.h"
#include "NearMisses.h"
#include "NineFamilies.h"
#include "Paths.h"
#include "ValueSort.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <fstream>
#include <string>

namespace {

double MiB(const char *key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(key, 0) == 0) return std::stod(line.substr(std::strlen(key))) / 1024;
  return 0;
}

int MeasureText(const QString &fontName, const QString &text) {
  QFont font(fontName);
  font.setPointSize(8);
  return QFontMetrics(font).horizontalAdvance(text);
}

int Column(const TStringGrid &grid, const QString &title) {
  for (int col = 0; col < grid.ColCount(); ++col)
    if (grid.Cells(col, 0) == title) return col;
  return -1;
}

// ---- The logic alone

void BM_ReadAndJoinAllFamilies(benchmark::State &state) {
  const QString &dir = FamiliesDir();
  TStringGrid grid(7, 25, &MeasureText);
  for (auto _ : state) {
    TAllFamilies all(grid, dir, FamilyNames);
    benchmark::DoNotOptimize(grid.ColWidths(0));
  }
  state.counters["rows"] = grid.RowCount() - 1;
  state.counters["columns"] = grid.ColCount();
  state.counters["rss_MiB"] = MiB("VmRSS:");
}
BENCHMARK(BM_ReadAndJoinAllFamilies)->Unit(benchmark::kMillisecond)->UseRealTime();

TStringGrid &JoinedGrid() {
  static TStringGrid grid = [] {
    TStringGrid made(7, 25, &MeasureText);
    TAllFamilies all(made, FamiliesDir(), FamilyNames);
    return made;
  }();
  return grid;
}

// Each iteration sorts the rows as the families' files have them; putting them back is not timed.
void TimeSort(benchmark::State &state, const QString &title, const std::function<void(TStringGrid &, int)> &sort) {
  const TStringGrid &joined = JoinedGrid();
  const int column = Column(joined, title);
  TStringGrid grid = joined;
  for (auto _ : state) {
    state.PauseTiming();
    grid = joined;
    state.ResumeTiming();
    sort(grid, column);
    benchmark::DoNotOptimize(grid.CellId(column, 1));
  }
  state.counters["rows"] = joined.RowCount() - 1;
}

void Sort(benchmark::State &state, const QString &title) {
  TimeSort(state, title, [](TStringGrid &grid, int column) { SortRowsByColumn(grid, column); });
}
BENCHMARK_CAPTURE(Sort, NumericPins, QStringLiteral("Pins"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Sort, TextDeviceNames, QStringLiteral("Device"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Sort, TextFamily, QStringLiteral("Family"))->Unit(benchmark::kMillisecond);

// The title menu's sort by value, timed as the sort above; the device names are the worst case,
// every text of the column distinct and read.
void SortByValue(benchmark::State &state, const QString &title, TValueOrder order) {
  TimeSort(state, title, [order](TStringGrid &grid, int column) { SortRowsByValue(grid, column, order); });
}
// The order alone, without moving the rows.
void RowsByValue(benchmark::State &state, const QString &title, TValueOrder order) {
  const TStringGrid &joined = JoinedGrid();
  const int column = Column(joined, title);
  for (auto _ : state) benchmark::DoNotOptimize(RowsByValue(joined, column, order).data());
}
BENCHMARK_CAPTURE(RowsByValue, Pins, QStringLiteral("Pins"), TValueOrder::Ascending)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RowsByValue, DeviceNames, QStringLiteral("Device"), TValueOrder::Ascending)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SortByValue, SupplyAscending, QStringLiteral("Supply"), TValueOrder::Ascending)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SortByValue, IntOscDescending, QStringLiteral("Int OSC"), TValueOrder::Descending)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SortByValue, PinsAscending, QStringLiteral("Pins"), TValueOrder::Ascending)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SortByValue, DeviceNamesAscending, QStringLiteral("Device"), TValueOrder::Ascending)
    ->Unit(benchmark::kMillisecond);

// With `nearMisses`, the rows that fail the one filter are worked out in the same pass, with
// their texts.
void Filter(benchmark::State &state, const QString &title, const QString &input, bool nearMisses = false) {
  TStringGrid &grid = JoinedGrid();
  TGridFilter filter;
  if (title.isEmpty())
    filter.SetAnyColumnFilter(input);
  else
    filter.SetColumnFilter(grid, Column(grid, title), input);
  size_t shown = 0;
  TNearMisses misses;
  for (auto _ : state) shown = nearMisses ? misses.WorkOut(grid, filter).size() : filter.ShownRows(grid).size();
  state.counters["shown"] = double(shown);
  state.counters["near_misses"] = double(misses.Count());
}
BENCHMARK_CAPTURE(Filter, NumericPins, QStringLiteral("Pins"), QStringLiteral("<=28"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Filter, DeviceNames, QStringLiteral("Device"), QStringLiteral("k22"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Filter, Family, QStringLiteral("Family"), QStringLiteral("dspic"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Filter, AnyColumnWords, QString(), QStringLiteral("USB K22"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Filter, NumericPinsNearMisses, QStringLiteral("Pins"), QStringLiteral("<=28"), true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Filter, DeviceNamesNearMisses, QStringLiteral("Device"), QStringLiteral("k22"), true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Filter, AnyColumnWordsNearMisses, QString(), QStringLiteral("USB K22"), true)
    ->Unit(benchmark::kMillisecond);

// ---- Through the window

struct TWindow {
  QTemporaryDir Work;
  QString OldDir = QDir::currentPath();
  std::unique_ptr<TMainWindow> Window;

  TWindow() {
    QFile settings(Work.filePath(QStringLiteral("Partscope.ini")));
    settings.open(QIODevice::WriteOnly);
    settings.write("[Partscope]\r\nMikroProgPath=" + FamiliesDir().toUtf8() + "/\r\n");
    settings.close();
    QDir::setCurrent(Work.path());
    SetProgramFilePath(Work.filePath(QStringLiteral("Partscope")));
    Window = std::make_unique<TMainWindow>();
    Window->show();
    QApplication::processEvents();
  }
  ~TWindow() {
    Window.reset();
    QDir::setCurrent(OldDir);
  }
  QCheckBox *CheckBox() const { return Window->AllFamilies()->CheckBox(); }
  // Clicks the check box and waits until the count shows the total; the seconds it took.
  double Toggle() {
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(CheckBox(), Qt::LeftButton, {}, QPoint(6, CheckBox()->height() / 2));
    QApplication::processEvents();
    return double(clock.nsecsElapsed()) / 1e9;
  }
};

TWindow &Shown() {
  static TWindow window;
  if (!window.CheckBox()->isChecked()) window.Toggle();
  return window;
}

// The check box on and off: all families read, joined and shown, then the family view back
// (no family is marked, so an empty grid). The time of turning it on is the manual time.
void BM_ToggleInWindow(benchmark::State &state) {
  TWindow window;
  int total = 0;
  for (auto _ : state) {
    state.SetIterationTime(window.Toggle());
    total = window.Window->Grid()->model()->rowCount();
    if (!window.Window->ShownCount()->text().endsWith(QStringLiteral("of %1 devices").arg(total)))
      state.SkipWithError("the count does not show the total");
    window.Toggle();
  }
  state.counters["rows"] = total;
  state.counters["peak_rss_MiB"] = MiB("VmHWM:");
}
BENCHMARK(BM_ToggleInWindow)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_TitleClickInWindow(benchmark::State &state) {
  TWindow &window = Shown();
  QHeaderView *header = window.Window->Grid()->horizontalHeader();
  const int sections[] = {Column(window.Window->Form().StringGrid1, QStringLiteral("Pins")) - 1,
                          Column(window.Window->Form().StringGrid1, QStringLiteral("RAM (B)")) - 1};
  int next = 0;
  for (auto _ : state) {
    const int section = sections[next++ % 2];  // another column each time, so the rows move
    window.Window->Grid()->scrollTo(window.Window->Grid()->model()->index(0, section));
    QTest::mouseClick(
        header->viewport(), Qt::LeftButton, {},
        QPoint(header->sectionViewportPosition(section) + 4, window.Window->Grid()->FilterHeader()->TitleHeight() / 2));
    window.Window->Grid()->viewport()->repaint();
  }
}
BENCHMARK(BM_TitleClickInWindow)->Unit(benchmark::kMillisecond);

// Types the last character of an input and takes it away again: two keystrokes an iteration,
// the view painted after each; with `nearMisses`, while the near misses are shown.
void KeystrokeInWindow(benchmark::State &state, const QString &title, const QString &text, bool nearMisses = false) {
  TWindow &window = Shown();
  TGridView *grid = window.Window->Grid();
  QCheckBox *box = window.Window->NearMisses()->CheckBox();
  const auto showNearMisses = [&](bool shown) {
    if (box->isChecked() != shown) QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
  };
  showNearMisses(nearMisses);
  QLineEdit *input = title.isEmpty() ? window.Window->AnyColumnFilter()
                                     : grid->FilterHeader()->Input(Column(window.Window->Form().StringGrid1, title));
  input->setText(text.chopped(1));
  for (auto _ : state) {
    QTest::keyClick(input, text.back().toLatin1());
    grid->viewport()->repaint();
    QTest::keyClick(input, Qt::Key_Backspace);
    grid->viewport()->repaint();
  }
  // Cleared with a key, so that the window's filters are cleared too.
  input->selectAll();
  QTest::keyClick(input, Qt::Key_Backspace);
  showNearMisses(false);
  state.counters["keystrokes"] = benchmark::Counter(2.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(KeystrokeInWindow, NumericPins, QStringLiteral("Pins"), QStringLiteral("<=28"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(KeystrokeInWindow, AnyColumnWords, QString(), QStringLiteral("USB K22"))
    ->Unit(benchmark::kMillisecond);
// The same with the near misses shown: the rows that fail the one filter join the view.
BENCHMARK_CAPTURE(KeystrokeInWindow, NumericPinsNearMisses, QStringLiteral("Pins"), QStringLiteral("<=28"), true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(KeystrokeInWindow, AnyColumnWordsNearMisses, QString(), QStringLiteral("USB K22"), true)
    ->Unit(benchmark::kMillisecond);
// The forms that read what a cell states, beside a plain text in the same columns.
BENCHMARK_CAPTURE(KeystrokeInWindow, SupplyHolds33, QStringLiteral("Supply"), QStringLiteral("@3.3"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(KeystrokeInWindow, SupplyText, QStringLiteral("Supply"), QStringLiteral("3.3"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(KeystrokeInWindow, CountedArt, QStringLiteral("UART/SPI/I2C"), QStringLiteral("*ART>=2"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(KeystrokeInWindow, CountedArtText, QStringLiteral("UART/SPI/I2C"), QStringLiteral("uart"))
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  TakeFamiliesDirOption(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
