#include "ColumnSort.h"

#include "DecimalConversion.h"
#include "RangeCheck.h"
#include "TextRules.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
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
//
// Otherwise (values closer than the tolerance, which may not pass each other) the result
// still does not depend on the order in which the swaps are made, only on the rule that a
// swap exchanges neighbours of which the upper comes after the lower:
// - "comes after" is transitive: (a - t) > b and (b - t) > c give (a - t) > b >= (b - t) > c,
//   with each difference rounded to 80 bits too, as b - t rounds to at most b. So where the
//   upper of three neighbours comes after the middle one and the middle one after the lower,
//   both ways of starting end in the same arrangement, the three rows reversed.
// - every such swap puts a lower rank above a higher one, so swapping always stops.
// A rewriting that always stops and whose overlapping steps rejoin has one end result
// whatever the order of the steps (Newman's lemma). So any method that only swaps such
// neighbours, until no neighbours are left to swap, gives the procedure's order; the one here
// is a merge sort (below), O(n log^2 n) where the passes would take O(n^2).
//
// A numeric cell beyond the range of a double is stored as the infinity of its sign, as an
// IEEE store rounds it: infinities equal each other, +inf comes after and -inf before every
// finite value. Both still fit a strict weak order, so they need no handling of their own.

namespace {

using TId = TTextPool::TId;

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
  std::vector<TId> ids(count);
  grid.ColumnIds(column, 1, ids);
  TDistinctCells cells{std::vector<int32_t>(count), {}};
  for (size_t k = 0; k < count; ++k) {
    const TId id = ids[k];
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

// The first pass of the bubble procedure, stopped before it compares the last row with a next
// one (on a grid of 65,537 rows, where the range error ends it there). A row comes after the
// next one when the next one's rank is at most limit[its own rank]; the pass carries a row down
// for as long as it comes after the next one, and holding that row aside instead of writing
// it back at every swap gives the same sequence of swaps.
void FirstPassBeforeLastRow(std::vector<TRankedRow> &rows, const std::vector<int32_t> &limit) {
  const size_t pairs = rows.size() - 2;
  TRankedRow carried = rows[0];
  for (size_t i = 0; i < pairs; ++i) {
    if (rows[i + 1].Rank <= limit[size_t(carried.Rank)]) {
      rows[i] = rows[i + 1];
    } else {
      rows[i] = carried;
      carried = rows[i + 1];
    }
  }
  rows[pairs] = carried;
}

// Merges two neighbouring runs, each with no neighbours left to swap, into `out`, swapping
// only neighbours of which the upper comes after the lower, until none are left: the rows of
// the lower run move up one by one, each past the upper-run rows that come after it. A row
// stops below the last upper-run row that does not come after it, or below the lower-run row
// before it (which does not come after it either), whichever is lower; the rows of each run
// keep their order. Then no neighbours are left to swap: above each moved row stands one that
// does not come after it, and below it one that comes after it, or its own run's next row.
void MergeRuns(const TRankedRow *upper, size_t upperCount, const TRankedRow *lower, size_t lowerCount,
               const std::vector<int32_t> &limit, std::vector<int32_t> &lowestLimitFrom, TRankedRow *out) {
  // lowestLimitFrom[i]: the lowest limit among upper[i ..], ascending in i. upper[i] comes
  // after a row of rank q when q <= limit[its rank], so the last upper-run row that does not
  // come after that row is the last i with lowestLimitFrom[i] < q.
  lowestLimitFrom.resize(upperCount);
  int32_t lowest = std::numeric_limits<int32_t>::max();
  for (size_t i = upperCount; i-- > 0;) {
    lowest = std::min(lowest, limit[size_t(upper[i].Rank)]);
    lowestLimitFrom[i] = lowest;
  }
  size_t placed = 0;  // upper rows already written
  for (size_t j = 0; j < lowerCount; ++j) {
    const auto stop = size_t(
        std::lower_bound(lowestLimitFrom.begin() + std::ptrdiff_t(placed), lowestLimitFrom.end(), lower[j].Rank) -
        lowestLimitFrom.begin());
    out = std::copy(upper + placed, upper + stop, out);
    *out++ = lower[j];
    placed = stop;
  }
  std::copy(upper + placed, upper + upperCount, out);
}

// The arrangement the bubble procedure leaves, by merging runs of doubling length: runs of one
// row have nothing to swap, and each merge leaves nothing to swap (see above).
void MergeSort(std::vector<TRankedRow> &rows, const std::vector<int32_t> &limit) {
  std::vector<TRankedRow> merged(rows.size());
  std::vector<int32_t> lowestLimitFrom;
  const size_t count = rows.size();
  for (size_t width = 1; width < count; width *= 2) {
    for (size_t from = 0; from < count; from += 2 * width) {
      const size_t middle = std::min(from + width, count), to = std::min(from + 2 * width, count);
      MergeRuns(rows.data() + from, middle - from, rows.data() + middle, to - middle, limit, lowestLimitFrom,
                merged.data() + from);
    }
    rows.swap(merged);
  }
}

// Rows 1 .. n in the order the bubble procedure leaves them, from the rank of each row's key
// and, for each rank, the highest rank it comes after (-1: none). When that is always the next
// lower rank, the order is the stable order by rank.
std::vector<int> OrderByRank(const std::vector<int32_t> &rankOfRow, const std::vector<int32_t> &limit,
                             bool firstPassOnly) {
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
  if (firstPassOnly)
    FirstPassBeforeLastRow(entries, limit);
  else
    MergeSort(entries, limit);
  for (size_t k = 0; k < entries.size(); ++k) rows[k] = entries[k].Row;
  return rows;
}

std::vector<int32_t> RowRanks(const TDistinctCells &cells, const std::vector<int32_t> &rankOfText) {
  std::vector<int32_t> ranks(cells.OfRow.size());
  for (size_t k = 0; k < ranks.size(); ++k) ranks[k] = rankOfText[size_t(cells.OfRow[k])];
  return ranks;
}

std::vector<int> TextOrder(const TStringGrid &grid, int column, bool firstPassOnly) {
  const TDistinctCells cells = DistinctCells(grid, column);
  QString keyStore;
  const std::vector<QStringView> keys = TextKeysOf(grid, cells.Texts, keyStore);
  std::vector<int32_t> order;
  const std::vector<int32_t> rank = Ranks(
      keys, [](QStringView a, QStringView b) { return CompareTextKeys(a, b) < 0; }, order);
  const int32_t ranks = keys.empty() ? 0 : rank[size_t(order.back())] + 1;
  std::vector<int32_t> limit(static_cast<size_t>(ranks));
  for (int32_t r = 0; r < ranks; ++r) limit[size_t(r)] = r - 1;
  return OrderByRank(RowRanks(cells, rank), limit, firstPassOnly);
}

std::vector<int> NumericOrder(const TStringGrid &grid, int column, bool firstPassOnly) {
  const TDistinctCells cells = DistinctCells(grid, column);
  std::vector<double> keys(cells.Texts.size());  // converted once per text
  for (size_t i = 0; i < keys.size(); ++i) keys[i] = CellNumber(grid.TextOf(cells.Texts[i]));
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
    limit[r] =
        std::isnan(passed) ? -1 : int32_t(std::upper_bound(values.begin(), values.end(), passed) - values.begin()) - 1;
  }
  return OrderByRank(RowRanks(cells, rank), limit, firstPassOnly);
}

}  // namespace

