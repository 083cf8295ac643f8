#include "ColumnSort.h"

#include "DecimalConversion.h"
#include "RangeCheck.h"
#include "TextRules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

// The order to reproduce is that of a bubble sort which compares neighbours from the top,
// swaps a row that must come after the next, and repeats until a pass swaps nothing. Done
// literally, reading and converting both cells on every comparison and moving whole rows on
// every swap, that is quadratic in cell work; here each row's key is worked out once, the sort
// runs on a working order of small entries, and the grid's rows move once, at the end.
//
// For text keys, and for numeric keys whose distinct values lie more than the tolerance
// apart, "comes after" is a strict weak order; the bubble sort is then stable and its result
// is the one stable sorted order, which std::stable_sort gives in O(n log n). Otherwise
// (values closer than the tolerance, which may not pass each other) the bubble procedure
// itself runs, on the cached keys.
//
// A numeric cell beyond the range of a double is stored as the infinity of its sign, as an
// IEEE store rounds it: infinities equal each other, +inf comes after and -inf before every
// finite value. Both still fit a strict weak order, so they need no fallback of their own.

namespace {

std::u16string_view Units(const QString &text) {
  return {reinterpret_cast<const char16_t *>(text.constData()), size_t(text.size())};
}

double NumericKey(const QString &cell) {
  long double value = 0;  // stays 0 when the text is no number
  TextToExtended(TrimView(cell), value);
  return static_cast<double>(value);
}

struct TTextEntry {
  std::u16string_view Key;  // trimmed and upper-cased; compares by unsigned code units
  int Row;
  bool ComesAfter(const TTextEntry &next) const { return Key > next.Key; }
};

// The largest double that a row with this key comes after: (key - tolerance) is worked out
// once in 80 bits, and since the other side of the comparison is always a double,
// "next < key - tolerance" is "next <= the largest double below key - tolerance". That keeps
// the 80-bit arithmetic out of the bubble procedure's inner loop. A row at -infinity comes
// after nothing: NaN, which no key is less than or equal to.
double LargestKeyPassed(double key) {
  constexpr double infinity = std::numeric_limits<double>::infinity();
  if (key == -infinity) return std::numeric_limits<double>::quiet_NaN();
  const long double lowered = static_cast<long double>(key) - NumericSortTolerance;
  double below = static_cast<double>(lowered);  // nearest, so at most one step too high
  if (static_cast<long double>(below) >= lowered) below = std::nextafter(below, -infinity);
  return below;
}

struct TNumericEntry {
  double Key;
  double Passes;  // LargestKeyPassed(Key)
  int Row;
  bool ComesAfter(const TNumericEntry &next) const { return next.Key <= Passes; }
};

// Exchanges the carried row, due at position i, with the row below it: that row moves up into
// i, while the carried row stays in hand until it settles (see BubbleSort).
template <class Entry>
inline void SwapRows(std::vector<Entry> &rows, size_t i) {
  rows[i] = rows[i + 1];
}

// The bubble procedure on the working order, over the neighbour pairs (i, i+1), i < pairs. A
// pass carries a row down for as long as it comes after the next one; holding that row aside
// instead of writing it back at every swap gives the same sequence of swaps. Two shortcuts
// leave that sequence unchanged: a pass starts at the pair just above the first swap of the
// previous pass (the pairs higher up hold the same rows and compared "in order" then), and it
// stops on reaching, without carrying a row down, the pairs below the previous pass's last
// swap (found in order then and untouched since).
template <class Entry>
void BubbleSort(std::vector<Entry> &rows, size_t pairs, bool firstPassOnly) {
  size_t from = 0, quietFrom = pairs;
  for (;;) {
    bool swapped = false, carrying = false;
    size_t firstSwap = 0, lastSwap = 0, i = from;
    Entry carried = rows[from];
    for (; i < pairs; ++i) {
      if (i >= quietFrom && !carrying) break;
      carrying = carried.ComesAfter(rows[i + 1]);
      if (carrying) {
        SwapRows(rows, i);
        if (!swapped) firstSwap = i;
        swapped = true;
        lastSwap = i;
      } else {
        rows[i] = carried;
        carried = rows[i + 1];
      }
    }
    rows[i] = carried;
    if (!swapped || firstPassOnly) return;
    from = firstSwap > 0 ? firstSwap - 1 : 0;
    quietFrom = lastSwap + 1;
  }
}

template <class Entry>
std::vector<int> RowsOf(const std::vector<Entry> &entries) {
  std::vector<int> rows(entries.size());
  for (size_t k = 0; k < entries.size(); ++k) rows[k] = entries[k].Row;
  return rows;
}

std::vector<int> TextOrder(const TStringGrid &grid, int column, size_t pairs, bool firstPassOnly) {
  const size_t count = size_t(grid.RowCount() - 1);
  std::vector<QString> keys(count);  // owns the texts the entries view
  std::vector<TTextEntry> entries(count);
  for (size_t k = 0; k < count; ++k) {
    keys[k] = UpperCase(Trim(grid.Cells(column, int(k) + 1)));
    entries[k] = {Units(keys[k]), int(k) + 1};
  }
  if (firstPassOnly)
    BubbleSort(entries, pairs, true);
  else
    std::stable_sort(entries.begin(), entries.end(),
                     [](const TTextEntry &a, const TTextEntry &b) { return b.ComesAfter(a); });
  return RowsOf(entries);
}

std::vector<int> NumericOrder(const TStringGrid &grid, int column, size_t pairs, bool firstPassOnly) {
  const size_t count = size_t(grid.RowCount() - 1);
  std::vector<TNumericEntry> entries(count);
  for (size_t k = 0; k < count; ++k) {
    const double key = NumericKey(grid.Cells(column, int(k) + 1));
    entries[k] = {key, LargestKeyPassed(key), int(k) + 1};
  }
  if (!firstPassOnly) {
    std::vector<TNumericEntry> sorted = entries;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const TNumericEntry &a, const TNumericEntry &b) { return a.Key < b.Key; });
    // Plain "<" and "comes after" agree on these keys exactly when every distinct key comes
    // after the distinct key below it: the 80-bit subtraction is monotonic, so any larger key
    // then comes after any smaller one, and no key comes after an equal or larger one.
    const auto tooClose = std::adjacent_find(
        sorted.begin(), sorted.end(), [](const TNumericEntry &lower, const TNumericEntry &upper) {
          return lower.Key != upper.Key && !upper.ComesAfter(lower);
        });
    if (tooClose == sorted.end()) return RowsOf(sorted);
  }
  BubbleSort(entries, pairs, firstPassOnly);
  return RowsOf(entries);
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
