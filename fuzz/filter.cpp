// One column's filter under arbitrary inputs and cells, for a numeric and for a text column:
// no crash, no hang (an expression that would backtrack for ever gives up within the target's
// time-out), and agreement with plain references:
//   an empty or invalid filter passes every cell, and a filter that gives up stays invalid;
//   an input of several alternatives ("|" outside quotes and expressions) is valid exactly when
//   each alternative alone is, and passes what any of them alone passes;
//   a quote left open makes the input invalid;
//   plain text passes exactly the cells that a pattern of it finds once both are upper-cased
//   ("a" to "z"), with "*" and "?" outside quotes as any run and any one character, and a
//   regular expression built from it finds the same;
//   a comparison with a number operand in a numeric column passes the cells that are numbers
//   by the sort's conversion and compare so, and no other cell; any other comparison compares
//   the cell's trimmed, upper-cased text code unit by code unit with the unquoted operand's;
//   a~b passes what >=a and <=b together pass, valid exactly when both are; a..b is a~b;
//   <>x and !=x pass exactly what =x does not among the cells it looks at, valid when it is;
//   an expression passes the cells it finds a match in, ignoring case, while it has not given up;
//   "@x" passes the cells that state a span (a range, or a quantity as a span of one value)
//   holding x, "@a~b" one holding all of a to b, and a comparison whose operand has a unit the
//   cells with a span end that satisfies it (">", ">=", "<", "<=" and their signs), each
//   span in the operand's unit: of that unit, or without one and then read in it; the quantities
//   come from the reader, which its own target checks;
//   "name op n" (an operator after the start, outside quotes) passes the cells whose counted
//   items with the name found in them, as plain text finds it, have counts adding up to satisfy
//   it, valid exactly when n is a number;
//   in a text column "=x" also passes a cell with two or more items one of which equals x
//   (trimmed, upper-cased), and "<>x" a cell only when none does.
// The same cells as a column of a grid, numeric by its title or not, give a value list whose
// entries are the cells told apart as a plain reference tells them (numbers by value, the others
// by their trimmed upper-cased text), each with its number of rows; the input written back from
// any set of checked entries keeps exactly the rows of those entries, and in a text column the
// lists with an item equal to one of them.
#include "CellFilter.h"
#include "CellReading.h"
#include "ColumnSort.h"
#include "FilterSyntax.h"
#include "FuzzSupport.h"
#include "GridFilter.h"
#include "ValuePicker.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <vector>

namespace {

// Operators, range marks, expression characters, quotes, wildcards, digits with the parts of a
// number, letters in both cases, blanks around operands, the operator signs and a code unit past
// Latin-1. '\n' separates cells. After them what a cell states and a filter asks of it: "@",
// prefixes and units, the "x" of counted items, the "to" and dash of ranges.
const char16_t kAlphabet[] = {'<', '>',  '=',   '!',    '~',    '.',    '.',  '/', '/', '*',  '+',   '(',  ')',
                              '|', '|',  '?',   '[',    ']',    '\\',   '^',  '$', '{', '}',  ',',   '0',  '1',
                              '5', '9',  '-',   'e',    'E',    'a',    'A',  'b', 'B', ' ',  ' ',   '\t', '"',
                              '"', 0xE9, 0x131, 0x2265, 0x2264, 0x2260, '\n', '@', '@', 'k',  'K',   'M',  'm',
                              'H', 'z',  'V',   'W',    's',    '%',    'x',  't', 'o', 0xB5, 0x2013};

QString Upper(QStringView text) { return fuzz::AsciiUpper(text); }

// The text without its quotes: a quote opens and closes, "" inside quotes is one quote.
QString Unquoted(QStringView text, QString *wild = nullptr) {
  QString out;
  bool quoted = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'"') {
      if (quoted && i + 1 < text.size() && text[i + 1] == u'"') {
        out += u'"';
        if (wild) *wild += u' ';
        ++i;
      } else {
        quoted = !quoted;
      }
      continue;
    }
    out += text[i];
    if (wild) *wild += !quoted && (text[i] == u'*' || text[i] == u'?') ? text[i] : u' ';
  }
  return out;
}

