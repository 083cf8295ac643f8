#include "PlotScale.h"

#include <cmath>

namespace {

double Fraction(double value, const TAxisSpan &span) {
  if (span.Log) return (std::log10(value) - std::log10(span.Min)) / (std::log10(span.Max) - std::log10(span.Min));
  return (value - span.Min) / (span.Max - span.Min);
}

double ValueAt(double fraction, const TAxisSpan &span) {
  if (span.Log) return std::pow(10.0, std::log10(span.Min) + fraction * (std::log10(span.Max) - std::log10(span.Min)));
  return span.Min + fraction * (span.Max - span.Min);
}

}  // namespace

QPointF TPlotScale::ToScreen(double x, double y) const {
  return {FArea.left() + Fraction(x, FX) * FArea.width(), FArea.bottom() - Fraction(y, FY) * FArea.height()};
}

QPointF TPlotScale::ToValues(const QPointF &screen) const {
  return {ValueAt((screen.x() - FArea.left()) / FArea.width(), FX),
          ValueAt((FArea.bottom() - screen.y()) / FArea.height(), FY)};
}

TAxisSpan PaddedSpan(double low, double high, bool log) {
  if (log) {
    if (low <= 0) return {1, 10, true};
    return {std::pow(10.0, std::floor(std::log10(low))), std::pow(10.0, std::floor(std::log10(high)) + 1), true};
  }
  if (high <= low) return {low - 1, low + 1, false};
  // Counts and sizes start at 0: the margin does not take the axis below it.
  const double margin = (high - low) / 20;
  return {low >= 0 ? std::max(0.0, low - margin) : low - margin, high + margin, false};
}
