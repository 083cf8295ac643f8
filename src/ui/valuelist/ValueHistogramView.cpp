/*
 * Draws a value list's histogram and turns a drag across it into a range for the column's input.
 * For builds the bins and creates the widget only when there are some. XOf and ValueAt convert
 * between values and pixels on a linear or logarithmic scale, and painting, labels and dragging
 * share them. A press sets FFrom and FTo, moves update FTo, and the release clears both and passes
 * the two values through RangeInput to the write callback.
 */
#include "ValueHistogramView.h"

#include "PlotBrush.h"
#include "PlotText.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kHeight = 64, kMargin = 4, kLabelGap = 8;

}  // namespace

TValueHistogramView *TValueHistogramView::For(const TValueList &list, std::function<void(const QString &)> write,
                                              QWidget *parent) {
  const TListValues values = ValuesOfList(list);
  TValueHistogram histogram = MakeHistogram(values.Values, values.Unit);
  // The constructor, Fraction, ValueAt and Labels take the first and last bin without a check, so
  // a histogram without bins must not get past here.
  if (histogram.Bins.empty()) return nullptr;
  // Numbers and quantities in a unit take a range; bare quantities ("64K") have none to write.
  const bool writes = list.Numeric() || values.Unit != TUnitKind::None;
  return new TValueHistogramView(std::move(histogram), writes, std::move(write), parent);
}

TValueHistogramView::TValueHistogramView(TValueHistogram histogram, bool writes,
                                         std::function<void(const QString &)> write, QWidget *parent)
    : QWidget(parent), FHistogram(std::move(histogram)), FWrites(writes), FWrite(std::move(write)) {
  setObjectName(QStringLiteral("ValueHistogram"));
  // 64 pixels at 96 dpi, scaled to the screen, plus one text line for the labels: at 144 dpi that
  // is 96 pixels and the line.
  setFixedHeight(kHeight * logicalDpiY() / 96 + fontMetrics().height());
  setCursor(FWrites ? Qt::CrossCursor : Qt::ArrowCursor);
  const THistogramBin &first = FHistogram.Bins.front(), &last = FHistogram.Bins.back();
  qsizetype count = 0, kept = 0;
  for (const THistogramBin &bin : FHistogram.Bins) count += bin.Count, kept += bin.Kept;
  setAccessibleName(QStringLiteral("Histogram"));
  setAccessibleDescription(QStringLiteral("%1 bins from %2 to %3%4; %5 of %6 rows kept")
                               .arg(FHistogram.Bins.size())
                               .arg(EngineeringText(first.Low, FHistogram.Unit),
                                    EngineeringText(last.High, FHistogram.Unit),
                                    FHistogram.Log ? QStringLiteral(", log scale") : QString())
                               .arg(kept)
                               .arg(count));
  setToolTip(FWrites ? QStringLiteral("Drag across the bars to keep that range") : QString());
}

// Gives 0 at the first bin's low end and 1 at the last bin's high end. From 1 to 1000 on a log
// scale, 10 lies at 1/3; on a linear one at 9/999, about 0.009. The two ends must differ, and a
// log scale needs positive values.
double TValueHistogramView::Fraction(double value) const {
  const double low = FHistogram.Bins.front().Low, high = FHistogram.Bins.back().High;
  if (FHistogram.Log) return (std::log10(value) - std::log10(low)) / (std::log10(high) - std::log10(low));
  return (value - low) / (high - low);
}

double TValueHistogramView::XOf(double value) const { return kMargin + Fraction(value) * (width() - 2 * kMargin); }

// The inverse of XOf within the plot. Positions beyond the margins are clamped, so a drag that
// leaves the widget ends at the first or last edge. With a width of 208, x = 104 gives the
// fraction 0.5, which between 1 and 10000 is 100 on a log scale.
double TValueHistogramView::ValueAt(double x) const {
  const double low = FHistogram.Bins.front().Low, high = FHistogram.Bins.back().High;
  const double fraction = std::clamp((x - kMargin) / (width() - 2 * kMargin), 0.0, 1.0);
  if (FHistogram.Log) return std::pow(10.0, std::log10(low) + fraction * (std::log10(high) - std::log10(low)));
  return low + fraction * (high - low);
}

