/*
 * Builds the texts shown for a plot from values and titles. EngineeringPower picks the prefix,
 * EngineeringText rounds and writes one value with it, and PlotValueText adds a range's ends.
 * DeviceLine joins two such values into the line of a device, while the tooltip and description
 * work on texts and counts handed to them.
 */
#include "PlotText.h"

#include "ColumnStatements.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

bool TakesPrefixes(TUnitKind unit) {
  switch (unit) {
  case TUnitKind::Hertz:
  case TUnitKind::Volt:
  case TUnitKind::Ampere:
  case TUnitKind::Watt:
  case TUnitKind::Second:
  case TUnitKind::Byte:
  case TUnitKind::Bit:
    return true;
  default:
    return false;
  }
}

}  // namespace

int EngineeringPower(double value, TUnitKind unit) {
  // Zero and infinite values have no usable logarithm, so they leave before it is taken.
  if (!TakesPrefixes(unit) || value == 0 || !std::isfinite(value)) return 0;
  const bool binary = unit == TUnitKind::Byte || unit == TUnitKind::Bit;
  const double base = binary ? 1024 : 1000;
  // A hair over, so that 999.9999 MHz from a float's noise still reads in GHz when it is 1 GHz.
  const int power = int(std::floor(std::log(std::abs(value) * (1 + 1e-12)) / std::log(base)));
  // The limits match the prefixes a cell can be read with, p to G, and none below one for bytes
  // and bits. 0.0005 V gives -2, so 500 millionths; 5e12 Hz would give 4 and is held at 3, so 5000
  // GHz.
  return std::clamp(power, binary ? 0 : -4, 3);
}

QString EngineeringText(double value, TUnitKind unit) {
  if (unit == TUnitKind::None) return QLocale::c().toString(value, 'f', QLocale::FloatingPointShortest);
  TQuantity quantity;
  quantity.Unit = unit;
  quantity.Value = value;
  quantity.Power = EngineeringPower(value, unit);
  // Four significant digits, as a data sheet gives them: 8.016 MHz, not 8.0155 MHz.
  quantity.Number = QString::number(value / ScaledValue(1, quantity.Power, unit), 'g', 4).toDouble();
  return QuantityText(quantity);
}

QString PlotValueText(const TPlotValue &value, TUnitKind unit) {
  if (value.Low == value.High) return EngineeringText(value.Value, unit);
  return QStringLiteral("%1 (%2 to %3)")
      .arg(EngineeringText(value.Value, unit), EngineeringText(value.Low, unit), EngineeringText(value.High, unit));
}

QString DeviceLine(const QString &name, const QString &family, const TLineAxis &xAxis, const TPlotValue &x,
                   const TLineAxis &yAxis, const TPlotValue &y) {
  const QString who = family.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, family);
  // One call with all the texts fills the places in a single pass, so a "%1" inside a name or
  // title is not taken for a placeholder.
  return QStringLiteral("%1: %2 %3, %4 %5")
      .arg(who, xAxis.Title, PlotValueText(x, xAxis.Unit), yAxis.Title, PlotValueText(y, yAxis.Unit));
}

QString PlaceTooltip(const QStringList &lines, qsizetype count) {
  QString text = lines.mid(0, kTooltipDevices).join(u'\n');
  // `count` is the whole number at the place and `lines` may hold fewer: 12 devices end in "and 2
  // more".
  if (count > kTooltipDevices) text += QStringLiteral("\nand %1 more").arg(count - kTooltipDevices);
  return text;
}

QString PlotName(const QString &xTitle, const QString &yTitle) {
  return QStringLiteral("Plot: %1 against %2").arg(yTitle, xTitle);
}

// Both counts are written as given. TPlotPoints::DeviceCount() includes the near misses, so they
// must be subtracted before the call: 307 plotted with 216 near misses is 91 devices.
QString PlotDescription(qsizetype devices, qsizetype nearMisses, const QString &current) {
  QString count = devices == 1 ? QStringLiteral("1 device") : QStringLiteral("%1 devices").arg(devices);
  if (nearMisses > 0)
    count += nearMisses == 1 ? QStringLiteral(", 1 near miss") : QStringLiteral(", %1 near misses").arg(nearMisses);
  return current.isEmpty() ? count : count + QStringLiteral("; ") + current;
}
