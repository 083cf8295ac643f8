#pragma once
// What the texts of one column state, each distinct text read once, and what kind of value list
// that makes:
// - a column of counted items ("2-UART, 1-SPI"): a third or more of its non-empty cells hold an
//   item with a count written before its name; the list has one entry per item name;
// - a column of lists ("PDIP, SOIC"): a third or more of its non-empty cells hold two or more
//   items; the list has one entry per item;
// - any other column lists its distinct cells. Where a third or more of its non-empty cells state
//   a range or a quantity with a unit, it speaks in one unit (the one most of its cells state, or
//   the one its title names), and the list's line gives the span in it.
// The kind is that of the whole column, whatever the other filters leave, so that the entries do
// not change their kind as the user filters.
#include "CellReading.h"
#include "TStringGrid.h"

#include <QString>

#include <cstdint>
#include <vector>

enum class TValueListKind { Cells, Items, Names };

class TColumnStatements {
public:
  using TId = TTextPool::TId;

  TColumnStatements(const TStringGrid &grid, int col);

  TValueListKind Kind() const { return FKind; }
  // Whether the column speaks in quantities, and in which unit (None for plain numbers).
  bool Quantities() const { return FQuantities; }
  TUnitKind Unit() const { return FUnit; }

  // What a text states; null for a text that is plain (empty, or one item that is itself a name
  // counted once) or states one bare number and nothing else.
  const TCellReading *ReadingOf(TId id) const { return FSlot[id] < 0 ? nullptr : &FReadings[size_t(FSlot[id])]; }
  // Whether a text states nothing but bare numbers: no item name, no unit, no range.
  bool BareNumber(TId id) const { return FSlot[id] == kBare; }

  // "from 1.8 V to 5.5 V": the smallest and the largest quantity that the texts state in the
  // column's unit, a number without a unit read in it; empty when they state none.
  QString SpanText(const std::vector<TId> &texts) const;

private:
  const TStringGrid &FGrid;
  TValueListKind FKind = TValueListKind::Cells;
  bool FQuantities = false;
  TUnitKind FUnit = TUnitKind::None;
  static constexpr int32_t kPlain = -1, kBare = -2;
  std::vector<int32_t> FSlot;  // by text id: index into FReadings, or kPlain (also unread) or kBare
  std::vector<TCellReading> FReadings;
};

// A quantity as the span shows it: "31 kHz", "1.8 V", "$0.39".
QString QuantityText(const TQuantity &quantity);
