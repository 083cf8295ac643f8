/*
 * Turns a widget into PNG or SVG bytes in memory, and lets the user pick the file those bytes go
 * to. The picture is drawn after the dialog is accepted, inside the guard, and an empty name comes
 * back on cancel or when the guard reports failure.
 */
#include "PlotPicture.h"

#include "SafeFileWrite.h"

#include <QBuffer>
#include <QFileDialog>
#include <QPainter>
#include <QPixmap>
#include <QSvgGenerator>

namespace {

const QString kPngFilter = QStringLiteral("PNG picture (*.png)");
const QString kSvgFilter = QStringLiteral("SVG drawing (*.svg)");

}  // namespace

QByteArray PlotPicture(QWidget *plot, TPlotPictureFormat format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (format == TPlotPictureFormat::Png) {
    // A pixel copy at the screen's device ratio: 800 by 600 at ratio 2 gives 1600 by 1200 pixels.
    plot->grab().save(&buffer, "PNG");
    return bytes;
  }
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(plot->size());
  // The view box equals the size, so one drawing unit is one widget pixel.
  svg.setViewBox(QRect(QPoint(0, 0), plot->size()));
  svg.setTitle(plot->accessibleName());
  QPainter painter(&svg);
  plot->render(&painter);
  // The generator writes the document out when painting ends, so this must precede the return.
  painter.end();
  return bytes;
}

QString SavePlotWithDialog(QWidget *plot, const QString &folder, const TGuard &run) {
  QFileDialog dialog(plot, QStringLiteral("Save plot"), folder);
  dialog.setObjectName(QStringLiteral("SavePlotDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters({kPngFilter, kSvgFilter});
  dialog.selectNameFilter(kPngFilter);
  dialog.setDefaultSuffix(QStringLiteral("png"));
  // The suffix is added only to a name typed without one, so it has to follow the filter.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString &filter) {
    dialog.setDefaultSuffix(filter == kSvgFilter ? QStringLiteral("svg") : QStringLiteral("png"));
  });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  const QString fileName = dialog.selectedFiles().constFirst();
  // The name's ending says the format; a name with another ending gets the type chosen.
  const bool svg =
      fileName.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive) ||
      (!fileName.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive) && dialog.selectedNameFilter() == kSvgFilter);
  // "a.SVG" is SVG under either filter; "a.dat" under the PNG filter keeps its name and holds PNG.
  const TPlotPictureFormat format = svg ? TPlotPictureFormat::Svg : TPlotPictureFormat::Png;
  if (!run([&] { WriteFileSafely(fileName, PlotPicture(plot, format)); })) return QString();
  return fileName;
}
