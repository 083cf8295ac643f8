#pragma once
// The texts a plot tells of its devices: a device's line ("PIC18F2520 (PIC18): Pins 28,
// Progr (Kb) 32"), a place's tooltip (the first ten devices there and "and 12 more"), the
// accessible name and description.
#include "PlotColumn.h"

#include <QString>
#include <QStringList>

// A value as the cells write it, a range with its ends: "16 MHz", "3.6 (1.8 to 5.5)".
QString PlotValueText(const TPlotValue &value);

// "PIC18F2520: Pins 28, Progr (Kb) 32"; the family after the name where it is given.
QString DeviceLine(const QString &name, const QString &family, const QString &xTitle, const TPlotValue &x,
                   const QString &yTitle, const TPlotValue &y);

// The lines of a place's devices, the first ten and "and N more".
QString PlaceTooltip(const QStringList &lines, qsizetype count);
inline constexpr qsizetype kTooltipDevices = 10;

// "Plot: Progr (Kb) against Pins".
QString PlotName(const QString &xTitle, const QString &yTitle);
// "307 devices; PIC18F2520: Pins 28, Progr (Kb) 32", or the count alone without a current one.
QString PlotDescription(qsizetype devices, const QString &current);
