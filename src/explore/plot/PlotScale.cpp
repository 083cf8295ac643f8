#include "PlotScale.h"

#include <QString>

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

namespace {

// The round values of a log axis: 1, 2 and 5 times a power of ten, the n-th from 1 (n may be
// negative): ... 0.5, 1, 2, 5, 10, 20 ...
double RoundValue(int n) {
  const int decade = int(std::floor(n / 3.0));
  static constexpr double kFactors[] = {1, 2, 5};
  return QString::number(kFactors[n - 3 * decade] * std::pow(10.0, decade), 'g', 12).toDouble();
}

// The index of the largest round value below `value`.
int RoundBelow(double value) {
  int n = 3 * int(std::floor(std::log10(value)));
  while (RoundValue(n + 1) < value) ++n;
  while (RoundValue(n) >= value) --n;
  return n;
}

}  // namespace

TAxisSpan PaddedSpan(double low, double high, bool log) {
  if (log) {
    if (low <= 0) return {1, 10, true};
    // Beyond the values, so that no marker sits on the axis's end.
    int top = RoundBelow(high);
    while (RoundValue(top) <= high) ++top;
    return {RoundValue(RoundBelow(low)), RoundValue(top), true};
  }
  if (high <= low) return {low - 1, low + 1, false};
  // Counts and sizes start at 0: the margin does not take the axis below it.
  const double margin = (high - low) / 20;
  return {low >= 0 ? std::max(0.0, low - margin) : low - margin, high + margin, false};
}
