#include "ColumnSort.h"

#include "DecimalConversion.h"
#include "RangeCheck.h"
#include "TextRules.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

// The order to reproduce is that of a bubble sort which compares neighbours from the top,
// swaps a row that must come after the next, and repeats until a pass swaps nothing. Done
// literally, reading and converting both cells on every comparison and moving whole rows on
// every swap, that is quadratic in cell work. Here the key is worked out once per distinct
// text of the column (the grid holds each distinct text once, so its cells are ids), the keys
// are ranked, and the rows are ordered by their integer ranks; the grid's rows move once, at
// the end.
//
// For text keys, and for numeric keys whose distinct values lie more than the tolerance
// apart, "comes after" is "has the higher rank", a strict weak order; the bubble sort is then
// stable and its result is the one stable sorted order, which a counting sort by rank gives.
// Otherwise (values closer than the tolerance, which may not pass each other) the bubble
// procedure itself runs, on the ranks.
//
// A numeric cell beyond the range of a double is stored as the infinity of its sign, as an
// IEEE store rounds it: infinities equal each other, +inf comes after and -inf before every
// finite value. Both still fit a strict weak order, so they need no fallback of their own.

namespace {

using TId = TTextPool::TId;

std::u16string_view Units(const QString &text) {
  return {reinterpret_cast<const char16_t *>(text.constData()), size_t(text.size())};
}

double NumericKey(QStringView cell) {
  long double value = 0;  // stays 0 when the text is no number
  TextToExtended(TrimView(cell), value);
  return static_cast<double>(value);
}

// The largest double that a row with this key comes after: (key - tolerance) is worked out
// once in 80 bits, and since the other side of the comparison is always a double,
// "next < key - tolerance" is "next <= the largest double below key - tolerance". A row at
// -infinity comes after nothing: NaN, which no key is less than or equal to.
double LargestKeyPassed(double key) {
  constexpr double infinity = std::numeric_limits<double>::infinity();
  if (key == -infinity) return std::numeric_limits<double>::quiet_NaN();
  const long double lowered = static_cast<long double>(key) - NumericSortTolerance;
  double below = static_cast<double>(lowered);  // nearest, so at most one step too high
  if (static_cast<long double>(below) >= lowered) below = std::nextafter(below, -infinity);
  return below;
}

// The sort column's cells grouped by text: each row's distinct-text number, and the ids of
// the distinct texts in the order first met.
struct TDistinctCells {
  std::vector<int32_t> OfRow;  // row k + 1 holds distinct text OfRow[k]
  std::vector<TId> Texts;
};

TDistinctCells DistinctCells(const TStringGrid &grid, int column) {
  constexpr int32_t kNew = -1;
  const size_t count = size_t(grid.RowCount() - 1);
  std::vector<int32_t> number(grid.Pool().Count(), kNew);
  TDistinctCells cells{std::vector<int32_t>(count), {}};
  for (size_t k = 0; k < count; ++k) {
    const TId id = grid.CellId(column, int(k) + 1);
    if (number[id] == kNew) {
      number[id] = int32_t(cells.Texts.size());
      cells.Texts.push_back(id);
    }
    cells.OfRow[k] = number[id];
  }
  return cells;
}

// Ranks of the distinct keys: equal keys share a rank, a greater key has a greater rank.
// Returns the rank of each key; `order` receives the key indexes by ascending key.
template <class Key, class Less>
std::vector<int32_t> Ranks(const std::vector<Key> &keys, Less less, std::vector<int32_t> &order) {
  order.resize(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) order[i] = int32_t(i);
  std::sort(order.begin(), order.end(), [&](int32_t a, int32_t b) { return less(keys[size_t(a)], keys[size_t(b)]); });
  std::vector<int32_t> rank(keys.size());
  int32_t current = -1;
  for (size_t i = 0; i < order.size(); ++i) {
    if (i == 0 || less(keys[size_t(order[i - 1])], keys[size_t(order[i])])) ++current;
    rank[size_t(order[i])] = current;
  }
  return rank;
}

struct TRankedRow {
  int32_t Rank;
  int32_t Row;
};

// The bubble procedure over the neighbour pairs (i, i+1), i < pairs; a row comes after the
// next one when the next one's rank is at most limit[its own rank]. A pass carries a row down
// for as long as it comes after the next one; holding that row aside instead of writing it
// back at every swap gives the same sequence of swaps. Two shortcuts leave that sequence
// unchanged: a pass starts at the pair just above the first swap of the previous pass (the
// pairs higher up hold the same rows and compared "in order" then), and it stops on reaching,
// without carrying a row down, the pairs below the previous pass's last swap (found in order
// then and untouched since).
void BubbleSort(std::vector<TRankedRow> &rows, const std::vector<int32_t> &limit, size_t pairs, bool firstPassOnly) {
  size_t from = 0, quietFrom = pairs;
  for (;;) {
    bool swapped = false, carrying = false;
    size_t firstSwap = 0, lastSwap = 0, i = from;
    TRankedRow carried = rows[from];
    int32_t passes = limit[size_t(carried.Rank)];
    for (; i < pairs; ++i) {
      if (i >= quietFrom && !carrying) break;
      carrying = rows[i + 1].Rank <= passes;
      if (carrying) {
        rows[i] = rows[i + 1];
        if (!swapped) firstSwap = i;
        swapped = true;
        lastSwap = i;
      } else {
        rows[i] = carried;
        carried = rows[i + 1];
        passes = limit[size_t(carried.Rank)];
      }
    }
    rows[i] = carried;
    if (!swapped || firstPassOnly) return;
    from = firstSwap > 0 ? firstSwap - 1 : 0;
    quietFrom = lastSwap + 1;
  }
}

// Rows 1 .. n in the order the bubble procedure leaves them, from the rank of each row's key
// and, for each rank, the highest rank it comes after (-1: none). When that is always the next
// lower rank, the order is the stable order by rank.
std::vector<int> OrderByRank(const std::vector<int32_t> &rankOfRow, const std::vector<int32_t> &limit,
                             size_t pairs, bool firstPassOnly) {
  bool ordered = true;
  for (size_t r = 0; r < limit.size() && ordered; ++r) ordered = limit[r] == int32_t(r) - 1;
  std::vector<int> rows(rankOfRow.size());
  if (ordered && !firstPassOnly) {
    // A counting sort: stable, and linear in rows and ranks.
    std::vector<int32_t> start(limit.size() + 1, 0);
    for (int32_t rank : rankOfRow) ++start[size_t(rank) + 1];
    for (size_t r = 1; r < start.size(); ++r) start[r] += start[r - 1];
    for (size_t k = 0; k < rankOfRow.size(); ++k) rows[size_t(start[size_t(rankOfRow[k])]++)] = int(k) + 1;
    return rows;
  }
  std::vector<TRankedRow> entries(rankOfRow.size());
  for (size_t k = 0; k < rankOfRow.size(); ++k) entries[k] = {rankOfRow[k], int32_t(k) + 1};
  BubbleSort(entries, limit, pairs, firstPassOnly);
  for (size_t k = 0; k < entries.size(); ++k) rows[k] = entries[k].Row;
  return rows;
}

std::vector<int32_t> RowRanks(const TDistinctCells &cells, const std::vector<int32_t> &rankOfText) {
  std::vector<int32_t> ranks(cells.OfRow.size());
  for (size_t k = 0; k < ranks.size(); ++k) ranks[k] = rankOfText[size_t(cells.OfRow[k])];
  return ranks;
}

std::vector<int> TextOrder(const TStringGrid &grid, int column, size_t pairs, bool firstPassOnly) {
  const TDistinctCells cells = DistinctCells(grid, column);
  std::vector<QString> keys(cells.Texts.size());  // trimmed and upper-cased, once per text
  for (size_t i = 0; i < keys.size(); ++i) keys[i] = UpperCase(TrimView(grid.TextOf(cells.Texts[i])).toString());
  std::vector<int32_t> order;
  // Unsigned code units, a shorter prefix first.
  const std::vector<int32_t> rank =
      Ranks(keys, [](const QString &a, const QString &b) { return Units(a) < Units(b); }, order);
  const int32_t ranks = keys.empty() ? 0 : rank[size_t(order.back())] + 1;
  std::vector<int32_t> limit(static_cast<size_t>(ranks));
  for (int32_t r = 0; r < ranks; ++r) limit[size_t(r)] = r - 1;
  return OrderByRank(RowRanks(cells, rank), limit, pairs, firstPassOnly);
}

std::vector<int> NumericOrder(const TStringGrid &grid, int column, size_t pairs, bool firstPassOnly) {
  const TDistinctCells cells = DistinctCells(grid, column);
  std::vector<double> keys(cells.Texts.size());  // converted once per text
  for (size_t i = 0; i < keys.size(); ++i) keys[i] = NumericKey(grid.TextOf(cells.Texts[i]));
  std::vector<int32_t> order;
  const std::vector<int32_t> rank = Ranks(keys, std::less<double>(), order);
  // The distinct key values in ascending order, one per rank.
  std::vector<double> values;
  for (int32_t i : order)
    if (values.empty() || values.back() < keys[size_t(i)]) values.push_back(keys[size_t(i)]);
  // A row comes after every row whose key is at most LargestKeyPassed(its key).
  std::vector<int32_t> limit(values.size());
  for (size_t r = 0; r < values.size(); ++r) {
    const double passed = LargestKeyPassed(values[r]);
    limit[r] = std::isnan(passed) ? -1
                                  : int32_t(std::upper_bound(values.begin(), values.end(), passed) - values.begin()) - 1;
  }
  return OrderByRank(RowRanks(cells, rank), limit, pairs, firstPassOnly);
}

}  // namespace

