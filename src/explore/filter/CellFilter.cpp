#include "CellFilter.h"

#include "ColumnSort.h"
#include "TextRules.h"

#include <algorithm>

namespace {

// A regular expression gives up on a cell after this many steps of its matcher: enough for
// any sensible expression on a cell, and it ends one that would backtrack for ever within
// milliseconds.
const QString kMatchLimit = QStringLiteral("(*LIMIT_MATCH=100000)");

// How much of a typed text a message repeats, and how many warnings a tooltip lists.
constexpr qsizetype kQuotedLength = 40;
constexpr qsizetype kWarningsListed = 3;

bool Holds(TCompareOperator op, int order) {
  switch (op) {
  case TCompareOperator::Equal:
    return order == 0;
  case TCompareOperator::NotEqual:
    return order != 0;
  case TCompareOperator::Less:
    return order < 0;
  case TCompareOperator::LessOrEqual:
    return order <= 0;
  case TCompareOperator::Greater:
    return order > 0;
  case TCompareOperator::GreaterOrEqual:
    return order >= 0;
  }
  return true;
}

int CompareNumbers(double a, double b) { return a < b ? -1 : a > b ? 1 : 0; }

}  // namespace

// What a cell is, worked out when a test first needs it: a cell is looked at by every
// alternative, but converted and upper-cased once.
struct TCellFilter::TCell {
  QStringView Text;
  QString &KeyStore;   // reused from cell to cell, so that keys cost no allocation
  int8_t Number = -1;  // -1 not yet known, 0 no number, 1 a number
  bool HasKey = false;
  bool GaveUp = false;  // a regular expression gave up on the cell
  double Value = 0;

  bool IsNumber() {
    if (Number < 0) Number = IsNumberCell(Text, Value) ? 1 : 0;
    return Number == 1;
  }
  QStringView Key() {
    if (!HasKey) {
      KeyStore.resize(0);
      AppendTextKey(KeyStore, Text);
      HasKey = true;
    }
    return KeyStore;
  }
};

TCellFilter::TCellFilter(QStringView input, bool numeric) : FNumeric(numeric) {
  if (IsBlank(input)) return;
  std::vector<TAlternative> alternatives;
  qsizetype open = 0;
  const bool closed = SplitAlternatives(input, alternatives, open);
  const auto which = [&](qsizetype i) {
    return alternatives.size() > 1 ? QStringLiteral("Alternative %1: ").arg(i + 1) : QString();
  };
  if (!closed) {
    FError = which(open) + QStringLiteral("A double quote is not closed; end the text with \".");
    return;
  }
  QStringList warnings;
  FTests.resize(alternatives.size());
  for (size_t i = 0; i < alternatives.size(); ++i) {
    QString warning;
    const QString error = ParseAlternative(alternatives[i], FTests[i], warning);
    if (!error.isEmpty()) {
      FError = which(qsizetype(i)) + error;
      return;
    }
    if (!warning.isEmpty() && warnings.size() < kWarningsListed) warnings << which(qsizetype(i)) + warning;
  }
  FWarning = warnings.join(u'\n');
  FAlternatives = alternatives.size();
  GatherEqualities();
}

void TCellFilter::GatherEqualities() {
  std::vector<TTest> others;
  for (TTest &test : FTests) {
    if (test.Kind != TKind::Compare || test.Operator != TCompareOperator::Equal)
      others.push_back(std::move(test));
    else if (test.ByNumber)
      FEqualNumbers.push_back(test.Number);
    else
      FEqualKeys.push_back(test.Key);
  }
  FTests = std::move(others);
  std::sort(FEqualNumbers.begin(), FEqualNumbers.end());
  const auto keyLess = [](const QString &a, const QString &b) { return CompareTextKeys(a, b) < 0; };
  std::sort(FEqualKeys.begin(), FEqualKeys.end(), keyLess);
}

