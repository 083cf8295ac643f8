#pragma once
// One column's filter input, parsed once and then matched against many cells.
//
//   text          the cell contains the text (trimmed, "a" to "z" without regard to case)
//   =x <>x !=x    equal / not equal
//   >x >=x <x <=x greater / less
//   a~b  a..b     from a to b, both included
//   /expr/        the regular expression finds a match in the cell, ignoring case
//
// In a numeric column comparisons and ranges go by the value the column sort gives a cell;
// in a text column by the trimmed, upper-cased text, code unit by code unit, as the text sort
// compares. An input that is no valid filter for its column is kept with the reason and
// matches every cell, so it filters nothing.
#include <QRegularExpression>
#include <QString>
#include <QStringView>

class TCellFilter {
public:
  enum class TKind { None, Contains, Compare, Range, Pattern };
  enum class TOperator { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

  TCellFilter() = default;
  TCellFilter(QStringView input, bool numeric);

  TKind Kind() const { return FKind; }
  // No input, or only blanks.
  bool IsEmpty() const { return FKind == TKind::None && FError.isEmpty(); }
  bool IsValid() const { return FError.isEmpty(); }
  // Why the input is no filter, for the user; empty when it is valid.
  const QString &Error() const { return FError; }
  // Whether a cell passes; every cell does when the filter is empty or invalid. A regular
  // expression gives up on a cell that would take it too long to match: the filter then
  // becomes invalid, with the reason, and passes every cell from there on.
  bool Matches(QStringView cell);

private:
  void Parse(QStringView input);
  void ParseComparison(TOperator op, QStringView operand);
  void ParseRange(QStringView from, QStringView to);
  void ParsePattern(QStringView expression);
  bool ParseOperand(QStringView operand, double &number, QString &text);
  bool Compare(TOperator op, QStringView cell) const;
  int CompareWith(QStringView cell, double number, const QString &text) const;

  bool FNumeric = false;
  TKind FKind = TKind::None;
  TOperator FOperator = TOperator::Equal;
  QString FText;   // the trimmed, upper-cased operand or lower bound
  QString FText2;  // the upper bound of a text range
  double FNumber = 0, FNumber2 = 0;
  QRegularExpression FPattern;
  QString FError;
};
