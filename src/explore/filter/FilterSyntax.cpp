/*
 * Takes a filter input apart and writes texts back in the same syntax. SplitAlternatives cuts the
 * input into views, so the input's characters must outlive them; LexText, IndexOutsideQuotes and
 * LeadingOperator then read such a piece. OperandText goes the other way and quotes what these
 * would read differently. Splitting and searching flip a flag at each quote, so a doubled one
 * flips it twice and leaves it as it was.
 */
#include "FilterSyntax.h"

#include "TextRules.h"

#include <algorithm>
#include <array>

namespace {

// The first match wins in LeadingOperator, so "<=" must stand before "<", or "<=5" would read as
// "<" with "=5" left over.
constexpr std::array<TOperatorToken, 10> kOperators = {{
    {u"<>", TCompareOperator::NotEqual},
    {u"!=", TCompareOperator::NotEqual},
    {u">=", TCompareOperator::GreaterOrEqual},
    {u"<=", TCompareOperator::LessOrEqual},
    {u"\u2265", TCompareOperator::GreaterOrEqual},
    {u"\u2264", TCompareOperator::LessOrEqual},
    {u"\u2260", TCompareOperator::NotEqual},
    {u"=", TCompareOperator::Equal},
    {u">", TCompareOperator::Greater},
    {u"<", TCompareOperator::Less},
}};

qsizetype SkipTrimmed(QStringView text, qsizetype i) {
  while (i < text.size() && IsTrimmedCode(text[i].unicode())) ++i;
  return i;
}

// The positions of every "/" that could close an expression: not escaped, and followed by
// nothing but blanks up to a "|" or the end. Found in one pass, so that an input of many
// alternatives that each start with "/" is still read in linear time.
std::vector<qsizetype> ClosingSlashes(QStringView input) {
  std::vector<qsizetype> closing;
  // Length of the backslash run just before the current character: an even run escapes only
  // itself, so the slash after two backslashes can close, after one it cannot.
  qsizetype backslashes = 0;
  for (qsizetype i = 0; i < input.size(); ++i) {
    const QChar c = input[i];
    if (c == u'/' && backslashes % 2 == 0) {
      const qsizetype next = SkipTrimmed(input, i + 1);
      if (next == input.size() || input[next] == u'|') closing.push_back(i);
    }
    backslashes = c == u'\\' ? backslashes + 1 : 0;
  }
  return closing;
}

}  // namespace

bool SplitAlternatives(QStringView input, std::vector<TAlternative> &alternatives, qsizetype &open) {
  alternatives.clear();
  const std::vector<qsizetype> closing = ClosingSlashes(input);
  const qsizetype n = input.size();
  qsizetype start = 0;
  for (;;) {
    const qsizetype first = SkipTrimmed(input, start);
    if (first < n && input[first] == u'/') {
      // Strictly after the opening slash, which may itself be in the list: in "/|x" it finds no
      // partner and is read as plain text.
      const auto close = std::upper_bound(closing.begin(), closing.end(), first);
      if (close != closing.end()) {
        alternatives.push_back({input.sliced(start, *close + 1 - start), true});
        const qsizetype next = SkipTrimmed(input, *close + 1);
        if (next == n) return true;
        // May equal n: "a|" ends with an empty alternative, as an empty input gives one.
        start = next + 1;  // past the "|"
        continue;
      }
    }
    bool quoted = false;
    qsizetype end = first;
    for (; end < n; ++end) {
      if (input[end] == u'"')
        quoted = !quoted;
      else if (input[end] == u'|' && !quoted)
        break;
    }
    alternatives.push_back({input.sliced(start, end - start), false});
    if (quoted) {
      open = qsizetype(alternatives.size()) - 1;
      return false;
    }
    if (end == n) return true;
    start = end + 1;
  }
}

TLexedText LexText(QStringView text) {
  TLexedText lexed;
  lexed.Units.reserve(text.size());
  lexed.Wild.reserve(size_t(text.size()));
  bool quoted = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'"') {
      lexed.Quoted = true;
      // Typed "a""b" with its outer quotes yields a"b.
      if (quoted && i + 1 < text.size() && text[i + 1] == u'"') {
        lexed.Units.append(c);  // "" inside quotes is one quote
        lexed.Wild.push_back(false);
        ++i;
      } else {
        quoted = !quoted;
      }
      continue;
    }
    lexed.Units.append(c);
    // Pushed along with each unit, so Wild and Units keep the same length.
    lexed.Wild.push_back(!quoted && (c == u'*' || c == u'?'));
  }
  return lexed;
}

qsizetype IndexOutsideQuotes(QStringView text, QStringView token) {
  bool quoted = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'"')
      quoted = !quoted;
    else if (!quoted && text.sliced(i).startsWith(token))
      return i;
  }
  return -1;
}

const TOperatorToken *LeadingOperator(QStringView text) {
  for (const TOperatorToken &op : kOperators)
    if (text.startsWith(op.Token)) return &op;
  return nullptr;
}

QString OperandText(const QString &text, bool quoted) {
  const auto needsQuotes = [](QChar c) { return IsTrimmedCode(c.unicode()) || c == u'|' || c == u'"'; };
  const bool plain =
      !quoted && !text.isEmpty() && !LeadingOperator(text) && std::none_of(text.begin(), text.end(), needsQuotes);
  if (plain) return text;
  QString inside = text;
  // Doubled before the outer quotes go on, so that LexText gets the same text back.
  inside.replace(u'"', QStringLiteral("\"\""));
  return u'"' + inside + u'"';
}
