#pragma once
// Sorting the grid's data rows by one column: numerically for the columns listed in
// NumericColumns, by text for all others.
#include "TStringGrid.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

// Titles of the columns that sort numerically, in table order.
inline constexpr std::array<QStringView, 17> NumericColumns = {
    u"MIPS",    u"Progr (Kb)", u"Progr (WWord)", u"RAM (B)",  u"EEPROM", u"I/O Pins", u"Pins",     u"DMA", u"Compars",
    u"C Touch", u"Mhz",        u"A/D Chan.",     u"A/D Bits", u"CAN",    u"Mot PWM",  u"SMPS PWM", u"QEI"};

// Whether a column with this title sorts numerically: both sides trimmed and upper-cased
// (a-z only), then compared code unit by code unit.
bool IsNumericColumn(const QString &title);

// The number a cell counts as in a numeric column: its trimmed text converted as a decimal,
// stored in a double; 0 when it is no number.
double CellNumber(QStringView cell);
// Whether the cell is a number by that conversion; `value` receives it when it is.
bool IsNumberCell(QStringView cell, double &value);

// The keys of the text order (TextKey) of texts of the grid, as views into `keys`, which
// receives them one after another: one string rather than a string per text.
std::vector<QStringView> TextKeysOf(const TStringGrid &grid, const std::vector<TTextPool::TId> &texts, QString &keys);

// Numeric keys that differ by this or less never pass each other: the 80-bit extended value
// nearest to 0.001 (significand 83126E978D4FDF3B hex, exponent -10).
static_assert(std::numeric_limits<long double>::digits == 64, "needs the x87 80-bit extended type");
inline constexpr long double NumericSortTolerance = 0x83126E978D4FDF3Bp-73L;

// Sorts rows 1 .. RowCount-1 ascending by the column, in the order a top-to-bottom bubble sort
// of neighbours gives (the tolerance above makes that order depend on the method). Cells
// outside ColCount stay where they are. Raises ERangeError ("Range check error") when the row
// indices do not fit 16 bits: on a one-row grid or one of 65,538 rows or more before anything
// moves; on a grid of 65,537 rows after the first pass, whose swaps stay applied. A column at
// or past ColCount changes nothing: its cells do not move with the rows.
void SortByColumn(TStringGrid &grid, uint8_t column);

// The same order without the 16-bit limits of the family view: any column below ColCount and
// any number of rows, without range errors (a column outside the grid changes nothing). For
// the views that join or open tables beyond a family's limits.
void SortRowsByColumn(TStringGrid &grid, int column);