bool IsNumericColumn(const QString &title) {
  const QString key = UpperCase(Trim(title));
  return std::any_of(NumericColumns.begin(), NumericColumns.end(),
                     [&](QStringView entry) { return UpperCase(Trim(entry.toString())) == key; });
}

void SortByColumn(TStringGrid &grid, uint8_t column) {
  const bool numeric = IsNumericColumn(grid.Cells(column, 0));
  // The last row a pass compares with its next one; the row indices are 16-bit.
  const uint16_t lastRow = CheckedNarrow<uint16_t>(grid.RowCount() - 2);
  // With 65,537 rows the next row of row 65,535 has no 16-bit index: the first pass stops
  // there with the range error, and its swaps up to that point stay.
  const bool stopsInFirstPass = lastRow == std::numeric_limits<uint16_t>::max();
  const size_t pairs = stopsInFirstPass ? size_t(lastRow) - 1 : size_t(lastRow);

  // Cells of a column past ColCount do not move with their rows, so swapping by them would
  // never end unless no pair needs a swap; such a sort changes nothing.
  if (column < grid.ColCount() && grid.RowCount() > 2) {
    const std::vector<int> order = numeric ? NumericOrder(grid, column, pairs, stopsInFirstPass)
                                           : TextOrder(grid, column, pairs, stopsInFirstPass);
    bool moved = false;
    for (size_t k = 0; k < order.size() && !moved; ++k) moved = order[k] != int(k) + 1;
    if (moved) grid.PermuteRows(1, order);
  }
  if (stopsInFirstPass) CheckedNarrow<uint16_t>(int(lastRow) + 1);  // raises the range error
}
