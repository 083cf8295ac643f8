#include "PlotBrush.h"

#include "ColumnStatements.h"
#include "PlotText.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// A multiple of `step` written without the float's noise: 0.1 * 3 is "0.3".
double Multiple(double count, double step) { return QString::number(count * step, 'g', 12).toDouble(); }

double RoundDown(double value, double step) { return Multiple(std::floor(value / step + 1e-9), step); }
double RoundUp(double value, double step) { return Multiple(std::ceil(value / step - 1e-9), step); }

// A tenth of the power of ten of two significant digits of `value`'s size.
double TwoDigitStep(double value) { return std::pow(10.0, std::floor(std::log10(std::abs(value))) - 1); }

}  // namespace

TRoundRange RoundRange(double a, double b, bool log) {
  const double low = std::min(a, b), high = std::max(a, b);
  if (log && low > 0) return {RoundDown(low, TwoDigitStep(low)), RoundUp(high, TwoDigitStep(high))};
  const double span = high - low;
  if (span <= 0) {
    if (low == 0) return {0, 0};
    return {RoundDown(low, TwoDigitStep(low)), RoundUp(high, TwoDigitStep(high))};
  }
  const double step = TwoDigitStep(span);
  return {RoundDown(low, step), RoundUp(high, step)};
}

QString RangeInput(double a, double b, bool log, TUnitKind unit) {
  const TRoundRange range = RoundRange(a, b, log);
  // Plain digits, as the filter reads them: 1000000, not 1e+06.
  const auto plain = [](double value) { return QLocale::c().toString(value, 'f', QLocale::FloatingPointShortest); };
  if (unit == TUnitKind::None) return plain(range.Low) + u'~' + plain(range.High);
  // Every digit the rounding kept: the ends must not move inwards.
  const auto text = [unit](double value) {
    TQuantity quantity;
    quantity.Unit = unit;
    quantity.Value = value;
    quantity.Power = EngineeringPower(value, unit);
    quantity.Number = QString::number(value / ScaledValue(1, quantity.Power, unit), 'g', 12).toDouble();
    return QuantityText(quantity).remove(u' ');
  };
  return text(range.Low) + u'~' + text(range.High);
}
