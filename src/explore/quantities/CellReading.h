#pragma once
// What a cell states, read the way an engineer reads a datasheet cell:
//
//   items      the parts between "," and ";" outside parentheses, trimmed, empty ones left out
//              ("PDIP, SOIC" is two; "1-MSSP (SPI/I2C)" is one)
//   quantities a number (converted as the sort converts a cell), an optional prefix
//              (p n µ u m k K M G) and an optional unit (Hz V A W B byte bit s °C C % $ €), with or
//              without a blank between; "$" and "€" may also stand before the number. Words after
//              it do not change it ("8 MHz FRC"). Before a byte or bit unit k, K, M and G are
//              powers of 1024, elsewhere of 1000. "4/8 MHz" is two quantities, both in MHz.
//   ranges     two quantities joined by "-", "–", "to", "~", ".." or "…" ("-40 to 85°C"); a
//              unit after the second applies to the first when that has none. A range's ends
//              are not among the quantities.
//   counted    a whole number, then "-", "x", "×" or a blank, then a name that is not a unit
//              ("2-UART", "1 x 8-bit", "5 IC"); the name is not read for quantities and the
//              count is no quantity. An item with neither a count nor a number is its own name,
//              counted once ("USB").
//
// A number stands on its own: one inside a word ("PIC18F242", "I2C") is none. Reading never
// fails and takes time in proportion to the cell's length; a text it cannot read states nothing.
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <vector>

enum class TUnitKind { None, Hertz, Volt, Ampere, Watt, Byte, Bit, Second, Celsius, Percent, Dollar, Euro };

struct TQuantity {
  double Value = 0;  // in the unit without prefix ("16 MHz" is 16e6)
  TUnitKind Unit = TUnitKind::None;
  double Number = 0;  // as written, before the prefix
  int Power = 0;      // the prefix as a power of a thousand (k 1, M 2, m -1, none 0)
};

struct TRange {
  TQuantity Low, High;  // as written: Low may be the larger
};

struct TCountedItem {
  QString Name;
  int Count = 1;
};

struct TCellReading {
  QStringList Items;
  std::vector<TQuantity> Quantities;
  std::vector<TRange> Ranges;
  std::vector<TCountedItem> Counted;
};

TCellReading ReadCell(QStringView cell);

// Whether the trimmed text is exactly one quantity (a filter's operand: "3.3", "16MHz", "$1").
bool ReadQuantity(QStringView text, TQuantity &quantity);

// A quantity's number in another unit: `number` scaled by `power` thousands (1024s before a byte
// or bit unit), as the reader scales what it reads.
double ScaledValue(double number, int power, TUnitKind unit);