// The first place of `token` outside double quotes: one that is no quote itself and has an even
// number of quotes before it.
qsizetype IndexOutside(QStringView text, QStringView token) {
  for (qsizetype i = text.indexOf(token); i >= 0; i = text.indexOf(token, i + 1))
    if (text[i] != u'"' && text.first(i).count(u'"') % 2 == 0) return i;
  return -1;
}

// Whether the pattern occurs in the text, "*" in `wild` standing for any run of units and "?"
// for any one: every way of matching tried, by a table of which pattern prefixes can end where.
bool GlobFound(const QString &pattern, const QString &wild, const QString &text) {
  // ends[j]: the pattern's first i units can match some part of the text that ends at j.
  std::vector<char> ends(size_t(text.size()) + 1, 1);  // the empty prefix matches anywhere
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    std::vector<char> next(ends.size(), 0);
    for (qsizetype j = 0; j <= text.size(); ++j) {
      if (wild[i] == u'*')
        next[size_t(j)] = ends[size_t(j)] || (j > 0 && next[size_t(j - 1)]);
      else if (j > 0)
        next[size_t(j)] = ends[size_t(j - 1)] && (wild[i] == u'?' || text[j - 1] == pattern[i]);
    }
    ends.swap(next);
  }
  return std::any_of(ends.begin(), ends.end(), [](char end) { return end != 0; });
}

bool HasSurrogate(QStringView text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSurrogate(); });
}

// The same search as a regular expression: each character as itself, a run of "*" as any run,
// "?" as any one. None for a text the expression engine cannot take (a broken surrogate pair),
// and for more than three runs of "*", where its backtracking reaches the engine's limit on a
// long cell and it reports no match.
std::optional<QRegularExpression> WildcardExpression(const QString &pattern, const QString &wild) {
  if (!wild.contains(u'*') && !wild.contains(u'?')) return std::nullopt;
  if (HasSurrogate(pattern)) return std::nullopt;
  QString expression;
  int anyRuns = 0;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    if (wild[i] == u'*') {
      if (i > 0 && wild[i - 1] == u'*') continue;
      ++anyRuns;
    }
    // Each character by its number, which no character after it can lengthen.
    expression += wild[i] == u'*'   ? QStringLiteral(".*")
                  : wild[i] == u'?' ? QStringLiteral(".")
                                    : QStringLiteral("\\x{%1}").arg(pattern[i].unicode(), 0, 16);
  }
  if (anyRuns > 3) return std::nullopt;
  QRegularExpression compiled(expression, QRegularExpression::DotMatchesEverythingOption);
  FUZZ_CHECK(compiled.isValid(), "wildcard expression %s: %s", qPrintable(expression),
             qPrintable(compiled.errorString()));
  return compiled;
}

struct TOperand {
  bool ByNumber = false;
  double Number = 0;
  QString Text;  // unquoted, trimmed, upper-cased
};

TOperand OperandOf(QStringView text, bool byNumber) {
  TOperand operand{byNumber, 0, Upper(fuzz::TrimmedView(Unquoted(fuzz::TrimmedView(text))))};
  if (byNumber) operand.Number = CellNumber(text);
  return operand;
}

