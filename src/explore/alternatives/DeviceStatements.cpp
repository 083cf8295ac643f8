/*
 * Turns grid rows into statements of numbers, packages and counted items that can be compared. The
 * constructor picks the columns by the role of their title. Each cell text is then parsed once per
 * text id and kind of reading, and repeated texts cost only a lookup. Read assembles one row from
 * these readings, while ReadAll fills them ahead for the whole grid.
 */
#include "DeviceStatements.h"

#include "CellReading.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Stored like any reading, so a text without a number is not parsed again. NaN never equals
// itself, hence the isnan tests.
constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();

// Looks a text's reading up, reading it the first time.
template <typename T, typename Read>
const T &Memo(std::vector<int32_t> &places, std::vector<T> &readings, size_t id, Read read) {
  // Ids may have been added to the pool since the constructor sized the lists; -1 means not read
  // yet.
  if (places.size() <= id) places.resize(id + 1, -1);
  if (places[id] < 0) {
    // The index is noted before the reading is made, so read must not add to the same readings.
    // With 3 stored, the next id gets place 3.
    places[id] = int32_t(readings.size());
    readings.push_back(read());
  }
  // The reference holds only until the next new reading, which may move the vector.
  return readings[size_t(places[id])];
}

}  // namespace

TStatedTable::TStatedTable(const TStringGrid &grid, TTitleKeys &keys) : FGrid(grid), FKeys(keys) {
  const size_t ids = grid.Pool().Count();
  FNumberOf.assign(ids, -1);
  FPackagesOf.assign(ids, -1);
  FCountedOf.assign(ids, -1);
  for (int col = 0; col < grid.ColCount(); ++col) {
    const QString title = grid.Cells(col, 0);
    const TTitleRole role = RoleOfTitle(title);
    // The first pins column and the first packages column win; later ones fall through every
    // branch and are ignored.
    if (role == TTitleRole::Pins && FPinsColumn < 0)
      FPinsColumn = col;
    else if (role == TTitleRole::Packages && FPackagesColumn < 0)
      FPackagesColumn = col;
    else if (role == TTitleRole::Number || role == TTitleRole::Counted || role == TTitleRole::Price)
      FColumns.push_back({col, role, keys.Key(title)});
  }
}

double TStatedTable::Number(TId id) {
  return Memo(FNumberOf, FNumbers, id, [&] {
    const TCellReading reading = ReadCell(FGrid.TextOf(id));
    // Two quantities or a range give no single value to compare, so such a cell counts as not
    // stated.
    return reading.Quantities.size() == 1 && reading.Ranges.empty() ? reading.Quantities.front().Value : kNoNumber;
  });
}

const TStatedTable::TPackages &TStatedTable::PackagesOf(TId id) {
  return Memo(FPackagesOf, FPackages, id, [&] {
    TPackages packages;
    for (const QString &item : ReadCell(FGrid.TextOf(id)).Items)
      if (const int key = FKeys.Key(item);
          std::find(packages.Written.begin(), packages.Written.end(), key) == packages.Written.end())
        packages.Written.push_back(key);
    // Written keeps the cell's order without repeats; the sorted copy serves set_intersection.
    packages.Sorted = packages.Written;
    std::sort(packages.Sorted.begin(), packages.Sorted.end());
    return packages;
  });
}

const std::vector<std::pair<int, int>> &TStatedTable::CountedOf(TId id) {
  return Memo(FCountedOf, FCounted, id, [&] {
    std::vector<std::pair<int, int>> counted;
    for (const TCountedItem &item : ReadCell(FGrid.TextOf(id)).Counted) {
      const int key = FKeys.Key(item.Name);
      const auto same = std::find_if(counted.begin(), counted.end(), [&](const auto &c) { return c.first == key; });
      if (same == counted.end())
        counted.emplace_back(key, item.Count);
      else
        same->second += item.Count;  // "1-SPI, 1-SPI": two
    }
    std::sort(counted.begin(), counted.end());
    return counted;
  });
}