std::vector<QStringView> TextKeysOf(const TStringGrid &grid, const std::vector<TTextPool::TId> &texts, QString &keys) {
  std::vector<qsizetype> from(texts.size() + 1, 0);
  for (size_t i = 0; i < texts.size(); ++i) from[i + 1] = from[i] + TrimView(grid.TextOf(texts[i])).size();
  keys.resize(0);
  keys.reserve(from.back());
  for (const TTextPool::TId text : texts) AppendTextKey(keys, grid.TextOf(text));
  std::vector<QStringView> views(texts.size());
  for (size_t i = 0; i < views.size(); ++i) views[i] = QStringView(keys).sliced(from[i], from[i + 1] - from[i]);
  return views;
}

bool IsNumberCell(QStringView cell, double &value) {
  long double extended = 0;
  if (!TextToExtended(TrimView(cell), extended)) return false;
  value = static_cast<double>(extended);
  return true;
}

double CellNumber(QStringView cell) {
  double value = 0;  // stays 0 when the text is no number
  IsNumberCell(cell, value);
  return value;
}

bool IsNumericColumn(const QString &title) {
  const QString key = TextKey(title);
  return std::any_of(NumericColumns.begin(), NumericColumns.end(),
                     [&](QStringView entry) { return CompareTextKeys(TextKey(entry), key) == 0; });
}

namespace {

// Rows 1 .. RowCount - 1 in the bubble procedure's order (or that of its first pass only),
// moved once.
void ArrangeRows(TStringGrid &grid, int column, bool firstPassOnly) {
  const bool numeric = IsNumericColumn(grid.Cells(column, 0));
  const std::vector<int> order =
      numeric ? NumericOrder(grid, column, firstPassOnly) : TextOrder(grid, column, firstPassOnly);
  bool moved = false;
  for (size_t k = 0; k < order.size() && !moved; ++k) moved = order[k] != int(k) + 1;
  if (moved) grid.PermuteRows(1, order);
}

}  // namespace

void SortByColumn(TStringGrid &grid, uint8_t column) {
  // The last row a pass compares with its next one; the row indices are 16-bit.
  const uint16_t lastRow = CheckedNarrow<uint16_t>(grid.RowCount() - 2);
  // With 65,537 rows the next row of row 65,535 has no 16-bit index: the first pass stops
  // there with the range error, and its swaps up to that point stay.
  const bool stopsInFirstPass = lastRow == std::numeric_limits<uint16_t>::max();

  // Cells of a column past ColCount do not move with their rows, so swapping by them would
  // never end unless no pair needs a swap; such a sort changes nothing.
  if (column < grid.ColCount() && grid.RowCount() > 2) ArrangeRows(grid, column, stopsInFirstPass);
  if (stopsInFirstPass) CheckedNarrow<uint16_t>(int(lastRow) + 1);  // raises the range error
}

void SortRowsByColumn(TStringGrid &grid, int column) {
  if (column >= 0 && column < grid.ColCount() && grid.RowCount() > 2) ArrangeRows(grid, column, false);
}
