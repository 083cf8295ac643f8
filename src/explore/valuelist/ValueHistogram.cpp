/*
 * Turns a value list into histogram bars in two steps. ValuesOfList reduces the entries to numbers
 * with their row counts and one unit; MakeHistogram takes such values, picks a linear or log scale
 * from their span, and adds the counts into bins between round edges. Both edge makers go on until
 * an edge lies above the largest value, so that value too falls inside a bin.
 */
#include "ValueHistogram.h"

#include "PlotColumn.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int kMostBins = 16;
constexpr double kDecades = 3;

// The smallest of 1, 2, 5 times a power of ten that is at least `least`.
double RoundStep(double least) {
  // The 1e-12 slack keeps rounding noise from pushing the step up a size. For 5.875 the power is
  // 1, the factors 1, 2 and 5 fall short, and the step is 10.
  const double power = std::pow(10.0, std::floor(std::log10(least)));
  for (const double factor : {1.0, 2.0, 5.0, 10.0})
    if (factor * power >= least * (1 - 1e-12)) return factor * power;
  return 10 * power;
}

std::vector<double> LinearEdges(double low, double high) {
  // From 6 to 100 the step is 10 and the edges run from 0 to 110. Equal ends leave no span to
  // divide, so a tenth of the value serves: a lone 5 gets one bin, 5 to 5.5.
  const double step = high > low ? RoundStep((high - low) / kMostBins) : RoundStep(std::max(std::abs(low), 1.0) / 10);
  std::vector<double> edges;
  for (double edge = std::floor(low / step) * step;; edge += step) {
    edges.push_back(QString::number(edge, 'g', 12).toDouble());
    if (edges.size() >= 2 && edges.back() > high) break;
  }
  return edges;
}

std::vector<double> LogEdges(double low, double high) {
  std::vector<double> edges;
  for (double power = std::pow(10.0, std::floor(std::log10(low)));; power *= 10)
    for (const double factor : {1.0, 2.0, 5.0}) {
      const double edge = QString::number(factor * power, 'g', 12).toDouble();
      // An edge still at or below low replaces the one before it, so no empty bins lead: for a low
      // of 3, edge 1 gives way to 2.
      if (edge <= low && !edges.empty() && edges.back() <= low)
        edges.back() = edge;
      else
        edges.push_back(edge);
      if (edge > high) return edges;
    }
}

}  // namespace

TValueHistogram MakeHistogram(const std::vector<TCountedValue> &values, TUnitKind unit) {
  TValueHistogram histogram;
  histogram.Unit = unit;
  if (values.empty()) return histogram;
  const auto [least, most] = std::minmax_element(
      values.begin(), values.end(), [](const TCountedValue &a, const TCountedValue &b) { return a.Value < b.Value; });
  const double low = least->Value, high = most->Value;
  histogram.Log = low > 0 && std::log10(high / low) > kDecades;
  const std::vector<double> edges = histogram.Log ? LogEdges(low, high) : LinearEdges(low, high);
  for (size_t i = 0; i + 1 < edges.size(); ++i) histogram.Bins.push_back({edges[i], edges[i + 1]});
  for (const TCountedValue &value : values) {
    // A value equal to an edge goes to the bin that starts there.
    const auto after = std::upper_bound(edges.begin(), edges.end(), value.Value);
    const size_t bin =
        std::min(size_t(std::max<std::ptrdiff_t>(after - edges.begin() - 1, 0)), histogram.Bins.size() - 1);
    histogram.Bins[bin].Count += value.Count;
    if (value.Kept) histogram.Bins[bin].Kept += value.Count;
  }
  return histogram;
}

TListValues ValuesOfList(const TValueList &list) {
  TListValues values;
  if (list.Kind() != TValueListKind::Cells) return values;
  if (list.Numeric()) {
    for (const TValueEntry &entry : list.Entries())
      if (entry.Number) values.Values.push_back({entry.Value.toDouble(), entry.Count, entry.Kept});
    return values;
  }
  if (list.RangeText().isEmpty()) return values;  // no quantities
  // The unit most entries' quantities state.
  std::array<qsizetype, size_t(TUnitKind::Euro) + 1> byUnit{};
  for (const TValueEntry &entry : list.Entries()) {
    const TCellReading reading = ReadCell(entry.Value);
    for (const TQuantity &quantity : reading.Quantities) byUnit[size_t(quantity.Unit)] += entry.Count;
    // A range votes by the unit of its high end, weighted by rows like a single quantity.
    for (const TRange &range : reading.Ranges) byUnit[size_t(range.High.Unit)] += entry.Count;
  }
  TUnitKind unit = TUnitKind::None;
  qsizetype most = 0;
  for (size_t kind = 1; kind < byUnit.size(); ++kind)
    if (byUnit[kind] > most) most = byUnit[kind], unit = TUnitKind(kind);
  values.Unit = unit;
  for (const TValueEntry &entry : list.Entries())
    if (const std::optional<TPlotValue> value = QuantityPlotValue(entry.Value, unit))
      values.Values.push_back({value->Value, entry.Count, entry.Kept});
  return values;
}
