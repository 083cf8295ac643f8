/*
 * Finds rows with a device's pin count and a common package, then classes and ranks them.
 * FindAlternatives rejects rows on pins, packages and name before having the table read a whole
 * statement, which ClassAgainst merges with the device's. The merge needs Values in ascending
 * Order() without duplicates, and the searches need sorted key lists; TStatedTable::Read delivers
 * both.
 */
#include "Alternatives.h"

#include <algorithm>
#include <iterator>

namespace {

// Whether a counted title is among those a statement's lists name.
bool States(const TStatement &statement, int countedTitle) {
  // The binary search needs CountedTitles in ascending order.
  return std::binary_search(statement.CountedTitles.begin(), statement.CountedTitles.end(), countedTitle);
}

void Compare(TClassing &classing, const TStatedValue &title, double from, double to) {
  // Equal values leave no trace, so Better plus Worse is the number of Differences.
  if (from == to) return;
  const bool better = title.LessIsBetter ? to < from : to > from;
  ++(better ? classing.Better : classing.Worse);
  classing.Differences.push_back({title.Title, title.Item, from, to});
}

// A value only one device states: against none of a counted item the other's list leaves out,
// else not compared.
void OneSided(TClassing &classing, const TStatedValue &value, const TStatement &other, bool deviceHasIt) {
  // Item 0 is a plain number, which has no zero to fall back on. With "1-SPI" against a list of
  // only "1-UART", SPI goes 1 to 0 and is worse; if the other cell counts nothing, the title is
  // noted as not stated.
  if (value.Item != 0 && States(other, value.Title))
    Compare(classing, value, deviceHasIt ? value.Value : 0, deviceHasIt ? 0 : value.Value);
  else
    classing.NotStated.push_back(value.Title);
}

QString Number(double value) { return QString::number(value, 'g', 12); }

}  // namespace

QString ClassName(TAlternativeClass kind) {
  switch (kind) {
  case TAlternativeClass::Upgrade:
    return QStringLiteral("Upgrade");
  case TAlternativeClass::Same:
    return QStringLiteral("Same");
  case TAlternativeClass::Mixed:
    return QStringLiteral("Mixed");
  case TAlternativeClass::Downgrade:
    return QStringLiteral("Downgrade");
  }
  return {};
}

TClassing ClassAgainst(const TStatement &device, const TStatement &other) {
  TClassing classing;
  auto a = device.Values.begin(), b = other.Values.begin();
  while (a != device.Values.end() || b != other.Values.end()) {
    // Steps through both lists in parallel, moving on the side with the smaller order. Entries A,
    // C against B, C give A one-sided, B one-sided, then C compared.
    if (b == other.Values.end() || (a != device.Values.end() && a->Order() < b->Order())) {
      OneSided(classing, *a++, other, true);
    } else if (a == device.Values.end() || b->Order() < a->Order()) {
      OneSided(classing, *b++, device, false);
    } else {
      Compare(classing, *a, a->Value, b->Value);
      ++a;
      ++b;
    }
  }
  // A counted title with several items is noted once for each of them, so repeats are removed.
  std::sort(classing.NotStated.begin(), classing.NotStated.end());
  classing.NotStated.erase(std::unique(classing.NotStated.begin(), classing.NotStated.end()), classing.NotStated.end());
  // With 2 better and 1 worse the class is Mixed. When nothing could be compared both counts are 0
  // and the class is Same, with the titles left in NotStated.
  if (classing.Better > 0)
    classing.Class = classing.Worse > 0 ? TAlternativeClass::Mixed : TAlternativeClass::Upgrade;
  else
    classing.Class = classing.Worse > 0 ? TAlternativeClass::Downgrade : TAlternativeClass::Same;
  return classing;
}

QString DifferencesText(const TClassing &classing, const TTitleKeys &keys) {
  QStringList parts;
  // Item holds the key plus 1, so item 5 takes the label of key 4; item 0 falls back to the
  // title's label.
  for (const TDifference &difference : classing.Differences)
    parts.append(keys.Label(difference.Item ? difference.Item - 1 : difference.Title) + u' ' + Number(difference.From) +
                 QStringLiteral(" \u2192 ") + Number(difference.To));
  QString text = parts.join(QStringLiteral(", "));
  if (!classing.NotStated.empty()) {
    QStringList titles;
    for (const int title : classing.NotStated) titles.append(keys.Label(title));
    if (!text.isEmpty()) text += QStringLiteral("; ");
    text += QStringLiteral("not stated: ") + titles.join(QStringLiteral(", "));
  }
  return text;
}

std::vector<TAlternativeDevice> FindAlternatives(const TStatement &device, const TDeviceKey &key,
                                                 const std::vector<TAlternativeSource> &sources,
                                                 const TTitleKeys &keys) {
  std::vector<TAlternativeDevice> found;
  // Without pins or packages no row could qualify.
  if (!device.HasPins || device.Packages.empty()) return found;
  TStatement other;
  std::vector<int> common;
  for (size_t s = 0; s < sources.size(); ++s) {
    TStatedTable &table = *sources[s].Table;
    const TStringGrid &grid = table.Grid();
    for (int row = 1; row < grid.RowCount(); ++row) {
      double pins = 0;
      if (!table.Pins(row, pins) || pins != device.Pins) continue;
      // Refers into the table's memo, which a later new reading may move, so it is used up before
      // table.Read below.
      const std::vector<int> &packages = table.Packages(row);
      common.clear();
      std::set_intersection(device.Packages.begin(), device.Packages.end(), packages.begin(), packages.end(),
                            std::back_inserter(common));
      if (common.empty()) continue;
      const QStringView name = grid.TextOf(grid.CellId(0, row));
      if (name.trimmed().isEmpty()) continue;
      const QString family = sources[s].FamilyColumn < 0 ? sources[s].Family : grid.Cells(sources[s].FamilyColumn, row);
      // Both must match: a device of the same name in another family remains an alternative.
      if (name == key.Name && family == key.Family) continue;
      table.Read(row, other);
      TAlternativeDevice &alternative = found.emplace_back();
      alternative.Device = {family, name.toString()};
      alternative.Source = int(s);
      alternative.Row = row;
      // Walks the written list to keep the device's own order; common is ascending by key and
      // serves only for the lookup.
      for (const int package : device.WrittenPackages)
        if (std::binary_search(common.begin(), common.end(), package))
          alternative.CommonPackages.append(keys.Label(package));
      alternative.Classing = ClassAgainst(device, other);
    }
  }
  // The declaration order of TAlternativeClass is the ranking, so reordering the enum reorders the
  // list. Full ties keep source and row order.
  std::stable_sort(found.begin(), found.end(), [](const TAlternativeDevice &a, const TAlternativeDevice &b) {
    const TClassing &x = a.Classing, &y = b.Classing;
    if (x.Class != y.Class) return x.Class < y.Class;
    if (x.Better != y.Better) return x.Better > y.Better;
    return x.Worse < y.Worse;
  });
  return found;
}
