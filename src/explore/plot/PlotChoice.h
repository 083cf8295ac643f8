#pragma once
// What the user chose of the plot, kept with the view: whether the pane is shown, the titles of
// its axes' columns and their log scales.
#include <QString>

struct TPlotChoice {
  bool Shown = false;
  QString X = QStringLiteral("Pins"), Y = QStringLiteral("Progr (Kb)");
  bool LogX = false, LogY = false;
  bool operator==(const TPlotChoice &) const = default;
};
