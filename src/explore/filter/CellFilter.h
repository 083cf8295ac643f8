#pragma once
// One column's filter input, parsed once and then matched against many cells.
//
//   text              the cell contains the text ("a" to "z" without regard to case); "*" in it
//                     stands for any run of characters, "?" for any one character
//   "text"            the same, every character taken as it is ("" inside is one quote)
//   =x <>x !=x ≠x     equal / not equal
//   >x >=x ≥x <x <=x ≤x  greater / less
//   a~b  a..b         from a to b, both included
//   /expr/            the regular expression finds a match in the cell, ignoring case
//   p|q               the cell passes p or q or both; blanks around "|" do not count
//   @x  @x unit       one of the ranges the cell states holds x (ends included), or one of its
//                     quantities equals x ("@3.3" passes "2.0-5.5")
//   @a~b              one of its ranges holds all of a to b
//   >=16MHz <$1 …     an order comparison whose operand has a unit: some quantity the cell
//                     states, or an end of one of its ranges, satisfies it ("=" and "<>" still
//                     compare texts)
//   8MHz~16MHz        an end has a unit: the one value the cell states (StatedValue.h: a range
//                     at its middle, of several the largest, a number without a unit in the
//                     unit without prefix, as a plot places it) lies from a to b, both included
//   name op n         the counts of the cell's items whose name holds `name` (as a plain text
//                     finds it) add up to satisfy the comparison ("*ART>=2"; none counts 0)
//
// Where the operand has a unit, a cell's quantities of another unit do not pass, and a number
// without a unit is read in the operand's unit and prefix ("40" is 40 MHz to ">=16MHz"); an
// operand without a unit compares the quantities' values after their prefixes. In a text column
// "=x" also passes a cell one of whose items equals x, and "<>x" passes when neither the cell
// nor any of its items does (see CellReading for what a cell states).
//
// In a numeric column a comparison or a range whose operands are numbers passes only the cells
// that are numbers, by the value the column sort gives them; a cell that is no number (empty,
// "N/A", "64K") passes none of them. An operand in quotes, and every operand in a text column,
// compares the cells' texts in the text order of the text sort. An input that is no valid filter
// is kept with the reason and matches every cell, so it filters nothing.
#include "CellReading.h"
#include "FilterSyntax.h"
#include "WildcardSearch.h"

#include <QRegularExpression>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// An input that is one comparison or one range of the cells' numbers: how far a number lies from
// it can then be told.
struct TNumberTest {
  TCompareOperator Operator = TCompareOperator::Equal;  // of a comparison
  bool Range = false;                                   // from Number to Number2, both included
  double Number = 0, Number2 = 0;
};

class TCellFilter {
public:
  TCellFilter() = default;
  TCellFilter(QStringView input, bool numeric);

  // No input, or only blanks.
  bool IsEmpty() const { return FAlternatives == 0 && FError.isEmpty(); }
  bool IsValid() const { return FError.isEmpty(); }
  // Whether any cell can fail: the input is valid and not empty.
  bool Filters() const { return FAlternatives > 0 && FError.isEmpty(); }
  // Why the input is no filter, for the user; empty when it is valid.
  const QString &Error() const { return FError; }
  // What in a valid input looks like a slip (a range that runs backwards); empty when nothing does.
  const QString &Warning() const { return FWarning; }
  // Whether a cell passes; every cell does when the filter is empty or invalid. A regular
  // expression gives up on a cell that would take it too long to match: the filter then
  // becomes invalid, with the reason, and passes every cell from there on.
  bool Matches(QStringView cell);
  // The input as one comparison or range of numbers; none for any other input, or several
  // alternatives.
  std::optional<TNumberTest> NumberTest() const;

private:
  enum class TKind { Contains, Compare, Range, Pattern, Holds, HoldsAll, Quantity, QuantityRange, Counted };
  // One alternative.
  struct TTest {
    TKind Kind = TKind::Contains;
    TCompareOperator Operator = TCompareOperator::Equal;
    bool ByNumber = false;  // compares the cells' numbers, not their texts
    double Number = 0, Number2 = 0;
    QString Key, Key2;       // text operands as keys of the text order
    TWildcardSearch Search;  // Contains; the name of Counted
    TQuantity Low, High;     // the operands of Holds, HoldsAll, Quantity and QuantityRange
    QRegularExpression Pattern;
  };
  // What a cell is, worked out when a test first needs it.
  struct TCell;

  QString ParseAlternative(const TAlternative &alternative, TTest &test, QString &warning) const;
  QString ParseComparison(const TOperatorToken &op, QStringView operand, TTest &test) const;
  QString ParseRange(QStringView from, QStringView separator, QStringView to, TTest &test, QString &warning) const;
  QString ParseOperand(QStringView operand, bool byNumber, double &number, QString &key) const;
  QString ParseHolds(QStringView operand, TTest &test, QString &warning) const;
  QString ParseCounted(QStringView name, const TOperatorToken &op, QStringView count, TTest &test) const;
  bool ItemEquals(const QString &key, TCell &cell);
  void GatherEqualities();
  bool Passes(const TTest &test, TCell &cell);

  bool FNumeric = false;
  size_t FAlternatives = 0;
  std::vector<TTest> FTests;  // every alternative but "="
  // The "=" alternatives, sorted, looked up rather than tried one by one: an input written from
  // a value list can hold thousands.
  std::vector<double> FEqualNumbers;
  std::vector<QString> FEqualKeys;
  QString FError, FWarning;
  QString FKeyStore;  // a cell's key, while a test compares it
};