std::vector<TValueHistogramView::TEdgeLabel> TValueHistogramView::Labels() const {
  std::vector<double> edges;
  for (const THistogramBin &bin : FHistogram.Bins) edges.push_back(bin.Low);
  edges.push_back(FHistogram.Bins.back().High);
  const QFontMetricsF metrics(font());
  const double top = height() - kMargin - metrics.height();
  const auto labelAt = [&](double edge) {
    const QString text = EngineeringText(edge, FHistogram.Unit);
    const double width = metrics.horizontalAdvance(text);
    // Centred under its edge, kept inside the widget.
    const double left = std::clamp(XOf(edge) - width / 2, 0.0, std::max(0.0, double(this->width()) - width));
    return TEdgeLabel{edge, text, QRectF(left, top, width, metrics.height())};
  };
  // Every step-th edge, the smallest step whose labels keep apart; the last one always.
  for (size_t step = 1; step <= edges.size(); ++step) {
    std::vector<TEdgeLabel> labels;
    for (size_t i = 0; i < edges.size(); i += step) labels.push_back(labelAt(edges[i]));
    // The stride missed the last edge, so it is added, and the label before it gives way if they
    // collide. With 6 edges and step 2 the indices are 0, 2, 4 and then 5; if 4 and 5 are too
    // close, 0, 2 and 5 remain. The first label is not dropped.
    if ((edges.size() - 1) % step != 0) {
      labels.push_back(labelAt(edges.back()));
      if (labels.size() > 2 && labels.back().At.left() < labels[labels.size() - 2].At.right() + kLabelGap)
        labels.erase(labels.end() - 2);
    }
    bool apart = true;
    for (size_t i = 1; i < labels.size(); ++i)
      apart = apart && labels[i].At.left() >= labels[i - 1].At.right() + kLabelGap;
    // Two labels are accepted even when they touch, since both ends have to be shown.
    if (apart || labels.size() <= 2) return labels;
  }
  return {labelAt(edges.front()), labelAt(edges.back())};
}

void TValueHistogramView::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  const QRectF area = QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin - fontMetrics().height());
  // Starting at 1 keeps the bar height from dividing by zero when the bins are all empty.
  qsizetype most = 1;
  for (const THistogramBin &bin : FHistogram.Bins) most = std::max(most, bin.Count);
  const QColor all = palette().color(QPalette::Mid), kept = palette().color(QPalette::Highlight);
  for (const THistogramBin &bin : FHistogram.Bins) {
    // One pixel less on the right leaves a gap between neighbouring bars.
    const double left = XOf(bin.Low), right = XOf(bin.High) - 1;
    const auto top = [&](qsizetype count) { return area.bottom() - area.height() * double(count) / double(most); };
    painter.fillRect(QRectF(QPointF(left, top(bin.Count)), QPointF(right, area.bottom())), all);
    // Painted over the full bar from the same base line, so the rest of the bar stays visible
    // above the kept part.
    painter.fillRect(QRectF(QPointF(left, top(bin.Kept)), QPointF(right, area.bottom())), kept);
  }
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawLine(area.bottomLeft(), area.bottomRight());
  for (const TEdgeLabel &label : Labels()) {
    const double x = XOf(label.Value);
    painter.drawLine(QPointF(x, area.bottom()), QPointF(x, area.bottom() + 3));
    painter.drawText(label.At, Qt::AlignCenter, label.Text);
  }
  if (FFrom && FTo) {
    QColor band = kept;
    band.setAlpha(60);
    // The drag may run to the left, so the ends are sorted to give the rectangle a positive width.
    painter.fillRect(
        QRectF(QPointF(std::min(*FFrom, *FTo), area.top()), QPointF(std::max(*FFrom, *FTo), area.bottom())), band);
  }
}

void TValueHistogramView::mousePressEvent(QMouseEvent *event) {
  if (!FWrites || event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  // FFrom being set is what marks a drag in progress for the move and release handlers.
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
  // The drag is cleared before the callback runs, because the callback may close the window that
  // holds this widget; nothing here touches the widget after FWrite.
  FFrom.reset();
  FTo.reset();
  update();
  if (std::abs(to - from) < 3) return;  // a click, no range
  // The values go in drag order: after a drag to the left the first is the larger.
  FWrite(RangeInput(ValueAt(from), ValueAt(to), FHistogram.Log, FHistogram.Unit));
}
