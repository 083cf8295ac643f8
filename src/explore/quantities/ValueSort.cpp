#include "ValueSort.h"

#include "CellReading.h"

#include <algorithm>
#include <numeric>
#include <optional>

namespace {

using TId = TStringGrid::TId;

// The value a cell sorts by: the smallest or the largest of its quantities and range ends.
std::optional<double> SortValue(QStringView cell, TValueOrder order) {
  const TCellReading reading = ReadCell(cell);
  std::optional<double> value;
  const auto take = [&](const TQuantity &quantity) {
    if (!value || (order == TValueOrder::Ascending ? quantity.Value < *value : quantity.Value > *value))
      value = quantity.Value;
  };
  for (const TQuantity &quantity : reading.Quantities) take(quantity);
  for (const TRange &range : reading.Ranges) {
    take(range.Low);
    take(range.High);
  }
  return value;
}

}  // namespace

std::vector<int> RowsByValue(const TStringGrid &grid, int column, TValueOrder order) {
  const size_t count = size_t(std::max(grid.RowCount() - 1, 0));
  std::vector<int> rows(count);
  std::iota(rows.begin(), rows.end(), 1);
  if (column < 0 || column >= grid.ColCount()) return rows;

  // Each distinct text is read once: the rows' cells are ids into the grid's pool.
  constexpr int32_t kNew = -1;
  std::vector<int32_t> textOfId(grid.Pool().Count(), kNew);
  std::vector<TId> texts;
  std::vector<int32_t> textOfRow(count);
  for (size_t k = 0; k < count; ++k) {
    const TId id = grid.CellId(column, int(k) + 1);
    if (textOfId[id] == kNew) {
      textOfId[id] = int32_t(texts.size());
      texts.push_back(id);
    }
    textOfRow[k] = textOfId[id];
  }

  // The distinct texts ranked by their values; equal values share a rank, and the texts that
  // state none take the rank after the last.
  std::vector<std::optional<double>> values(texts.size());
  for (size_t t = 0; t < texts.size(); ++t) values[t] = SortValue(grid.TextOf(texts[t]), order);
  std::vector<int32_t> byValue;
  for (size_t t = 0; t < texts.size(); ++t)
    if (values[t]) byValue.push_back(int32_t(t));
  const auto before = [order](double a, double b) { return order == TValueOrder::Ascending ? a < b : a > b; };
  std::sort(byValue.begin(), byValue.end(),
            [&](int32_t a, int32_t b) { return before(*values[size_t(a)], *values[size_t(b)]); });
  std::vector<int32_t> rank(texts.size());
  int32_t ranks = 0;
  for (size_t i = 0; i < byValue.size(); ++i) {
    if (i == 0 || before(*values[size_t(byValue[i - 1])], *values[size_t(byValue[i])])) ++ranks;
    rank[size_t(byValue[i])] = ranks - 1;
  }
  for (size_t t = 0; t < texts.size(); ++t)
    if (!values[t]) rank[t] = ranks;

  // A counting sort by rank: stable, and linear in the rows.
  std::vector<size_t> start(size_t(ranks) + 2, 0);
  for (const int32_t text : textOfRow) ++start[size_t(rank[size_t(text)]) + 1];
  std::partial_sum(start.begin(), start.end(), start.begin());
  for (size_t k = 0; k < count; ++k) rows[start[size_t(rank[size_t(textOfRow[k])])]++] = int(k) + 1;
  return rows;
}

void SortRowsByValue(TStringGrid &grid, int column, TValueOrder order) {
  const std::vector<int> rows = RowsByValue(grid, column, order);
  bool moved = false;
  for (size_t k = 0; k < rows.size() && !moved; ++k) moved = rows[k] != int(k) + 1;
  if (moved) grid.PermuteRows(1, rows);
}
