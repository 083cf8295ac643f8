/*
 * Turns the text typed for a column into one kind of test and applies it to cells. The constructor
 * parses once, trying a pattern between slashes, a leading operator and a range in that order, and
 * falls back to a search for the text anywhere in the cell. Matches then follows the kind stored,
 * comparing numbers or upper-cased text as the column asks. A failed parse sets FError and leaves
 * FKind as it was.
 */
#include "CellFilter.h"

#include "ColumnSort.h"

#include "DecimalConversion.h"
#include "TextRules.h"

#include <array>

namespace {

// A regular expression gives up on a cell after this many steps of its matcher: enough for
// any sensible expression on a cell, and it ends one that would backtrack for ever within
// milliseconds.
const QString kMatchLimit = QStringLiteral("(*LIMIT_MATCH=100000)");

struct TOperatorToken {
  QStringView Token;
  TCellFilter::TOperator Operator;
};
// Two-character operators first, so that ">=" is not read as ">" followed by "=".
constexpr std::array<TOperatorToken, 7> kOperators = {{
    {u"<>", TCellFilter::TOperator::NotEqual},
    {u"!=", TCellFilter::TOperator::NotEqual},
    {u">=", TCellFilter::TOperator::GreaterOrEqual},
    {u"<=", TCellFilter::TOperator::LessOrEqual},
    {u"=", TCellFilter::TOperator::Equal},
    {u">", TCellFilter::TOperator::Greater},
    {u"<", TCellFilter::TOperator::Less},
}};

inline char16_t AsciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }

// Compares the cell, upper-cased, with an upper-cased key by unsigned code units, the shorter
// text first where one begins the other: below zero, zero or above zero.
int CompareUpperCased(QStringView cell, QStringView key) {
  // Digits get no special treatment: "10" comes before "9", because the first differing unit
  // decides.
  const qsizetype n = std::min(cell.size(), key.size());
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t a = AsciiUpper(cell[i].unicode()), b = key[i].unicode();
    if (a != b) return a < b ? -1 : 1;
  }
  return cell.size() < key.size() ? -1 : cell.size() > key.size() ? 1 : 0;
}

}  // namespace

TCellFilter::TCellFilter(QStringView input, bool numeric) : FNumeric(numeric) { Parse(TrimView(input)); }

void TCellFilter::Parse(QStringView input) {
  if (input.isEmpty()) return;
  // The length test keeps a lone "/" from serving as both slashes; it is searched for as plain
  // text.
  if (input.size() >= 2 && input.front() == u'/' && input.back() == u'/')
    return ParsePattern(input.sliced(1, input.size() - 2));
  // Operators come before ranges, so in a text column ">a~b" compares with the whole text "a~b".
  for (const TOperatorToken &op : kOperators)
    if (input.startsWith(op.Token)) return ParseComparison(op.Operator, TrimView(input.sliced(op.Token.size())));
  // The tilde wins over the dots: "1..5~9" splits into "1..5" and "9".
  if (const qsizetype tilde = input.indexOf(u'~'); tilde >= 0)
    return ParseRange(input.first(tilde), input.sliced(tilde + 1));
  if (const qsizetype dots = input.indexOf(u".."); dots >= 0)
    return ParseRange(input.first(dots), input.sliced(dots + 2));
  FKind = TKind::Contains;
  FText = UpperCase(input.toString());
}

// Fills only the output that the column's type uses. A text column accepts an empty operand, so
// "=" alone finds blank cells.
bool TCellFilter::ParseOperand(QStringView operand, double &number, QString &text) {
  operand = TrimView(operand);
  if (!FNumeric) {
    text = UpperCase(operand.toString());
    return true;
  }
  long double value = 0;
  if (!TextToExtended(operand, value)) {
    FError = operand.isEmpty()
                 ? QStringLiteral("A number is missing: this column compares numbers.")
                 : QStringLiteral("\"%1\" is not a number: this column compares numbers.").arg(operand.left(40));
    return false;
  }
  // Cells are compared as double, so the operand is rounded to double too; the extra digits of a
  // long double 0.1 would make "=0.1" miss.
  number = static_cast<double>(value);
  return true;
}

void TCellFilter::ParseComparison(TOperator op, QStringView operand) {
  if (!ParseOperand(operand, FNumber, FText)) return;
  FKind = TKind::Compare;
  FOperator = op;
}

void TCellFilter::ParseRange(QStringView from, QStringView to) {
  // FKind is set only after both ends parse, so a half-read range is not applied. The ends are not
  // swapped: with "9~2", 5 already fails the lower bound.
  if (!ParseOperand(from, FNumber, FText) || !ParseOperand(to, FNumber2, FText2)) return;
  FKind = TKind::Range;
}

void TCellFilter::ParsePattern(QStringView expression) {
  FPattern = QRegularExpression(kMatchLimit + expression.toString(), QRegularExpression::CaseInsensitiveOption);
  if (!FPattern.isValid()) {
    // The offset counts the 21 characters of the limit prefix, which the user did not type: offset
    // 24 is reported as character 4.
    const qsizetype at = FPattern.patternErrorOffset() - kMatchLimit.size();
    FError = QStringLiteral("Not a valid regular expression: %1 (at character %2).")
                 .arg(FPattern.errorString())
                 .arg(std::max<qsizetype>(at, 0) + 1);
    return;
  }
  FKind = TKind::Pattern;
}

int TCellFilter::CompareWith(QStringView cell, double number, const QString &text) const {
  if (!FNumeric) return CompareUpperCased(TrimView(cell), text);
  const double value = CellNumber(cell);
  return value < number ? -1 : value > number ? 1 : 0;
}

bool TCellFilter::Compare(TOperator op, QStringView cell) const {
  const int order = CompareWith(cell, FNumber, FText);
  switch (op) {
    case TOperator::Equal: return order == 0;
    case TOperator::NotEqual: return order != 0;
    case TOperator::Less: return order < 0;
    case TOperator::LessOrEqual: return order <= 0;
    case TOperator::Greater: return order > 0;
    case TOperator::GreaterOrEqual: return order >= 0;
  }
  return true;
}

bool TCellFilter::Matches(QStringView cell) {
  switch (FKind) {
    case TKind::None: return true;
    case TKind::Contains: return IndexOfIgnoringAsciiCase(cell, FText) >= 0;
    case TKind::Compare: return Compare(FOperator, cell);
    case TKind::Range:
      return CompareWith(cell, FNumber, FText) >= 0 && CompareWith(cell, FNumber2, FText2) <= 0;
    case TKind::Pattern: {
      const QRegularExpressionMatch match = FPattern.match(TrimView(cell));
      if (match.isValid()) return match.hasMatch();
      // A match that hit the limit is invalid, which differs from not matching. Dropping the test
      // lets this cell and all later ones through without paying the cost again; answers already
      // given for earlier cells stand.
      FKind = TKind::None;
      FError = QStringLiteral("The regular expression takes too long to match; simplify it.");
      return true;
    }
  }
  return true;
}
