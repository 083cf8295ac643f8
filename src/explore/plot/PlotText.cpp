#include "PlotText.h"

#include <QLocale>

namespace {

QString Number(double value) { return QLocale::c().toString(value, 'g', 6); }

}  // namespace

QString PlotValueText(const TPlotValue &value) {
  if (value.Low == value.High) return Number(value.Value);
  return QStringLiteral("%1 (%2 to %3)").arg(Number(value.Value), Number(value.Low), Number(value.High));
}

QString DeviceLine(const QString &name, const QString &family, const QString &xTitle, const TPlotValue &x,
                   const QString &yTitle, const TPlotValue &y) {
  const QString who = family.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, family);
  return QStringLiteral("%1: %2 %3, %4 %5").arg(who, xTitle, PlotValueText(x), yTitle, PlotValueText(y));
}

QString PlaceTooltip(const QStringList &lines, qsizetype count) {
  QString text = lines.mid(0, kTooltipDevices).join(u'\n');
  if (count > kTooltipDevices) text += QStringLiteral("\nand %1 more").arg(count - kTooltipDevices);
  return text;
}

QString PlotName(const QString &xTitle, const QString &yTitle) {
  return QStringLiteral("Plot: %1 against %2").arg(yTitle, xTitle);
}

QString PlotDescription(qsizetype devices, const QString &current) {
  const QString count = devices == 1 ? QStringLiteral("1 device") : QStringLiteral("%1 devices").arg(devices);
  return current.isEmpty() ? count : count + QStringLiteral("; ") + current;
}
