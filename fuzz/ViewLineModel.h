#pragma once
// What the view_line target makes of its bytes, shared with the unit test that runs its seeds
// through a real shell: either a text pasted as a view line, or a view built from the bytes.
// And a splitter of shell words of its own, written from the POSIX quoting rules, that says
// whether a shell would take the line as one command of literal words.
#include "FuzzSupport.h"
#include "ViewLine.h"
#include "main.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace fuzz {

// Characters a shell treats specially in or out of quotes, blanks and line ends, those the
// title escapes, letters, a code unit past Latin-1 and the halves of a pair past the Basic
// Plane, together or alone.
inline constexpr char16_t kViewLineAlphabet[] = {
    '\'', '\'', '"', '"', '\\', '\\', '$', '`', ' ',  ' ',    '\t', '\n', '\r',   '-',    '-', '=', '=',
    ',',  '%',  '!', '*', '?',  '[',  '#', '~', ';',  '|',    '&',  '<',  '(',    '{',    'a', 'B', 'z',
    '0',  '/',  '.', '@', ':',  '+',  '_', '}', 0xE9, 0x20AC, 'x',  'y',  0xD83D, 0xDE00, 'e'};

class TViewLineBytes {
public:
  TViewLineBytes(const uint8_t *data, size_t size) : FData(data), FSize(size) {}
  uint8_t Next() { return FAt < FSize ? FData[FAt++] : 0; }
  // A text of up to `most` characters of the alphabet; `atLeastOne` makes it non-empty.
  QString Text(int most, bool atLeastOne = false) {
    const int length = Next() % (most + 1);
    QString text;
    for (int i = 0; i < length || (atLeastOne && text.isEmpty()); ++i)
      text += QChar(kViewLineAlphabet[Next() % std::size(kViewLineAlphabet)]);
    return text;
  }
  const uint8_t *Rest() const { return FData + FAt; }
  size_t RestSize() const { return FSize - FAt; }

private:
  const uint8_t *FData;
  size_t FSize;
  size_t FAt = 0;
};

// An absolute file name: "/" and one to three names that are no "." or "..".
inline QString RandomFile(TViewLineBytes &bytes) {
  QString file;
  const int names = 1 + bytes.Next() % 3;
  for (int n = 0; n < names; ++n) {
    QString name = bytes.Text(6, true).replace(u'/', u'_');
    if (name == u"." || name == u"..") name += u'x';
    file += u'/' + name;
  }
  return file;
}

// A view as a line can tell it: each part the line writes, filter titles told apart, every
// title non-empty.
inline TViewLine RandomView(TViewLineBytes &bytes) {
  TViewLine line;
  switch (bytes.Next() % 4) {
  case 0:
    break;
  case 1:
    line.Source = TViewSource::Family;
    line.Family = FamilyNames[bytes.Next() % FamilyNames.size()];
    break;
  case 2:
    line.Source = TViewSource::AllFamilies;
    break;
  default:
    line.Source = TViewSource::File;
    line.File = RandomFile(bytes);
  }
  const uint8_t flags = bytes.Next();
  line.View.LeftOutColumns = flags & 1;
  line.View.NearMisses = flags & 2;
  for (int n = bytes.Next() % 4; n > 0; --n) line.View.HiddenTitles.append(bytes.Text(6, true));
  for (int n = bytes.Next() % 4; n > 0; --n) {
    TTitledInputs filter{bytes.Text(6, true), {}};
    for (int k = 1 + bytes.Next() % 2; k > 0; --k) filter.Inputs.append(bytes.Text(8));
    const bool seen = std::any_of(line.View.Filters.begin(), line.View.Filters.end(),
                                  [&](const TTitledInputs &other) { return other.Title == filter.Title; });
    if (!seen) line.View.Filters.push_back(filter);
  }
  line.View.AnyColumnFilter = bytes.Text(8);
  switch (bytes.Next() % 4) {
  case 0:
    break;
  case 1:
    line.Sort = TViewSort{bytes.Text(6, true)};
    break;
  default:
    line.Sort = TViewSort{bytes.Text(6, true), true};
    if (bytes.Next() & 1) line.Sort->Order = TValueOrder::Descending;
  }
  return line;
}

// The first byte chooses: odd, a view built from the rest; even, the rest as a pasted text.
struct TViewLineInput {
  std::optional<TViewLine> View;
  QString Text;
};

inline TViewLineInput ViewLineInput(const uint8_t *data, size_t size) {
  if (size == 0) return {};
  if (data[0] & 1) {
    TViewLineBytes bytes(data + 1, size - 1);
    return {RandomView(bytes), {}};
  }
  return {std::nullopt,
          TextFromInput(data + 1, size - 1, QStringView(kViewLineAlphabet, std::size(kViewLineAlphabet)))};
}

// ---- Shell words by the POSIX rules

struct TShellWords {
  bool Complete = true;  // no quote left open, no lone backslash at the end
  // No character outside quotes that a shell would expand, redirect, glob or end the command
  // at, and no "$" or "`" in double quotes: the shell runs exactly these words.
  bool Literal = true;
  QStringList Words;
};

// `pasted`: a line pasted into the program, where a line break or carriage return outside quotes
// separates words as a blank does (a wrapped line); else a line a shell reads, where an unquoted
// line break ends the command (not literal) and a carriage return is an ordinary character.
inline TShellWords ReferenceShellWords(QStringView line, bool pasted) {
  TShellWords out;
  QString word;
  bool inWord = false;
  const auto special = [](QChar c) { return QStringView(u"|&;<>()$`*?[#~{}!^").contains(c); };
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line[i];
    const bool lineEnd = c == u'\n' || (pasted && c == u'\r');
    if (c == u' ' || c == u'\t' || lineEnd) {
      if (lineEnd && !pasted) out.Literal = false;
      if (inWord) out.Words.append(std::exchange(word, QString()));
      inWord = false;
    } else if (c == u'\\') {
      if (i + 1 == line.size()) {
        out.Complete = false;
        return out;
      }
      // A backslash and a line break are taken away before words are told apart.
      if (line[++i] == u'\n') continue;
      word += line[i];
      inWord = true;
    } else if (c == u'\'') {
      const qsizetype end = line.indexOf(u'\'', i + 1);
      if (end < 0) {
        out.Complete = false;
        return out;
      }
      word += line.sliced(i + 1, end - i - 1);
      i = end;
      inWord = true;
    } else if (c == u'"') {
      for (++i;; ++i) {
        if (i == line.size()) {
          out.Complete = false;
          return out;
        }
        const QChar d = line[i];
        if (d == u'"') break;
        if (d == u'$' || d == u'`') out.Literal = false;
        if (d == u'\\' && i + 1 < line.size() && QStringView(u"$`\"\\\n").contains(line[i + 1])) {
          if (line[++i] != u'\n') word += line[i];
        } else {
          word += d;
        }
      }
      inWord = true;
    } else {
      if (special(c)) out.Literal = false;
      word += c;
      inWord = true;
    }
  }
  if (inWord) out.Words.append(word);
  // A first word with "=" would set a variable rather than name a command.
  if (!out.Words.isEmpty() && out.Words.front().contains(u'=')) out.Literal = false;
  return out;
}

}  // namespace fuzz
