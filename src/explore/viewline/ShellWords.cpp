/*
 * Quotes words into a shell line and splits such a line back into words. The splitter walks the
 * line once, adding to the current word until an unquoted blank ends it, so quoted and bare pieces
 * that touch form one word.
 */
#include "ShellWords.h"

#include "ViewLine.h"

#include <algorithm>

namespace {

bool IsPlainShellCharacter(QChar c) {
  const char16_t u = c.unicode();
  if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')) return true;
  return QStringView(u"-_./,:+@%=").contains(c);
}

bool IsBlankBetweenWords(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

}  // namespace

QString QuoteShellWord(const QString &word) {
  // An empty word has to become '', or it would vanish from the line.
  if (!word.isEmpty() && std::all_of(word.begin(), word.end(), IsPlainShellCharacter)) return word;
  QString quoted = QStringLiteral("'");
  // A single quote cannot stand inside single quotes, so the quoting closes, adds \' and opens
  // again: it's becomes 'it'\''s'.
  for (const QChar c : word) quoted += c == u'\'' ? QStringLiteral("'\\''") : QString(c);
  return quoted + u'\'';
}

QString JoinShellWords(const QStringList &words) {
  QStringList quoted;
  quoted.reserve(words.size());
  for (const QString &word : words) quoted.append(QuoteShellWord(word));
  return quoted.join(u' ');
}

QStringList SplitShellWords(const QString &line) {
  QStringList words;
  QString word;
  // Kept apart from the word's text, so that '' still yields an empty word.
  bool inWord = false;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line[i];
    if (IsBlankBetweenWords(c)) {
      if (inWord) words.append(std::exchange(word, QString()));
      inWord = false;
      continue;
    }
    if (c == u'\\') {
      if (++i == line.size()) throw EViewLineError(QStringLiteral("the line ends in a lone \\"));
      // Leaves inWord alone, so a word broken across two lines goes on.
      if (line[i] == u'\n') continue;  // a \ before a line break joins the lines
      inWord = true;
      word += line[i];
      continue;
    }
    inWord = true;
    if (c == u'\'') {
      const qsizetype end = line.indexOf(u'\'', i + 1);
      if (end < 0) throw EViewLineError(QStringLiteral("a single quote is not closed"));
      word += QStringView(line).mid(i + 1, end - i - 1);
      i = end;
      continue;
    }
    if (c == u'"') {
      for (++i;; ++i) {
        if (i == line.size()) throw EViewLineError(QStringLiteral("a double quote is not closed"));
        if (line[i] == u'"') break;
        // Before other characters the backslash is kept as text: "a\b" stays a\b.
        if (line[i] == u'\\' && i + 1 < line.size() && QStringView(u"$`\"\\\n").contains(line[i + 1])) {
          if (line[++i] != u'\n') word += line[i];
          continue;
        }
        word += line[i];
      }
      continue;
    }
    word += c;
  }
  if (inWord) words.append(word);
  return words;
}