// Without a pins column the argument stays untouched; with one that holds no single number it
// becomes NaN and the result is false.
bool TStatedTable::Pins(int row, double &pins) {
  if (FPinsColumn < 0) return false;
  pins = Number(FGrid.CellId(FPinsColumn, row));
  return !std::isnan(pins);
}

const std::vector<int> &TStatedTable::Packages(int row) {
  // Static, so that the returned reference stays valid.
  static const std::vector<int> kNone;
  return FPackagesColumn < 0 ? kNone : PackagesOf(FGrid.CellId(FPackagesColumn, row)).Sorted;
}

void TStatedTable::Read(int row, TStatement &statement) {
  // Every field is set or cleared, so a statement reused for many rows carries nothing over from
  // the last one.
  statement.HasPins = Pins(row, statement.Pins);
  statement.Packages.clear();
  statement.WrittenPackages.clear();
  if (FPackagesColumn >= 0) {
    const TPackages &packages = PackagesOf(FGrid.CellId(FPackagesColumn, row));
    statement.Packages = packages.Sorted;
    statement.WrittenPackages = packages.Written;
  }
  statement.Values.clear();
  statement.CountedTitles.clear();
  const TStringGrid::TRowIds ids = FGrid.StoredRowIds(row);
  for (const TColumn &column : FColumns) {
    // A stored row may be shorter than the grid is wide; its missing cells count as empty.
    const TId id = size_t(column.Col) < ids.size() ? ids[size_t(column.Col)] : TTextPool::EmptyId;
    if (id == TTextPool::EmptyId) continue;
    if (column.Role == TTitleRole::Counted) {
      const auto &counted = CountedOf(id);
      // Leaving the title out of CountedTitles makes a comparison treat it as not stated instead
      // of as zero of everything.
      if (counted.empty()) continue;
      statement.CountedTitles.push_back(column.Title);
      // Adding 1 keeps item 0 free for plain numbers: key 0 becomes item 1.
      for (const auto &[item, count] : counted) statement.Values.push_back({column.Title, item + 1, double(count)});
    } else if (const double number = Number(id); !std::isnan(number)) {
      statement.Values.push_back({column.Title, 0, number, column.Role == TTitleRole::Price});
    }
  }
  // A title met twice (two columns of one title) counts where it is first stated.
  std::stable_sort(statement.Values.begin(), statement.Values.end(),
                   [](const TStatedValue &a, const TStatedValue &b) { return a.Order() < b.Order(); });
  // If one title holds 8 in column 3 and 16 in column 5, the stable sort leaves 8 ahead and unique
  // drops the 16.
  statement.Values.erase(
      std::unique(statement.Values.begin(), statement.Values.end(),
                  [](const TStatedValue &a, const TStatedValue &b) { return a.Order() == b.Order(); }),
      statement.Values.end());
  std::sort(statement.CountedTitles.begin(), statement.CountedTitles.end());
  statement.CountedTitles.erase(std::unique(statement.CountedTitles.begin(), statement.CountedTitles.end()),
                                statement.CountedTitles.end());
}

// The results are dropped here; the calls only fill the memos, so that later reads of these texts
// are lookups. Row 0 holds the titles and is skipped.
void TStatedTable::ReadAll() {
  for (int row = 1; row < FGrid.RowCount(); ++row) {
    const TStringGrid::TRowIds ids = FGrid.StoredRowIds(row);
    // Empty cells are read too, since Pins and Packages look them up without the skip that Read
    // makes for the other columns.
    const auto at = [&](int col) { return size_t(col) < ids.size() ? ids[size_t(col)] : TTextPool::EmptyId; };
    if (FPinsColumn >= 0) Number(at(FPinsColumn));
    if (FPackagesColumn >= 0) PackagesOf(at(FPackagesColumn));
    for (const TColumn &column : FColumns)
      if (column.Role == TTitleRole::Counted)
        CountedOf(at(column.Col));
      else
        Number(at(column.Col));
  }
}
