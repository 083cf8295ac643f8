#pragma once
// The texts a plot tells of its devices: a device's line ("PIC18F2520 (PIC18): Pins 28,
// Int OSC 8 MHz"), a place's tooltip (the first ten devices there and "and 12 more"), the
// accessible name and description; and values as an engineer reads them, with the unit's prefix.
#include "PlotColumn.h"

#include <QString>
#include <QStringList>

// The power of a thousand (1024 for bytes and bits) `value` of `unit` is written with, its number
// then from 1 to under a thousand: 16e6 Hz is 16 MHz (2). None (0) for plain numbers, prices,
// percentages and temperatures, and for bytes and bits below one.
int EngineeringPower(double value, TUnitKind unit);
// "8 MHz", "31 kHz", "3.3 V", "$0.39"; a plain number without exponent for no unit ("2048").
QString EngineeringText(double value, TUnitKind unit);

// A value, a range with its ends: "16 MHz", "3.65 V (1.8 V to 5.5 V)", "28".
QString PlotValueText(const TPlotValue &value, TUnitKind unit);

// What a device's line tells of one axis: the column's title and its unit.
struct TLineAxis {
  QString Title;
  TUnitKind Unit = TUnitKind::None;
};

// "PIC18F2520: Pins 28, Int OSC 8 MHz"; the family after the name where it is given.
QString DeviceLine(const QString &name, const QString &family, const TLineAxis &xAxis, const TPlotValue &x,
                   const TLineAxis &yAxis, const TPlotValue &y);

// The lines of a place's devices, the first ten and "and N more".
QString PlaceTooltip(const QStringList &lines, qsizetype count);
inline constexpr qsizetype kTooltipDevices = 10;

// "Plot: Progr (Kb) against Pins".
QString PlotName(const QString &xTitle, const QString &yTitle);
// "307 devices; PIC18F2520: Pins 28, Progr (Kb) 32", or the count alone without a current one;
// with near misses shown "91 devices, 216 near misses; …".
QString PlotDescription(qsizetype devices, qsizetype nearMisses, const QString &current);
