// One column's filter under arbitrary inputs and cells, for a numeric and for a text column:
// no crash, no hang (an expression that would backtrack for ever gives up within the target's
// time-out), and agreement with plain references:
//   an empty or invalid filter passes every cell, and a filter that gives up stays invalid;
//   plain text passes exactly the cells that contain it, "a" to "z" in either case;
//   a comparison compares the cell's number (numeric column) or its trimmed, upper-cased text
//   code unit by code unit (text column) with the operand's;
//   a~b passes what >=a and <=b together pass, valid exactly when both are; a..b is a~b;
//   <>x and !=x pass exactly what =x does not, valid exactly when it is;
//   an expression passes the cells it finds a match in, ignoring case, while it has not given up.
#include "CellFilter.h"
#include "ColumnSort.h"
#include "FuzzSupport.h"

#include <QRegularExpression>

#include <array>
#include <optional>

namespace {

// Operators, range marks, expression characters, digits with the parts of a number, letters
// in both cases, blanks around operands and a code unit past Latin-1. '\n' separates cells.
const char16_t kAlphabet[] = {'<', '>', '=', '!', '~', '.', '.', '/', '/', '*', '+', '(', ')', '|',
                              '?', '[', ']', '\\', '^', '$', '{', '}', ',', '0', '1', '5', '9', '-',
                              'e', 'E', 'a', 'A', 'b', 'B', ' ', ' ', '\t', 0xE9, 0x131, '\n'};

QString Upper(QStringView text) { return fuzz::AsciiUpper(text); }

struct TOperand {
  double Number = 0;
  QString Text;  // trimmed, upper-cased
};

TOperand OperandOf(QStringView text) { return {CellNumber(text), Upper(fuzz::TrimmedView(text))}; }

// Below zero, zero or above zero as the cell orders before, with or after the operand.
int Order(QStringView cell, const TOperand &operand, bool numeric) {
  if (numeric) {
    const double value = CellNumber(cell);
    return value < operand.Number ? -1 : value > operand.Number ? 1 : 0;
  }
  const int order = Upper(fuzz::TrimmedView(cell)).compare(operand.Text);
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

struct TComparisonRule {
  QStringView Token;
  bool (*Holds)(int order);
};
// The operators in the order a plain reading tries them: two characters before one.
const std::array<TComparisonRule, 7> kComparisons = {{
    {u"<>", [](int o) { return o != 0; }},
    {u"!=", [](int o) { return o != 0; }},
    {u">=", [](int o) { return o >= 0; }},
    {u"<=", [](int o) { return o <= 0; }},
    {u"=", [](int o) { return o == 0; }},
    {u">", [](int o) { return o > 0; }},
    {u"<", [](int o) { return o < 0; }},
}};

// Matches every cell in turn, checking what holds for any filter: no input or an invalid one
// passes everything, and a filter that turns invalid (an expression giving up) stays so.
std::vector<bool> MatchAll(TCellFilter &filter, const QStringList &cells) {
  std::vector<bool> passed;
  for (const QString &cell : cells) {
    const bool wasValid = filter.IsValid();
    const bool pass = filter.Matches(cell);
    passed.push_back(pass);
    FUZZ_CHECK(filter.IsValid() || pass, "an invalid filter (%s) stopped %s",
               fuzz::Dump(filter.Error()).c_str(), fuzz::Dump(cell).c_str());
    FUZZ_CHECK(wasValid || !filter.IsValid(), "a filter turned valid again");
    FUZZ_CHECK(!filter.IsEmpty() || pass, "an empty filter stopped %s", fuzz::Dump(cell).c_str());
  }
  return passed;
}

void CheckSame(const QString &input, const QString &other, bool numeric, const QStringList &cells,
               bool negated) {
  TCellFilter a(input, numeric), b(other, numeric);
  FUZZ_CHECK(a.IsValid() == b.IsValid(), "%s valid %d, %s valid %d", fuzz::Dump(input).c_str(),
             a.IsValid(), fuzz::Dump(other).c_str(), b.IsValid());
  if (!a.IsValid()) return;
  for (const QString &cell : cells)
    FUZZ_CHECK(a.Matches(cell) == (b.Matches(cell) != negated), "%s and %s%s on %s (numeric %d)",
               fuzz::Dump(input).c_str(), negated ? "not " : "", fuzz::Dump(other).c_str(),
               fuzz::Dump(cell).c_str(), numeric);
}

void CheckColumn(const QString &input, bool numeric, const QStringList &cells) {
  TCellFilter filter(input, numeric);
  const std::vector<bool> passed = MatchAll(filter, cells);
  const QStringView t = fuzz::TrimmedView(input);
  const auto expect = [&](qsizetype i, bool expected) {
    FUZZ_CHECK(passed[size_t(i)] == expected, "%s on %s (numeric %d): %d, expected %d",
               fuzz::Dump(input).c_str(), fuzz::Dump(cells[i]).c_str(), numeric, int(passed[size_t(i)]),
               int(expected));
  };

  if (t.isEmpty()) {
    FUZZ_CHECK(filter.IsEmpty(), "blank input %s is no empty filter", fuzz::Dump(input).c_str());
    return;
  }
  FUZZ_CHECK(!filter.IsEmpty(), "input %s reads as empty", fuzz::Dump(input).c_str());

  if (t.size() >= 2 && t.front() == u'/' && t.back() == u'/') {
    const QRegularExpression reference(t.sliced(1, t.size() - 2).toString(),
                                       QRegularExpression::CaseInsensitiveOption);
    if (!reference.isValid()) {
      FUZZ_CHECK(!filter.IsValid(), "invalid expression %s accepted", fuzz::Dump(input).c_str());
      return;
    }
    // Compared only while the filter has not given up: up to there the matcher ran within its
    // limit, so the unlimited reference ends as quickly.
    TCellFilter again(input, numeric);
    FUZZ_CHECK(again.IsValid(), "valid expression %s refused: %s", fuzz::Dump(input).c_str(),
               fuzz::Dump(again.Error()).c_str());
    for (qsizetype i = 0; i < cells.size(); ++i) {
      const bool pass = again.Matches(cells[i]);
      if (!again.IsValid()) {
        FUZZ_CHECK(pass, "an expression that gave up stopped a cell");
        return;
      }
      expect(i, reference.match(fuzz::TrimmedView(cells[i])).hasMatch());
    }
    return;
  }

  for (const TComparisonRule &rule : kComparisons) {
    if (!t.startsWith(rule.Token)) continue;
    const QStringView operand = t.sliced(rule.Token.size());
    if (!filter.IsValid()) {
      FUZZ_CHECK(numeric, "text comparison %s invalid: %s", fuzz::Dump(input).c_str(),
                 fuzz::Dump(filter.Error()).c_str());
      return;
    }
    const TOperand value = OperandOf(operand);
    for (qsizetype i = 0; i < cells.size(); ++i) expect(i, rule.Holds(Order(cells[i], value, numeric)));
    return;
  }

  if (const qsizetype tilde = t.indexOf(u'~'); tilde >= 0) {
    const QString from = t.first(tilde).toString(), to = t.sliced(tilde + 1).toString();
    TCellFilter atLeast(QStringLiteral(">=") + from, numeric), atMost(QStringLiteral("<=") + to, numeric);
    FUZZ_CHECK(filter.IsValid() == (atLeast.IsValid() && atMost.IsValid()), "range %s valid %d, bounds %d %d",
               fuzz::Dump(input).c_str(), filter.IsValid(), atLeast.IsValid(), atMost.IsValid());
    if (!filter.IsValid()) return;
    const TOperand low = OperandOf(from), high = OperandOf(to);
    for (qsizetype i = 0; i < cells.size(); ++i) {
      expect(i, atLeast.Matches(cells[i]) && atMost.Matches(cells[i]));
      expect(i, Order(cells[i], low, numeric) >= 0 && Order(cells[i], high, numeric) <= 0);
    }
    return;
  }

  if (const qsizetype dots = t.indexOf(u".."); dots >= 0) {
    CheckSame(input, t.first(dots).toString() + u'~' + t.sliced(dots + 2).toString(), numeric, cells, false);
    return;
  }

  FUZZ_CHECK(filter.IsValid(), "plain text %s invalid", fuzz::Dump(input).c_str());
  const QString needle = Upper(t);
  for (qsizetype i = 0; i < cells.size(); ++i) expect(i, Upper(cells[i]).contains(needle));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1) return 0;
  // The first byte is the input's length; the rest of the text, split at line ends, the cells.
  const QString text = fuzz::TextFromInput(data + 1, size - 1, QStringView(kAlphabet, std::size(kAlphabet)));
  const qsizetype inputLength = std::min<qsizetype>(data[0] % 40, text.size());
  const QString input = text.left(inputLength);
  QStringList cells = text.mid(inputLength).split(u'\n');

  for (const bool numeric : {true, false}) {
    CheckColumn(input, numeric, cells);
    // The same operand behind each way of saying "not equal" and behind "equal".
    CheckSame(QStringLiteral("<>") + input, QStringLiteral("=") + input, numeric, cells, true);
    CheckSame(QStringLiteral("!=") + input, QStringLiteral("=") + input, numeric, cells, true);
  }
  return 0;
}
