#pragma once
// The real main window (offscreen) showing a generated family, for the benchmarks that time what
// a user does in it; and the main() those benchmarks share, with the QApplication they need.
#include "FamilyFileGenerator.h"
#include "MainWindow.h"
#include "Paths.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

struct TLoadedWindow {
  QTemporaryDir Dir;
  QString OldDir = QDir::currentPath();
  std::unique_ptr<TMainWindow> Window;

  // The family "PIC18 MCU" of `records` devices by `fields` columns, chosen in the settings.
  TLoadedWindow(int records, int fields, unsigned seed) {
    WriteFamilyFile(Dir.filePath(QStringLiteral("PIC18 MCU.csv")), records, fields, 0.0, seed);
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

// Runs the benchmarks with an application object on the offscreen platform.
inline int RunWindowBenchmarks(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
