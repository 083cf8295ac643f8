#pragma once
// The small histogram above a number's value list: a bar per bin of the rows passing the other
// filters, the part the column's input keeps drawn dark. In a numeric column, or one of quantities
// in a unit, a drag across it writes that range, rounded ("16~64", "8MHz~16MHz"), into the
// column's input as Enter in the list would. The bins' ends are written under the bars.
#include "ValueHistogram.h"

#include <QWidget>

#include <QRectF>

#include <functional>
#include <optional>
#include <vector>

class TValueHistogramView : public QWidget {
  Q_OBJECT
public:
  // None for a list whose entries give no numbers.
  static TValueHistogramView *For(const TValueList &list, std::function<void(const QString &)> write, QWidget *parent);

  const TValueHistogram &Histogram() const { return FHistogram; }
  // Where a value lies across the widget, and back.
  double XOf(double value) const;
  double ValueAt(double x) const;
  // The values written under the bars: the ends of the bins, as many as fit apart, the first and
  // the last always.
  struct TEdgeLabel {
    double Value = 0;
    QString Text;
    QRectF At;
  };
  std::vector<TEdgeLabel> Labels() const;

protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

private:
  TValueHistogramView(TValueHistogram histogram, bool writes, std::function<void(const QString &)> write,
                      QWidget *parent);
  double Fraction(double value) const;

  TValueHistogram FHistogram;
  bool FWrites;
  std::function<void(const QString &)> FWrite;
  std::optional<double> FFrom, FTo;  // the drag, across the widget
};
