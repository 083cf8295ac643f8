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
//
// In a numeric column a comparison or a range whose operands are numbers passes only the cells
// that are numbers, by the value the column sort gives them; a cell that is no number (empty,
// "N/A", "64K") passes none of them. An operand in quotes, and every operand in a text column,
// compares the cells' texts in the text order of the text sort. An input that is no valid filter
// is kept with the reason and matches every cell, so it filters nothing.
#include "FilterSyntax.h"
#include "WildcardSearch.h"

#include <QRegularExpression>
#include <QString>
#include <QStringView>

#include <vector>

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

private:
  enum class TKind { Contains, Compare, Range, Pattern };
  // One alternative.
  struct TTest {
    TKind Kind = TKind::Contains;
    TCompareOperator Operator = TCompareOperator::Equal;
    bool ByNumber = false;  // compares the cells' numbers, not their texts
    double Number = 0, Number2 = 0;
    QString Key, Key2;       // text operands as keys of the text order
    TWildcardSearch Search;  // Contains
    QRegularExpression Pattern;
  };
  // What a cell is, worked out when a test first needs it.
  struct TCell;

  QString ParseAlternative(const TAlternative &alternative, TTest &test, QString &warning) const;
  QString ParseComparison(const TOperatorToken &op, QStringView operand, TTest &test) const;
  QString ParseRange(QStringView from, QStringView separator, QStringView to, TTest &test, QString &warning) const;
  QString ParseOperand(QStringView operand, bool byNumber, double &number, QString &key) const;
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
