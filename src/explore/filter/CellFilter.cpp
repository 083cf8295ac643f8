#include "CellFilter.h"

#include "ColumnSort.h"
#include "StatedValue.h"
#include "TextRules.h"

#include <algorithm>
#include <optional>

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

bool KeyLess(const QString &a, const QString &b) { return CompareTextKeys(a, b) < 0; }

int CompareNumbers(double a, double b) { return a < b ? -1 : a > b ? 1 : 0; }

// A cell's quantity as the operand's unit reads it: its value where the operand has no unit or
// the same; a number without a unit in the operand's unit (and prefix, unless it has its own);
// none where the units differ.
std::optional<double> InUnitOf(const TQuantity &cell, const TQuantity &operand) {
  if (operand.Unit == TUnitKind::None || cell.Unit == operand.Unit) return cell.Value;
  if (cell.Unit != TUnitKind::None) return std::nullopt;
  return ScaledValue(cell.Number, cell.Power != 0 ? cell.Power : operand.Power, operand.Unit);
}

// The spans the cell states in the operand's unit: each range, and each quantity as a span of
// one value.
template <class Visit>
bool AnySpan(const TCellReading &reading, const TQuantity &operand, Visit visit) {
  for (const TRange &range : reading.Ranges) {
    const std::optional<double> low = InUnitOf(range.Low, operand), high = InUnitOf(range.High, operand);
    if (low && high && visit(std::min(*low, *high), std::max(*low, *high))) return true;
  }
  for (const TQuantity &quantity : reading.Quantities)
    if (const std::optional<double> value = InUnitOf(quantity, operand); value && visit(*value, *value)) return true;
  return false;
}

// The operator at the first place after the start, outside quotes, where one stands; -1 when
// none does.
qsizetype InnerOperator(QStringView text, const TOperatorToken *&op) {
  bool quoted = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'"')
      quoted = !quoted;
    else if (!quoted && i > 0 && (op = LeadingOperator(text.sliced(i))))
      return i;
  }
  return -1;
}

// An end without a unit takes the other's unit and, unless it has its own, its prefix: "8~16MHz"
// and "8MHz~16" are both 8 to 16 MHz.
void ShareUnit(TQuantity &bare, const TQuantity &other) {
  if (bare.Unit != TUnitKind::None || other.Unit == TUnitKind::None) return;
  bare.Unit = other.Unit;
  bare.Power = bare.Power != 0 ? bare.Power : other.Power;
  bare.Value = ScaledValue(bare.Number, bare.Power, bare.Unit);
}

void ShareUnits(TQuantity &low, TQuantity &high) {
  ShareUnit(low, high);
  ShareUnit(high, low);
}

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
  std::optional<TCellReading> Stated;

  const TCellReading &Reading() {
    if (!Stated) Stated = ReadCell(Text);
    return *Stated;
  }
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
  std::sort(FEqualKeys.begin(), FEqualKeys.end(), KeyLess);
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
  if (text.startsWith(u'@')) return ParseHolds(text.sliced(1), test, warning);
  if (const TOperatorToken *op = LeadingOperator(text))
    return ParseComparison(*op, text.sliced(op->Token.size()), test);
  const TOperatorToken *op = nullptr;
  if (const qsizetype at = InnerOperator(text, op); at > 0)
    return ParseCounted(text.first(at), *op, text.sliced(at + op->Token.size()), test);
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
  // "=" and "<>" keep comparing texts, so that a value picked from a list keeps exactly its cells.
  const bool order = op.Operator != TCompareOperator::Equal && op.Operator != TCompareOperator::NotEqual;
  if (order && ReadQuantity(operand, test.Low) && test.Low.Unit != TUnitKind::None) {
    test.Kind = TKind::Quantity;
    return {};
  }
  test.ByNumber = FNumeric && !LexText(operand).Quoted;
  return ParseOperand(operand, test.ByNumber, test.Number, test.Key);
}

// "@x" and "@a~b": quantities, in one unit where both ends of a span are given one.
QString TCellFilter::ParseHolds(QStringView operand, TTest &test, QString &warning) const {
  operand = TrimView(operand);
  if (operand.isEmpty()) return QStringLiteral("A value is missing after \"@\": write one, as in @3.3 or @3.3V.");
  const qsizetype tilde = operand.indexOf(u'~');
  const QStringView low = tilde < 0 ? operand : operand.first(tilde);
  const QStringView high = tilde < 0 ? operand : operand.sliced(tilde + 1);
  for (const auto &[text, quantity] : {std::pair{low, &test.Low}, std::pair{high, &test.High}})
    if (!ReadQuantity(text, *quantity))
      return QStringLiteral(
                 "\"%1\" is not a quantity: write a number with an optional unit after \"@\", as in "
                 "@3.3V or @1.8~3.6.")
          .arg(TrimView(text).left(kQuotedLength));
  test.Kind = tilde < 0 ? TKind::Holds : TKind::HoldsAll;
  ShareUnits(test.Low, test.High);
  if (test.Low.Unit != test.High.Unit)
    return QStringLiteral("The two ends are in different units: write both in one, as in @1.8V~3.6V.");
  if (test.Low.Value > test.High.Value)
    warning = QStringLiteral("the span runs backwards: did you mean @%1~%2?")
                  .arg(TrimView(high).left(kQuotedLength), TrimView(low).left(kQuotedLength));
  return {};
}

