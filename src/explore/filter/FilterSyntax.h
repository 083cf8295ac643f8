#pragma once
// The pieces of a filter input's syntax that reading and writing an input share: alternatives
// separated by "|", texts in double quotes, and the wildcards of a plain text.
//
// A double quote opens a quoted text that runs to the next single one; inside, "" stands for
// one quote and every other character is literal ("|", "*", "?", operators, blanks). An
// alternative that starts with "/" and has a closing "/" right before its end is a regular
// expression, and a "|" inside it belongs to the expression; the closing "/" is the first one
// (not escaped by a backslash) that only blanks separate from a "|" or the end.
#include <QString>
#include <QStringView>

#include <vector>

struct TAlternative {
  QStringView Text;      // untrimmed, as typed between the separators
  bool Pattern = false;  // a /regular expression/
};

// Splits an input at every "|" outside quotes and expressions. False when a quote is not
// closed: `open` then receives the number (from 0) of the alternative that holds it.
bool SplitAlternatives(QStringView input, std::vector<TAlternative> &alternatives, qsizetype &open);

// A text as a filter reads it: the quotes taken away, and each character outside quotes that is
// a wildcard ("*" any run of characters, "?" any one) marked.
struct TLexedText {
  QString Units;
  std::vector<bool> Wild;  // per unit
  bool Quoted = false;     // whether any part was in quotes
};
// A quote left open runs to the end.
TLexedText LexText(QStringView text);

// The first position of `token` outside quotes, or -1.
qsizetype IndexOutsideQuotes(QStringView text, QStringView token);

// The operators a comparison starts with, longest first; "≥", "≤" and "≠" stand for ">=",
// "<=" and "<>".
enum class TCompareOperator { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };
struct TOperatorToken {
  QStringView Token;
  TCompareOperator Operator;
};
// The operator the text starts with, or null.
const TOperatorToken *LeadingOperator(QStringView text);

// A text as the operand of "=" that compares exactly this text: as it is where that reads
// back unchanged, else in quotes (a text that is empty, holds a blank, a control code, a "|"
// or a quote, or starts with an operator's character), and always in quotes when `quoted`.
QString OperandText(const QString &text, bool quoted = false);
