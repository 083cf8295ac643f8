/*
 * Judges a whole column by what its cells state: whether it lists names, items or plain cells, and
 * whether those cells are quantities and in which unit. The constructor reads each distinct text
 * at most once, in parallel blocks, weighs it by the number of rows that hold it, and leaves a
 * slot per pool id that is either a marker or an index into the kept readings. SpanText relies on
 * those slots and on the unit to phrase the smallest and largest quantity among the given texts.
 */
#include "ColumnStatements.h"

#include "TextRules.h"

#include <QLocale>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <array>
#include <optional>

namespace {

using TId = TTextPool::TId;

// Only a text with a digit states a number or a count, and only one with "," or ";" two items.
bool MayStateAnything(QStringView text) {
  for (const QChar c : text)
    if ((c >= u'0' && c <= u'9') || c == u',' || c == u';') return true;
  return false;
}

// A count written before a name ("2-UART"), not a name counted once: its name is not a whole item.
bool HasWrittenCount(const TCellReading &reading) {
  // "2-UART" is the item while its name is "UART", so the two differ; "USB" is both item and name
  // and does not count.
  for (const TCountedItem &counted : reading.Counted)
    if (!reading.Items.contains(counted.Name)) return true;
  return false;
}

bool StatesQuantityWithUnit(const TCellReading &reading) {
  // A range counts even when neither end has a unit, so a column of "2.0-5.5" cells can still be
  // one of quantities.
  if (!reading.Ranges.empty()) return true;
  for (const TQuantity &quantity : reading.Quantities)
    if (quantity.Unit != TUnitKind::None) return true;
  return false;
}

// The unit a title names, for a column whose cells write their numbers bare ("Supply": "2.0-5.5").
TUnitKind UnitOfTitle(const QString &title) {
  const QString upper = UpperCase(title);
  if (upper.contains(u"SUPPLY") || upper.contains(u"VOLT")) return TUnitKind::Volt;
  return TUnitKind::None;
}

// A third or more of the non-empty cells.
bool AThirdOf(qsizetype part, qsizetype whole) { return whole > 0 && 3 * part >= whole; }

QString UnitSymbol(TUnitKind unit) {
  // Prices and unitless numbers have no symbol here; QuantityText puts the currency sign in front
  // itself.
  switch (unit) {
  case TUnitKind::Hertz:
    return QStringLiteral("Hz");
  case TUnitKind::Volt:
    return QStringLiteral("V");
  case TUnitKind::Ampere:
    return QStringLiteral("A");
  case TUnitKind::Watt:
    return QStringLiteral("W");
  case TUnitKind::Byte:
    return QStringLiteral("B");
  case TUnitKind::Bit:
    return QStringLiteral("bit");
  case TUnitKind::Second:
    return QStringLiteral("s");
  case TUnitKind::Celsius:
    return QStringLiteral("\u00B0C");
  case TUnitKind::Percent:
    return QStringLiteral("%");
  default:
    return QString();
  }
}

QString PrefixSymbol(int power, TUnitKind unit) {
  switch (power) {
  case -4:
    return QStringLiteral("p");
  case -3:
    return QStringLiteral("n");
  case -2:
    return QStringLiteral("\u00B5");
  case -1:
    return QStringLiteral("m");
  case 1:
    // Kilo is "K" before bytes, bits and bare numbers and "k" elsewhere: "64K" but "31 kHz".
    return unit == TUnitKind::Byte || unit == TUnitKind::Bit || unit == TUnitKind::None ? QStringLiteral("K")
                                                                                        : QStringLiteral("k");
  case 2:
    return QStringLiteral("M");
  case 3:
    return QStringLiteral("G");
  default:
    return QString();
  }
}

}  // namespace

QString QuantityText(const TQuantity &quantity) {
  // The shortest form that reads back as the same number; a price such as 0.125 keeps it, because
  // two decimals would change its value.
  QString number = QString::number(quantity.Number, 'g', QLocale::FloatingPointShortest);
  if (quantity.Unit == TUnitKind::Dollar || quantity.Unit == TUnitKind::Euro) {
    // Prices in cents as they are written: "$10.20", not "$10.2".
    if (const QString cents = QString::number(quantity.Number, 'f', 2); cents.toDouble() == quantity.Number)
      number = cents;
    return (quantity.Unit == TUnitKind::Dollar ? QStringLiteral("$") : QStringLiteral("\u20AC")) + number;
  }
  const QString suffix = PrefixSymbol(quantity.Power, quantity.Unit) + UnitSymbol(quantity.Unit);
  if (quantity.Unit == TUnitKind::None) return number + suffix;  // "64K"
  return number + u' ' + suffix;
}