// "name op n": the counts of the items whose name holds `name`, added up.
QString TCellFilter::ParseCounted(QStringView name, const TOperatorToken &op, QStringView count, TTest &test) const {
  test.Kind = TKind::Counted;
  test.Operator = op.Operator;
  test.Search = TWildcardSearch(LexText(TrimView(name)));
  count = TrimView(count);
  if (count.isEmpty())
    return QStringLiteral(
               "A count is missing after \"%1\": write one, as in UART>=2, or put the text in double "
               "quotes.")
        .arg(op.Token);
  if (!IsNumberCell(count, test.Number))
    return QStringLiteral(
               "\"%1\" is not a count: write a number after \"%2\", as in UART>=2, or put the text in "
               "double quotes.")
        .arg(count.left(kQuotedLength), op.Token);
  return {};
}

// A range of numbers where the column compares numbers and neither end is quoted, else of texts.
// One that runs backwards is kept (it passes nothing) with a warning.
QString TCellFilter::ParseRange(QStringView from, QStringView separator, QStringView to, TTest &test,
                                QString &warning) const {
  const bool quoted = LexText(from).Quoted || LexText(to).Quoted;
  if (!quoted && ReadQuantity(from, test.Low) && ReadQuantity(to, test.High) &&
      (test.Low.Unit != TUnitKind::None || test.High.Unit != TUnitKind::None)) {
    test.Kind = TKind::QuantityRange;
    ShareUnits(test.Low, test.High);
    if (test.Low.Unit != test.High.Unit)
      return QStringLiteral("The two ends are in different units: write both in one, as in 8MHz~16MHz.");
    if (test.Low.Value > test.High.Value)
      warning = QStringLiteral("the range runs backwards: did you mean %1%2%3?")
                    .arg(TrimView(to).left(kQuotedLength), separator, TrimView(from).left(kQuotedLength));
    return {};
  }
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

// Whether one of the items of a cell of more than one has the key.
bool TCellFilter::ItemEquals(const QString &key, TCell &cell) {
  const QStringList &items = cell.Reading().Items;
  return items.size() > 1 && std::any_of(items.begin(), items.end(),
                                         [&](const QString &item) { return CompareTextKeys(TextKey(item), key) == 0; });
}

bool TCellFilter::Passes(const TTest &test, TCell &cell) {
  switch (test.Kind) {
  case TKind::Contains:
    return test.Search.FoundIn(cell.Text);
  case TKind::Compare:
    if (test.ByNumber) return cell.IsNumber() && Holds(test.Operator, CompareNumbers(cell.Value, test.Number));
    if (!FNumeric && test.Operator == TCompareOperator::NotEqual)
      return CompareTextKeys(cell.Key(), test.Key) != 0 && !ItemEquals(test.Key, cell);
    return Holds(test.Operator, CompareTextKeys(cell.Key(), test.Key));
  case TKind::Range:
    if (test.ByNumber) return cell.IsNumber() && cell.Value >= test.Number && cell.Value <= test.Number2;
    return CompareTextKeys(cell.Key(), test.Key) >= 0 && CompareTextKeys(cell.Key(), test.Key2) <= 0;
  case TKind::Holds:
    return AnySpan(cell.Reading(), test.Low,
                   [&](double low, double high) { return low <= test.Low.Value && test.Low.Value <= high; });
  case TKind::HoldsAll:
    return AnySpan(cell.Reading(), test.Low,
                   [&](double low, double high) { return low <= test.Low.Value && test.High.Value <= high; });
  case TKind::Quantity:
    return AnySpan(cell.Reading(), test.Low, [&](double low, double high) {
      return Holds(test.Operator, CompareNumbers(low, test.Low.Value)) ||
             Holds(test.Operator, CompareNumbers(high, test.Low.Value));
    });
  case TKind::QuantityRange: {
    const std::optional<TPlotValue> value = StatedValue(cell.Reading(), test.Low.Unit);
    return value && test.Low.Value <= value->Value && value->Value <= test.High.Value;
  }
  case TKind::Counted: {
    double sum = 0;
    for (const TCountedItem &item : cell.Reading().Counted)
      if (test.Search.FoundIn(item.Name)) sum += item.Count;
    return Holds(test.Operator, CompareNumbers(sum, test.Number));
  }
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
  TCell cell{text, FKeyStore, -1, false, false, 0, std::nullopt};
  if (!FEqualNumbers.empty() && cell.IsNumber() &&
      std::binary_search(FEqualNumbers.begin(), FEqualNumbers.end(), cell.Value))
    return true;
  if (!FEqualKeys.empty()) {
    const QStringView key = cell.Key();
    const auto at = std::lower_bound(FEqualKeys.begin(), FEqualKeys.end(), key,
                                     [](const QString &a, QStringView b) { return CompareTextKeys(a, b) < 0; });
    if (at != FEqualKeys.end() && CompareTextKeys(*at, key) == 0) return true;
    if (!FNumeric && cell.Reading().Items.size() > 1)
      for (const QString &item : cell.Reading().Items)
        if (std::binary_search(FEqualKeys.begin(), FEqualKeys.end(), TextKey(item), KeyLess)) return true;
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

std::optional<TNumberTest> TCellFilter::NumberTest() const {
  if (!Filters() || FAlternatives != 1) return std::nullopt;
  if (FTests.empty()) {
    if (FEqualNumbers.size() != 1) return std::nullopt;
    return TNumberTest{TCompareOperator::Equal, false, FEqualNumbers.front(), 0};
  }
  const TTest &test = FTests.front();
  if (!test.ByNumber || (test.Kind != TKind::Compare && test.Kind != TKind::Range)) return std::nullopt;
  return TNumberTest{test.Operator, test.Kind == TKind::Range, test.Number, test.Number2};
}