QString TCellFilter::ParseAlternative(const TAlternative &alternative, TTest &test, QString &warning) const {
  const QStringView text = TrimView(alternative.Text);
  if (text.isEmpty()) return QStringLiteral("Nothing is written here; write a filter on each side of every \"|\".");
  if (alternative.Pattern) {
    test.Kind = TKind::Pattern;
    test.Pattern = QRegularExpression(kMatchLimit + text.sliced(1, text.size() - 2).toString(),
                                      QRegularExpression::CaseInsensitiveOption);
    if (test.Pattern.isValid()) return {};
    const qsizetype at = test.Pattern.patternErrorOffset() - kMatchLimit.size();
    return QStringLiteral("Not a valid regular expression: %1 (at character %2).")
        .arg(test.Pattern.errorString())
        .arg(std::max<qsizetype>(at, 0) + 1);
  }
  if (const TOperatorToken *op = LeadingOperator(text))
    return ParseComparison(*op, text.sliced(op->Token.size()), test);
  for (const QStringView separator : {QStringView(u"~"), QStringView(u"..")})
    if (const qsizetype at = IndexOutsideQuotes(text, separator); at >= 0)
      return ParseRange(text.first(at), separator, text.sliced(at + separator.size()), test, warning);
  test.Kind = TKind::Contains;
  test.Search = TWildcardSearch(LexText(text));
  return {};
}

QString TCellFilter::ParseOperand(QStringView operand, bool byNumber, double &number, QString &key) const {
  operand = TrimView(operand);
  if (!byNumber) {
    key = TextKey(LexText(operand).Units);
    return {};
  }
  if (operand.isEmpty()) return QStringLiteral("A number is missing: this column compares numbers.");
  if (!IsNumberCell(operand, number))
    return QStringLiteral("\"%1\" is not a number: this column compares numbers, or texts in double quotes.")
        .arg(operand.left(kQuotedLength));
  return {};
}

QString TCellFilter::ParseComparison(const TOperatorToken &op, QStringView operand, TTest &test) const {
  test.Kind = TKind::Compare;
  test.Operator = op.Operator;
  test.ByNumber = FNumeric && !LexText(operand).Quoted;
  return ParseOperand(operand, test.ByNumber, test.Number, test.Key);
}

// A range of numbers where the column compares numbers and neither end is quoted, else of texts.
// One that runs backwards is kept (it passes nothing) with a warning.
QString TCellFilter::ParseRange(QStringView from, QStringView separator, QStringView to, TTest &test,
                                QString &warning) const {
  test.Kind = TKind::Range;
  test.ByNumber = FNumeric && !LexText(from).Quoted && !LexText(to).Quoted;
  QString error = ParseOperand(from, test.ByNumber, test.Number, test.Key);
  if (error.isEmpty()) error = ParseOperand(to, test.ByNumber, test.Number2, test.Key2);
  if (!error.isEmpty()) return error;
  const bool backwards = test.ByNumber ? test.Number > test.Number2 : CompareTextKeys(test.Key, test.Key2) > 0;
  if (backwards)
    warning = QStringLiteral("the range runs backwards: did you mean %1%2%3?")
                  .arg(TrimView(to).left(kQuotedLength), separator, TrimView(from).left(kQuotedLength));
  return {};
}

bool TCellFilter::Passes(const TTest &test, TCell &cell) {
  switch (test.Kind) {
  case TKind::Contains:
    return test.Search.FoundIn(cell.Text);
  case TKind::Compare:
    if (test.ByNumber) return cell.IsNumber() && Holds(test.Operator, CompareNumbers(cell.Value, test.Number));
    return Holds(test.Operator, CompareTextKeys(cell.Key(), test.Key));
  case TKind::Range:
    if (test.ByNumber) return cell.IsNumber() && cell.Value >= test.Number && cell.Value <= test.Number2;
    return CompareTextKeys(cell.Key(), test.Key) >= 0 && CompareTextKeys(cell.Key(), test.Key2) <= 0;
  case TKind::Pattern: {
    const QRegularExpressionMatch match = test.Pattern.match(TrimView(cell.Text));
    if (!match.isValid()) cell.GaveUp = true;
    return match.hasMatch();
  }
  }
  return true;
}

bool TCellFilter::Matches(QStringView text) {
  if (!Filters()) return true;
  TCell cell{text, FKeyStore};
  if (!FEqualNumbers.empty() && cell.IsNumber() &&
      std::binary_search(FEqualNumbers.begin(), FEqualNumbers.end(), cell.Value))
    return true;
  if (!FEqualKeys.empty()) {
    const QStringView key = cell.Key();
    const auto at = std::lower_bound(FEqualKeys.begin(), FEqualKeys.end(), key,
                                     [](const QString &a, QStringView b) { return CompareTextKeys(a, b) < 0; });
    if (at != FEqualKeys.end() && CompareTextKeys(*at, key) == 0) return true;
  }
  for (const TTest &test : FTests) {
    const bool passes = Passes(test, cell);
    if (cell.GaveUp) {
      FError = QStringLiteral("The regular expression takes too long to match; simplify it.");
      return true;
    }
    if (passes) return true;
  }
  return false;
}