TColumnStatements::TColumnStatements(const TStringGrid &grid, int col)
    : FGrid(grid), FSlot(grid.Pool().Count(), kPlain) {
  // Rows per distinct text of the whole column.
  std::vector<int32_t> rows(grid.Pool().Count(), 0);
  std::vector<TId> distinct;
  // Row 0 is the title row and is left out, so the grid must have at least that row.
  std::vector<TId> cells(size_t(grid.RowCount() - 1));
  grid.ColumnIds(col, 1, cells);
  for (const TId id : cells)
    if (rows[id]++ == 0) distinct.push_back(id);

  // The texts are read in blocks at once on the thread pool, each block counting for itself;
  // the blocks are then taken in order, as one pass over the texts would.
  struct TBlock {
    size_t From = 0, To = 0;
    qsizetype NonEmpty = 0, Lists = 0, Counted = 0, Quantities = 0;
    std::array<qsizetype, size_t(TUnitKind::Euro) + 1> ByUnit{};
    std::vector<std::pair<TId, TCellReading>> Kept;
    std::vector<TId> Bare;
  };
  constexpr size_t kBlockTexts = 2048;
  // Rounded up: 5000 texts make 3 blocks, the last from 4096 to 5000.
  std::vector<TBlock> blocks((distinct.size() + kBlockTexts - 1) / kBlockTexts);
  for (size_t b = 0; b < blocks.size(); ++b)
    blocks[b].From = b * kBlockTexts, blocks[b].To = std::min(distinct.size(), (b + 1) * kBlockTexts);
  // Each call writes to its own block alone; FSlot and FReadings are filled after blockingMap has
  // returned, so they need no locking.
  QtConcurrent::blockingMap(blocks, [&](TBlock &block) {
    for (size_t k = block.From; k < block.To; ++k) {
      const TId id = distinct[k];
      const QStringView text = grid.TextOf(id);
      if (TrimView(text).isEmpty()) continue;
      block.NonEmpty += rows[id];
      // Left only after NonEmpty has grown, so texts like "USB" still weigh against the one-third
      // shares below.
      if (!MayStateAnything(text)) continue;
      TCellReading reading = ReadCell(text);
      const bool written = HasWrittenCount(reading), withUnit = StatesQuantityWithUnit(reading);
      if (reading.Items.size() >= 2) block.Lists += rows[id];
      if (written) block.Counted += rows[id];
      if (withUnit) block.Quantities += rows[id];
      for (const TQuantity &quantity : reading.Quantities) block.ByUnit[size_t(quantity.Unit)] += rows[id];
      // Only the second end is tallied: the reader gives its unit to the first when that has none.
      for (const TRange &range : reading.Ranges) block.ByUnit[size_t(range.High.Unit)] += rows[id];
      // Kept only when it says more than one item or one bare number; the span reads those again.
      if (reading.Items.size() < 2 && !written && !withUnit) {
        // A word with a digit such as "I2C" has itself as a counted name and so keeps the plain
        // slot.
        if (reading.Counted.empty()) block.Bare.push_back(id);
        continue;
      }
      block.Kept.emplace_back(id, std::move(reading));
    }
  });
  qsizetype nonEmpty = 0, lists = 0, counted = 0, quantities = 0;
  std::array<qsizetype, size_t(TUnitKind::Euro) + 1> byUnit{};
  for (TBlock &block : blocks) {
    nonEmpty += block.NonEmpty, lists += block.Lists, counted += block.Counted, quantities += block.Quantities;
    for (size_t unit = 0; unit < byUnit.size(); ++unit) byUnit[unit] += block.ByUnit[unit];
    for (const TId id : block.Bare) FSlot[id] = kBare;
    for (auto &[id, reading] : block.Kept) {
      FSlot[id] = int32_t(FReadings.size());
      FReadings.push_back(std::move(reading));
    }
  }

  // Names are tried before items, so a column passing both tests is Names; 3 of 9 non-empty cells
  // are enough, 3 of 10 are not.
  if (AThirdOf(counted, nonEmpty))
    FKind = TValueListKind::Names;
  else if (AThirdOf(lists, nonEmpty))
    FKind = TValueListKind::Items;
  FQuantities = FKind == TValueListKind::Cells && AThirdOf(quantities, nonEmpty);
  if (!FQuantities) return;
  qsizetype most = 0;
  // Starts at 1 to pass over None, and a tie goes to the unit declared first in the enum.
  for (size_t unit = 1; unit < byUnit.size(); ++unit)
    if (byUnit[unit] > most) most = byUnit[unit], FUnit = TUnitKind(unit);
  if (FUnit == TUnitKind::None) FUnit = UnitOfTitle(grid.Cells(col, 0));
}

QString TColumnStatements::SpanText(const std::vector<TId> &texts) const {
  if (!FQuantities) return QString();
  std::optional<TQuantity> low, high;
  const auto take = [&](TQuantity quantity) {
    if (quantity.Unit == TUnitKind::None && FUnit != TUnitKind::None) {
      quantity.Unit = FUnit;
      quantity.Value = ScaledValue(quantity.Number, quantity.Power, FUnit);
    }
    if (quantity.Unit != FUnit) return;
    if (!low || quantity.Value < low->Value) low = quantity;
    if (!high || quantity.Value > high->Value) high = quantity;
  };
  TCellReading bare;
  for (const TId id : texts) {
    const TCellReading *reading = ReadingOf(id);
    // The reread is held outside the loop, so the pointer stays valid while it is used; the next
    // bare text overwrites it.
    if (BareNumber(id)) reading = &(bare = ReadCell(FGrid.TextOf(id)));
    if (!reading) continue;
    for (const TQuantity &quantity : reading->Quantities) take(quantity);
    for (const TRange &range : reading->Ranges) {
      take(range.Low);
      take(range.High);
    }
  }
  if (!low) return QString();
  // A column titled "Supply" with the cell "2.0-5.5" gives "from 2 V to 5.5 V", the unit coming
  // from the title.
  return QStringLiteral("from %1 to %2").arg(QuantityText(*low), QuantityText(*high));
}
