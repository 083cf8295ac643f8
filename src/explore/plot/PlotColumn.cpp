/*
 * Turns one grid column into plot values, walking its rows once and reading each distinct text id
 * a single time. The title decides how: a numeric title converts cells as numbers, any other goes
 * through the quantities the cells state. FSlot leads from a text id to an entry of FValues, and
 * FPlaces from that entry to its position on the axis.
 */
#include "PlotColumn.h"

#include "ColumnSort.h"
#include "ColumnStatements.h"

#include <unordered_map>

namespace {

// Both are negative, so that ValueOf and PlaceOf treat an unread text like one that gives no
// value.
constexpr int kUnread = -2, kNone = -1;

}  // namespace

std::optional<TPlotValue> QuantityPlotValue(QStringView text, TUnitKind unit) {
  return StatedValue(ReadCell(text), unit);
}

QString UnitSymbolOf(TUnitKind unit, int power) {
  if (unit == TUnitKind::None) return QString();
  // How the value list writes a quantity of one unit, less its number.
  TQuantity one;
  one.Unit = unit;
  // With the number 1, taking the digit out of the written quantity leaves just the prefix and
  // symbol.
  one.Number = 1;
  one.Power = power;
  one.Value = ScaledValue(1, power, unit);
  QString text = QuantityText(one);
  return text.remove(u'1').trimmed();
}

bool IsPlottableColumn(const TStringGrid &grid, int col) {
  if (col < 1 || col >= grid.ColCount()) return false;
  return IsNumericColumn(grid.Cells(col, 0)) || TColumnStatements(grid, col).Quantities();
}

TPlotColumn::TPlotColumn(const TStringGrid &grid, int col)
    : FColumn(col), FTitle(grid.Cells(col, 0)), FAxisTitle(FTitle), FSlot(grid.Pool().Count(), kUnread) {
  FNumeric = IsNumericColumn(FAxisTitle);
  std::optional<TColumnStatements> statements;
  if (!FNumeric) {
    statements.emplace(grid, col);
    if (!statements->Quantities()) {
      FSlot.assign(FSlot.size(), kNone);
      return;
    }
    FUnit = statements->Unit();
    if (const QString unit = UnitSymbolOf(FUnit); !unit.isEmpty() && !FAxisTitle.contains(unit))
      FAxisTitle += QStringLiteral(" (%1)").arg(unit);
  }
  std::unordered_map<double, int> placeOfValue;
  std::vector<std::pair<TPlotValue, int>> seen;  // per place: its first value, for the usual single one
  for (int row = 1; row < grid.RowCount(); ++row) {
    const TId id = grid.CellId(col, row);
    if (FSlot[id] != kUnread) continue;
    // Set before the reading, so that a text without a value is not tried again in later rows.
    FSlot[id] = kNone;
    std::optional<TPlotValue> value;
    if (FNumeric) {
      double number = 0;
      if (IsNumberCell(grid.TextOf(id), number)) value = TPlotValue{number, number, number};
    } else {
      value = QuantityPlotValue(grid.TextOf(id), statements->Unit());
    }
    if (!value) continue;
    // Equal values share a place, so that devices there meet; a range keeps its own ends.
    const auto [at, added] = placeOfValue.try_emplace(value->Value, int(seen.size()));
    if (added) {
      seen.emplace_back(*value, int(FValues.size()));
    } else if (const auto &[first, slot] = seen[size_t(at->second)]; first == *value) {
      FSlot[id] = slot;
      continue;
    }
    FSlot[id] = int(FValues.size());
    // FValues and FPlaces grow together, as one slot indexes both.
    FValues.push_back(*value);
    FPlaces.push_back(at->second);
  }
}
