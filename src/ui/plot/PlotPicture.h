#pragma once
// "Save plot…": the plot as the screen shows it, at its size, written as PNG or SVG through the
// safe write.
#include "ErrorGuard.h"

#include <QByteArray>
#include <QString>

class QWidget;

enum class TPlotPictureFormat { Png, Svg };

QByteArray PlotPicture(QWidget *plot, TPlotPictureFormat format);

// Asks for the file, then writes it; the file written, or empty when none was.
QString SavePlotWithDialog(QWidget *plot, const QString &folder, const TGuard &run);
