#include "ValueHistogramView.h"

#include "PlotBrush.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kHeight = 64, kMargin = 4;

QString Number(double value) { return QLocale::c().toString(value, 'g', 6); }

}  // namespace

TValueHistogramView *TValueHistogramView::For(const TValueList &list, std::function<void(const QString &)> write,
                                              QWidget *parent) {
  const TListValues values = ValuesOfList(list);
  TValueHistogram histogram = MakeHistogram(values.Values, values.Unit);
  if (histogram.Bins.empty()) return nullptr;
  // Numbers and quantities in a unit take a range; bare quantities ("64K") have none to write.
  const bool writes = list.Numeric() || values.Unit != TUnitKind::None;
  return new TValueHistogramView(std::move(histogram), writes, std::move(write), parent);
}

TValueHistogramView::TValueHistogramView(TValueHistogram histogram, bool writes,
                                         std::function<void(const QString &)> write, QWidget *parent)
    : QWidget(parent), FHistogram(std::move(histogram)), FWrites(writes), FWrite(std::move(write)) {
  setObjectName(QStringLiteral("ValueHistogram"));
  setFixedHeight(kHeight * logicalDpiY() / 96);
  setCursor(FWrites ? Qt::CrossCursor : Qt::ArrowCursor);
  const THistogramBin &first = FHistogram.Bins.front(), &last = FHistogram.Bins.back();
  qsizetype count = 0, kept = 0;
  for (const THistogramBin &bin : FHistogram.Bins) count += bin.Count, kept += bin.Kept;
  setAccessibleName(QStringLiteral("Histogram"));
  setAccessibleDescription(
      QStringLiteral("%1 bins from %2 to %3%4; %5 of %6 rows kept")
          .arg(FHistogram.Bins.size())
          .arg(Number(first.Low), Number(last.High), FHistogram.Log ? QStringLiteral(", log scale") : QString())
          .arg(kept)
          .arg(count));
  setToolTip(FWrites ? QStringLiteral("Drag across the bars to keep that range") : QString());
}

double TValueHistogramView::Fraction(double value) const {
  const double low = FHistogram.Bins.front().Low, high = FHistogram.Bins.back().High;
  if (FHistogram.Log) return (std::log10(value) - std::log10(low)) / (std::log10(high) - std::log10(low));
  return (value - low) / (high - low);
}

double TValueHistogramView::XOf(double value) const { return kMargin + Fraction(value) * (width() - 2 * kMargin); }

double TValueHistogramView::ValueAt(double x) const {
  const double low = FHistogram.Bins.front().Low, high = FHistogram.Bins.back().High;
  const double fraction = std::clamp((x - kMargin) / (width() - 2 * kMargin), 0.0, 1.0);
  if (FHistogram.Log) return std::pow(10.0, std::log10(low) + fraction * (std::log10(high) - std::log10(low)));
  return low + fraction * (high - low);
}

void TValueHistogramView::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  const QRectF area = QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
  qsizetype most = 1;
  for (const THistogramBin &bin : FHistogram.Bins) most = std::max(most, bin.Count);
  const QColor all = palette().color(QPalette::Mid), kept = palette().color(QPalette::Highlight);
  for (const THistogramBin &bin : FHistogram.Bins) {
    const double left = XOf(bin.Low), right = XOf(bin.High) - 1;
    const auto top = [&](qsizetype count) { return area.bottom() - area.height() * double(count) / double(most); };
    painter.fillRect(QRectF(QPointF(left, top(bin.Count)), QPointF(right, area.bottom())), all);
    painter.fillRect(QRectF(QPointF(left, top(bin.Kept)), QPointF(right, area.bottom())), kept);
  }
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawLine(area.bottomLeft(), area.bottomRight());
  if (FFrom && FTo) {
    QColor band = kept;
    band.setAlpha(60);
    painter.fillRect(
        QRectF(QPointF(std::min(*FFrom, *FTo), area.top()), QPointF(std::max(*FFrom, *FTo), area.bottom())), band);
  }
}

void TValueHistogramView::mousePressEvent(QMouseEvent *event) {
  if (!FWrites || event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  FFrom = FTo = event->position().x();
}

void TValueHistogramView::mouseMoveEvent(QMouseEvent *event) {
  if (!FFrom) return QWidget::mouseMoveEvent(event);
  FTo = event->position().x();
  update();
}

void TValueHistogramView::mouseReleaseEvent(QMouseEvent *event) {
  if (!FFrom || event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  const double from = *FFrom, to = event->position().x();
  FFrom.reset();
  FTo.reset();
  update();
  if (std::abs(to - from) < 3) return;  // a click, no range
  FWrite(RangeInput(ValueAt(from), ValueAt(to), FHistogram.Log, FHistogram.Unit));
}
