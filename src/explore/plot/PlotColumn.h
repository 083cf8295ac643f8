#pragma once
// What one column gives the plot: a value per cell, each distinct text read once.
// - a numeric title: the cell's number as the column sort converts it; a cell that is no number
//   ("64K", "N/A") gives none;
// - a column whose cells state quantities (ColumnStatements.h): in the column's unit, a number
//   without a unit read in it; a range at its middle, with its ends; a cell of several at its
//   largest.
// Other columns give no values and are no axis.
#include "StatedValue.h"
#include "TStringGrid.h"

#include <QString>

#include <optional>
#include <vector>

// The value a text gives in a column of quantities in `unit` (None: values after their prefixes).
std::optional<TPlotValue> QuantityPlotValue(QStringView text, TUnitKind unit);

// Whether the column can be an axis: a numeric title, or cells that state quantities.
bool IsPlottableColumn(const TStringGrid &grid, int col);

// The unit's symbol for an axis title, with the prefix of `power` thousands ("Hz", "MHz"); empty
// for none.
QString UnitSymbolOf(TUnitKind unit, int power = 0);

class TPlotColumn {
public:
  using TId = TTextPool::TId;
  TPlotColumn() = default;
  TPlotColumn(const TStringGrid &grid, int col);

  int Column() const { return FColumn; }
  // The column's title, and the unit its values are in (None for plain numbers).
  const QString &Title() const { return FTitle; }
  TUnitKind Unit() const { return FUnit; }
  // The title, with the unit where the cells name one and the title does not: "Speed (Hz)".
  const QString &AxisTitle() const { return FAxisTitle; }
  // Whether a range written into the column's input keeps the values between its ends: a numeric
  // title compares numbers, a column of quantities in a unit their values ("8MHz~16MHz"); other
  // columns compare their texts.
  bool TakesRanges() const { return FNumeric || FUnit != TUnitKind::None; }
  // The value of a text of the column; null where it gives none.
  const TPlotValue *ValueOf(TId id) const {
    return id < FSlot.size() && FSlot[id] >= 0 ? &FValues[size_t(FSlot[id])] : nullptr;
  }
  // An index per distinct value, equal for texts of equal value (whatever a range's ends): a
  // cell's place on this axis; -1 where it gives none.
  int PlaceOf(TId id) const { return id < FSlot.size() && FSlot[id] >= 0 ? FPlaces[size_t(FSlot[id])] : -1; }

private:
  int FColumn = -1;
  QString FTitle, FAxisTitle;
  TUnitKind FUnit = TUnitKind::None;
  bool FNumeric = false;
  std::vector<int> FSlot;           // by text id: index into FValues, -1 for none
  std::vector<TPlotValue> FValues;  // one per distinct value and ends
  std::vector<int> FPlaces;         // by FValues' index: the index of its value alone
};