// Below zero, zero or above zero as the cell orders before, with or after the operand; nothing
// when the operand is a number and the cell is none.
std::optional<int> Order(QStringView cell, const TOperand &operand) {
  if (operand.ByNumber) {
    double value = 0;
    if (!IsNumberCell(cell, value)) return std::nullopt;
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
const std::array<TComparisonRule, 10> kComparisons = {{
    {u"<>", [](int o) { return o != 0; }},
    {u"!=", [](int o) { return o != 0; }},
    {u">=", [](int o) { return o >= 0; }},
    {u"<=", [](int o) { return o <= 0; }},
    {u"\u2265", [](int o) { return o >= 0; }},
    {u"\u2264", [](int o) { return o <= 0; }},
    {u"\u2260", [](int o) { return o != 0; }},
    {u"=", [](int o) { return o == 0; }},
    {u">", [](int o) { return o > 0; }},
    {u"<", [](int o) { return o < 0; }},
}};

// The spans a cell states, each as its two ends in the operand's unit, the smaller first.
std::vector<std::pair<double, double>> SpansIn(QStringView cell, const TQuantity &operand) {
  const auto in = [&](const TQuantity &q) -> std::optional<double> {
    if (operand.Unit == TUnitKind::None || q.Unit == operand.Unit) return q.Value;
    if (q.Unit != TUnitKind::None) return std::nullopt;
    const int power = q.Power != 0 ? q.Power : operand.Power;
    const bool binary = power > 0 && (operand.Unit == TUnitKind::Byte || operand.Unit == TUnitKind::Bit);
    long double scale = 1;
    for (int k = 0; k < std::abs(power); ++k) scale *= binary ? 1024 : 1000;
    return double(power < 0 ? q.Number / scale : q.Number * scale);
  };
  const TCellReading reading = ReadCell(cell);
  std::vector<std::pair<double, double>> spans;
  for (const TRange &r : reading.Ranges)
    if (const auto low = in(r.Low), high = in(r.High); low && high)
      spans.push_back({std::min(*low, *high), std::max(*low, *high)});
  for (const TQuantity &q : reading.Quantities)
    if (const auto value = in(q)) spans.push_back({*value, *value});
  return spans;
}

// Whether a text column's cell has two or more items and one equal to the upper-cased text.
bool ItemEqual(QStringView cell, const QString &text) {
  const QStringList items = ReadCell(cell).Items;
  if (items.size() < 2) return false;
  for (const QString &item : items)
    if (Upper(fuzz::TrimmedView(item)) == text) return true;
  return false;
}

// Matches every cell in turn, checking what holds for any filter: no input or an invalid one
// passes everything, and a filter that turns invalid (an expression giving up) stays so.
std::vector<bool> MatchAll(TCellFilter &filter, const QStringList &cells) {
  std::vector<bool> passed;
  for (const QString &cell : cells) {
    const bool wasValid = filter.IsValid();
    const bool pass = filter.Matches(cell);
    passed.push_back(pass);
    FUZZ_CHECK(filter.IsValid() || pass, "an invalid filter (%s) stopped %s", fuzz::Dump(filter.Error()).c_str(),
               fuzz::Dump(cell).c_str());
    FUZZ_CHECK(wasValid || !filter.IsValid(), "a filter turned valid again");
    FUZZ_CHECK(!filter.IsEmpty() || pass, "an empty filter stopped %s", fuzz::Dump(cell).c_str());
  }
  return passed;
}

// `input` against `other` (negated or not) on every cell, while neither has given up.
void CheckSame(const QString &input, const QString &other, bool numeric, const QStringList &cells, bool negated) {
  TCellFilter a(input, numeric), b(other, numeric);
  FUZZ_CHECK(a.IsValid() == b.IsValid(), "%s valid %d, %s valid %d", fuzz::Dump(input).c_str(), a.IsValid(),
             fuzz::Dump(other).c_str(), b.IsValid());
  if (!a.IsValid()) return;
  for (const QString &cell : cells) {
    const bool passA = a.Matches(cell), passB = b.Matches(cell);
    if (!a.IsValid() || !b.IsValid()) return;
    // A negation looks only at what the equality looks at: number cells, for a number operand.
    double value = 0;
    if (negated && numeric && !IsNumberCell(cell, value) && !QStringView(other).contains(u'"')) continue;
    FUZZ_CHECK(passA == (passB != negated), "%s and %s%s on %s (numeric %d)", fuzz::Dump(input).c_str(),
               negated ? "not " : "", fuzz::Dump(other).c_str(), fuzz::Dump(cell).c_str(), numeric);
  }
}

void CheckAlternatives(const QString &input, const std::vector<TAlternative> &alternatives, bool numeric,
                       const QStringList &cells, const std::vector<bool> &passed, bool valid) {
  std::vector<TCellFilter> parts;
  bool allValid = true;
  for (const TAlternative &alternative : alternatives) {
    parts.emplace_back(alternative.Text, numeric);
    allValid = allValid && parts.back().IsValid() && !parts.back().IsEmpty();
  }
  FUZZ_CHECK(valid == allValid, "%s valid %d, its alternatives %d", fuzz::Dump(input).c_str(), valid, allValid);
  if (!valid) return;
  for (qsizetype i = 0; i < cells.size(); ++i) {
    bool any = false;
    for (TCellFilter &part : parts) any = part.Matches(cells[i]) || any;
    for (TCellFilter &part : parts)
      if (!part.IsValid()) return;  // gave up: compared no further
    FUZZ_CHECK(passed[size_t(i)] == any, "%s on %s: %d, its alternatives %d", fuzz::Dump(input).c_str(),
               fuzz::Dump(cells[i]).c_str(), int(passed[size_t(i)]), int(any));
  }
}

void CheckColumn(const QString &input, bool numeric, const QStringList &cells) {
  TCellFilter filter(input, numeric);
  const bool valid = filter.IsValid();
  const std::vector<bool> passed = MatchAll(filter, cells);
  const QStringView t = fuzz::TrimmedView(input);
  const auto expect = [&](qsizetype i, bool expected) {
    FUZZ_CHECK(passed[size_t(i)] == expected, "%s on %s (numeric %d): %d, expected %d", fuzz::Dump(input).c_str(),
               fuzz::Dump(cells[i]).c_str(), numeric, int(passed[size_t(i)]), int(expected));
  };

  if (t.isEmpty()) {
    FUZZ_CHECK(filter.IsEmpty(), "blank input %s is no empty filter", fuzz::Dump(input).c_str());
    return;
  }
  FUZZ_CHECK(!filter.IsEmpty(), "input %s reads as empty", fuzz::Dump(input).c_str());

  std::vector<TAlternative> alternatives;
  qsizetype open = 0;
  if (!SplitAlternatives(input, alternatives, open)) {
    FUZZ_CHECK(!valid, "a quote left open in %s accepted", fuzz::Dump(input).c_str());
    return;
  }
  if (alternatives.size() > 1) return CheckAlternatives(input, alternatives, numeric, cells, passed, valid);

  if (alternatives[0].Pattern) {
    const QRegularExpression reference(t.sliced(1, t.size() - 2).toString(), QRegularExpression::CaseInsensitiveOption);
    if (!reference.isValid()) {
      FUZZ_CHECK(!valid, "invalid expression %s accepted", fuzz::Dump(input).c_str());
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

  if (t.startsWith(u'@')) {
    const QStringView operand = fuzz::TrimmedView(t.sliced(1));
    const qsizetype tilde = operand.indexOf(u'~');
    TQuantity a, b;
    const bool read = ReadQuantity(tilde < 0 ? operand : operand.first(tilde), a) &&
                      ReadQuantity(tilde < 0 ? operand : operand.sliced(tilde + 1), b);
    if (!read || (a.Unit != b.Unit && a.Unit != TUnitKind::None && b.Unit != TUnitKind::None)) {
      FUZZ_CHECK(!valid, "%s accepted", fuzz::Dump(input).c_str());
      return;
    }
    FUZZ_CHECK(valid, "%s refused: %s", fuzz::Dump(input).c_str(), fuzz::Dump(filter.Error()).c_str());
    // An end without a unit is in the other end's.
    const TQuantity unit = a.Unit != TUnitKind::None ? a : b;
    const double low = SpansIn(operand.first(tilde < 0 ? operand.size() : tilde), unit)[0].first;
    const double high = SpansIn(tilde < 0 ? operand : operand.sliced(tilde + 1), unit)[0].first;
    for (qsizetype i = 0; i < cells.size(); ++i) {
      bool holds = false;
      for (const auto &[from, to] : SpansIn(cells[i], unit)) holds = holds || (from <= low && high <= to);
      expect(i, holds);
    }
    return;
  }

  for (const TComparisonRule &rule : kComparisons) {
    if (!t.startsWith(rule.Token)) continue;
    const QStringView operand = t.sliced(rule.Token.size());
    const bool order = rule.Holds(-1) != rule.Holds(1);
    if (TQuantity q; order && ReadQuantity(operand, q) && q.Unit != TUnitKind::None) {
      FUZZ_CHECK(valid, "%s refused: %s", fuzz::Dump(input).c_str(), fuzz::Dump(filter.Error()).c_str());
      const auto sign = [&](double v) { return v < q.Value ? -1 : v > q.Value ? 1 : 0; };
      for (qsizetype i = 0; i < cells.size(); ++i) {
        bool any = false;
        for (const auto &[from, to] : SpansIn(cells[i], q)) any = any || rule.Holds(sign(from)) || rule.Holds(sign(to));
        expect(i, any);
      }
      return;
    }
    const bool byNumber = numeric && !operand.contains(u'"');
    double number = 0;
    FUZZ_CHECK(valid == (!byNumber || IsNumberCell(operand, number)), "comparison %s valid %d: %s",
               fuzz::Dump(input).c_str(), valid, fuzz::Dump(filter.Error()).c_str());
    if (!valid) return;
    const TOperand value = OperandOf(operand, byNumber);
    const bool items = !numeric && (rule.Holds(0) != rule.Holds(1)) && rule.Holds(-1) == rule.Holds(1);
    for (qsizetype i = 0; i < cells.size(); ++i) {
      const std::optional<int> order = Order(cells[i], value);
      bool expected = order && rule.Holds(*order);
      if (items && ItemEqual(cells[i], value.Text)) expected = rule.Holds(0);
      expect(i, expected);
    }
    return;
  }

  // "name op n": the first operator after the start, outside quotes.
  for (qsizetype at = 1; at < t.size(); ++at) {
    if (t.first(at).count(u'"') % 2 != 0) continue;
    const TComparisonRule *rule = nullptr;
    for (const TComparisonRule &r : kComparisons)
      if (!rule && t.sliced(at).startsWith(r.Token)) rule = &r;
    if (!rule) continue;
    const QStringView count = fuzz::TrimmedView(t.sliced(at + rule->Token.size()));
    double n = 0;
    const bool number = !count.isEmpty() && IsNumberCell(count, n);
    FUZZ_CHECK(valid == number, "counted %s valid %d: %s", fuzz::Dump(input).c_str(), valid,
               fuzz::Dump(filter.Error()).c_str());
    if (!valid) return;
    QString wild;
    const QString name = Upper(Unquoted(fuzz::TrimmedView(t.first(at)), &wild));
    for (qsizetype i = 0; i < cells.size(); ++i) {
      double sum = 0;
      for (const TCountedItem &item : ReadCell(cells[i]).Counted)
        if (GlobFound(name, wild, Upper(item.Name))) sum += item.Count;
      expect(i, rule->Holds(sum < n ? -1 : sum > n ? 1 : 0));
    }
    return;
  }

  if (const qsizetype tilde = IndexOutside(t, u"~"); tilde >= 0) {
    const QStringView from = t.first(tilde), to = t.sliced(tilde + 1);
    // Ends that are quantities, one of them with a unit: the one value a cell states lies
    // between them, in any column. An end without a unit is read in the other's unit, and in
    // its prefix unless it writes one.
    TQuantity lowEnd, highEnd;
    if (!from.contains(u'"') && !to.contains(u'"') && ReadQuantity(from, lowEnd) && ReadQuantity(to, highEnd) &&
        (lowEnd.Unit != TUnitKind::None || highEnd.Unit != TUnitKind::None)) {
      for (auto [bare, other] : {std::pair{&lowEnd, &highEnd}, std::pair{&highEnd, &lowEnd}})
        if (bare->Unit == TUnitKind::None && other->Unit != TUnitKind::None) {
          bare->Unit = other->Unit;
          bare->Value = ScaledValue(bare->Number, bare->Power != 0 ? bare->Power : other->Power, other->Unit);
        }
      FUZZ_CHECK(valid == (lowEnd.Unit == highEnd.Unit), "quantity range %s valid %d: %s", fuzz::Dump(input).c_str(),
                 valid, fuzz::Dump(filter.Error()).c_str());
      if (!valid) return;
      const TUnitKind unit = lowEnd.Unit;
      const auto inUnit = [unit](const TQuantity &q) -> std::optional<double> {
        if (q.Unit == TUnitKind::None) return ScaledValue(q.Number, q.Power, unit);  // a bare number
        return q.Unit == unit ? std::optional<double>(q.Value) : std::nullopt;
      };
      for (qsizetype i = 0; i < cells.size(); ++i) {
        // Every value the cell states in the unit, a range by its middle; the largest counts.
        std::vector<double> values;
        const TCellReading reading = ReadCell(cells[i]);
        for (const TQuantity &q : reading.Quantities)
          if (const auto v = inUnit(q)) values.push_back(*v);
        for (const TRange &r : reading.Ranges)
          if (const auto a = inUnit(r.Low), b = inUnit(r.High); a && b) values.push_back((*a + *b) / 2);
        const auto largest = std::max_element(values.begin(), values.end());
        expect(i, largest != values.end() && lowEnd.Value <= *largest && *largest <= highEnd.Value);
      }
      return;
    }
    if (numeric && !from.contains(u'"') && !to.contains(u'"')) {
      TCellFilter atLeast(QStringLiteral(">=") + from.toString(), numeric),
          atMost(QStringLiteral("<=") + to.toString(), numeric);
      // Each end a number: a unit makes ">=" a comparison of quantities, but no end of a range.
      double end = 0;
      const bool numbers = IsNumberCell(from, end) && IsNumberCell(to, end);
      FUZZ_CHECK(valid == (numbers && atLeast.IsValid() && atMost.IsValid()), "range %s valid %d, bounds %d %d",
                 fuzz::Dump(input).c_str(), valid, atLeast.IsValid(), atMost.IsValid());
      if (!valid) return;
      for (qsizetype i = 0; i < cells.size(); ++i) expect(i, atLeast.Matches(cells[i]) && atMost.Matches(cells[i]));
      return;
    }
    // Quotes at either end, or a text column: a range of texts, always valid.
    FUZZ_CHECK(valid, "text range %s invalid: %s", fuzz::Dump(input).c_str(), fuzz::Dump(filter.Error()).c_str());
    const TOperand low = OperandOf(from, false), high = OperandOf(to, false);
    for (qsizetype i = 0; i < cells.size(); ++i) expect(i, *Order(cells[i], low) >= 0 && *Order(cells[i], high) <= 0);
    return;
  }

  if (const qsizetype dots = IndexOutside(t, u".."); dots >= 0) {
    CheckSame(input, t.first(dots).toString() + u'~' + t.sliced(dots + 2).toString(), numeric, cells, false);
    return;
  }

  FUZZ_CHECK(valid, "plain text %s invalid: %s", fuzz::Dump(input).c_str(), fuzz::Dump(filter.Error()).c_str());
  QString wild;
  const QString text = Upper(Unquoted(t, &wild));
  const std::optional<QRegularExpression> pattern = WildcardExpression(text, wild);
  for (qsizetype i = 0; i < cells.size(); ++i) {
    const QString cell = Upper(cells[i]);
    const bool found = GlobFound(text, wild, cell);
    if (pattern && !HasSurrogate(cell))
      FUZZ_CHECK(pattern->match(cell).hasMatch() == found, "%s on %s: the table %d, the expression %s",
                 fuzz::Dump(input).c_str(), fuzz::Dump(cells[i]).c_str(), int(found), qPrintable(pattern->pattern()));
    expect(i, found);
  }
}
// What tells a cell's entry apart: its number, for a number of a numeric column, else its text.
struct TEntryKey {
  bool Number = false;
  double Value = 0;
  QString Text;
  bool operator<(const TEntryKey &other) const {
    if (Number != other.Number) return Number;
    return Number ? Value < other.Value : Text < other.Text;
  }
};

TEntryKey EntryKeyOf(QStringView cell, bool numeric) {
  double value = 0;
  if (numeric && IsNumberCell(cell, value)) return {true, value == 0 ? 0 : value, QString()};
  return {false, 0, Upper(fuzz::TrimmedView(cell))};
}

int NoWidth(const QString &, const QString &) { return 0; }

// `checks` picks the entries checked: entry i when bit i % 8 is set.
void CheckValueList(const QStringList &cells, bool numeric, uint8_t checks) {
  TStringGrid grid(2, int(cells.size()) + 1, &NoWidth);
  grid.SetRows(0, {QStringLiteral("Name"), numeric ? NumericColumns[0].toString() : QStringLiteral("Note")});
  std::map<TEntryKey, qsizetype> rowsOf;
  for (qsizetype i = 0; i < cells.size(); ++i) {
    grid.SetCells(0, int(i) + 1, QStringLiteral("D%1").arg(i));
    grid.SetCells(1, int(i) + 1, cells[i]);
    ++rowsOf[EntryKeyOf(cells[i], numeric)];
  }
  TGridFilter filter;
  TValuePicker picker{TValueList(grid, filter, 1)};
  const std::vector<TValueEntry> &entries = picker.List().Entries();
  FUZZ_CHECK(picker.List().Numeric() == numeric, "column numeric %d", numeric);
  // A column of lists or counted items lists its parts, which the value list's own tests check;
  // here the entries are the distinct cells.
  if (picker.List().Kind() != TValueListKind::Cells) return;
  FUZZ_CHECK(entries.size() == rowsOf.size(), "%zu entries for %zu distinct cells in %s (numeric %d)", entries.size(),
             rowsOf.size(), fuzz::Dump(cells).c_str(), numeric);

  std::map<TEntryKey, bool> checked;
  for (size_t i = 0; i < entries.size(); ++i) {
    const TValueEntry &entry = entries[i];
    FUZZ_CHECK(picker.IsChecked(i), "entry %s of an unfiltered column unchecked", fuzz::Dump(entry.Value).c_str());
    double value = 0;
    FUZZ_CHECK(!entry.Number || IsNumberCell(entry.Value, value), "number entry %s is no number",
               fuzz::Dump(entry.Value).c_str());
    const TEntryKey key =
        entry.Number ? TEntryKey{true, value == 0 ? 0 : value, QString()} : EntryKeyOf(entry.Value, false);
    const auto rows = rowsOf.find(key);
    FUZZ_CHECK(rows != rowsOf.end() && rows->second == entry.Count, "entry %s (number %d) of %lld rows, not as in %s",
               fuzz::Dump(entry.Value).c_str(), entry.Number, (long long)entry.Count, fuzz::Dump(cells).c_str());
    FUZZ_CHECK(checked.emplace(key, (checks >> (i % 8)) & 1).second, "entry %s listed twice",
               fuzz::Dump(entry.Value).c_str());
    picker.SetChecked(i, checked[key]);
  }
  if (!picker.CanWrite()) return;
  const QString input = picker.InputText();
  FUZZ_CHECK(input.isEmpty() == (picker.CheckedCount() == entries.size()), "input %s for %zu of %zu checked",
             fuzz::Dump(input).c_str(), picker.CheckedCount(), entries.size());
  filter.SetColumnFilter(grid, 1, input);
  FUZZ_CHECK(filter.ColumnFilter(1).IsValid(), "written input %s invalid: %s", fuzz::Dump(input).c_str(),
             fuzz::Dump(filter.ColumnFilter(1).Error()).c_str());
  // In a text column "=x" also keeps a list one of whose items is x.
  std::vector<QString> checkedTexts;
  for (const auto &[key, on] : checked)
    if (on && !key.Number) checkedTexts.push_back(key.Text);
  const auto itemChecked = [&](const QString &cell) {
    return !numeric && std::any_of(checkedTexts.begin(), checkedTexts.end(),
                                   [&](const QString &text) { return ItemEqual(cell, text); });
  };
  std::vector<int> expected;
  for (qsizetype i = 0; i < cells.size(); ++i)
    if (checked[EntryKeyOf(cells[i], numeric)] || itemChecked(cells[i])) expected.push_back(int(i) + 1);
  const std::vector<int> shown = filter.ShownRows(grid);
  FUZZ_CHECK(shown == expected, "input %s keeps %zu rows, its entries hold %zu, cells %s (numeric %d)",
             fuzz::Dump(input).c_str(), shown.size(), expected.size(), fuzz::Dump(cells).c_str(), numeric);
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
    for (const QString &unequal : {QStringLiteral("<>"), QStringLiteral("!="), QStringLiteral("\u2260")})
      if (!input.contains(u'|')) CheckSame(unequal + input, QStringLiteral("=") + input, numeric, cells, true);
    CheckValueList(cells, numeric, data[0]);
  }
  return 0;
}
