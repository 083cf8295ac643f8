// A keystroke in a filter input as the user sees it, through the real main window (offscreen):
// the filter's result worked out, the view reset to the rows shown and painted. The family has
// 65,535 devices by 45 columns.
#include "FamilyFileGenerator.h"
#include "FilterHeader.h"
#include "GridView.h"
#include "MainWindow.h"
#include "Paths.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

struct TLoadedWindow {
  QTemporaryDir Dir;
  QString OldDir = QDir::currentPath();
  std::unique_ptr<TMainWindow> Window;

  TLoadedWindow() {
    WriteFamilyFile(Dir.filePath(QStringLiteral("PIC18 MCU.csv")), 65536, 45, 0.0, 11);
    QFile settings(Dir.filePath(QStringLiteral("Partscope.ini")));
    settings.open(QIODevice::WriteOnly);
    settings.write("[Partscope]\r\nMikroProgPath=" + Dir.path().toUtf8() + "/\r\nSelection=3\r\n");
    settings.close();
    QDir::setCurrent(Dir.path());
    SetProgramFilePath(Dir.filePath(QStringLiteral("Partscope")));  // so the settings are Partscope.ini
    Window = std::make_unique<TMainWindow>();
    Window->show();
    QApplication::processEvents();
  }
  ~TLoadedWindow() {
    Window.reset();
    QDir::setCurrent(OldDir);
  }
  int Column(const QString &title) const {
    const TStringGrid &grid = Window->Form().StringGrid1;
    for (int col = 0; col < grid.ColCount(); ++col)
      if (grid.Cells(col, 0) == title) return col;
    return -1;
  }
};

TLoadedWindow &Loaded() {
  static TLoadedWindow loaded;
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

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
