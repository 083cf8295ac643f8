// A keystroke in a filter input as the user sees it, through the real main window (offscreen):
// the filter's result worked out, the view reset to the rows shown and painted. The family has
// 65,535 devices by 45 columns.
#include "FilterHeader.h"
#include "GridView.h"
#include "LoadedWindow.h"

#include <QLineEdit>
#include <QTest>

namespace {

TLoadedWindow &Loaded() {
  static TLoadedWindow loaded(65536, 45, 11);
  return loaded;
}

// Types the last character of `text` into an input already holding the rest, and takes it
// away again; each iteration times both keystrokes with the view painted after each.
void TypeAndErase(benchmark::State &state, QLineEdit *input, const QString &text) {
  input->setText(text.chopped(1));
  const QChar last = text.back();
  size_t shown = 0;
  for (auto _ : state) {
    QTest::keyClick(input, last.toLatin1());
    Loaded().Window->Grid()->viewport()->repaint();
    shown = size_t(Loaded().Window->Grid()->model()->rowCount());
    QTest::keyClick(input, Qt::Key_Backspace);
    Loaded().Window->Grid()->viewport()->repaint();
  }
  state.counters["shown"] = double(shown);
  state.counters["keystrokes"] = benchmark::Counter(2.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_KeystrokeInDeviceNames(benchmark::State &state) {
  TypeAndErase(state, Loaded().Window->Grid()->FilterHeader()->Input(0), QStringLiteral("K22"));
}
void BM_KeystrokeInNumericColumn(benchmark::State &state) {
  TypeAndErase(state, Loaded().Window->Grid()->FilterHeader()->Input(Loaded().Column("Pins")), QStringLiteral(">=28"));
}
void BM_KeystrokeInAnyColumn(benchmark::State &state) {
  TypeAndErase(state, Loaded().Window->AnyColumnFilter(), QStringLiteral("USB K22"));
}

BENCHMARK(BM_KeystrokeInDeviceNames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeInNumericColumn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeInAnyColumn)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) { return RunWindowBenchmarks(argc, argv); }
