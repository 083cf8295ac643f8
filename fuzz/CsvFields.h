#pragma once
// A reading of the family files' field syntax of its own, for the targets to hold the codec
// and the table against. It reads in two passes where the program reads in one: first the
// line is cut into fields, each a run of marked pieces (a character outside quotes, one
// inside, a literal quote from a doubled one, or a lone quote that opens or closes); then each
// field keeps what lies between its first and last piece that is not a blank outside quotes.
#include "FuzzSupport.h"

#include <vector>

namespace fuzz {

enum class TPiece { Plain, Quoted, Literal, Turn };

struct TMarked {
  TPiece Kind;
  QChar Char;
};

inline bool IsBlankOutside(const TMarked &piece) {
  return piece.Kind == TPiece::Plain && (piece.Char == u' ' || piece.Char == u'\t');
}

inline std::vector<std::vector<TMarked>> MarkedFields(QStringView line) {
  std::vector<std::vector<TMarked>> fields(1);
  bool quoted = false;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line[i];
    if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
      fields.back().push_back({TPiece::Literal, c});
      ++i;
    } else if (c == u'"') {
      quoted = !quoted;
      fields.back().push_back({TPiece::Turn, c});
    } else if (c == u',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back().push_back({quoted ? TPiece::Quoted : TPiece::Plain, c});
    }
  }
  return fields;
}

// The values of one line: none for a line of codes up to 32 only; a last field that holds
// nothing but blanks and a quote left open is no value at all.
inline QStringList ReferenceSplit(QStringView line) {
  if (TrimmedView(line).isEmpty()) return {};
  QStringList values;
  const std::vector<std::vector<TMarked>> fields = MarkedFields(line);
  for (size_t f = 0; f < fields.size(); ++f) {
    const std::vector<TMarked> &pieces = fields[f];
    size_t first = 0, last = pieces.size();
    while (first < last && IsBlankOutside(pieces[first])) ++first;
    while (last > first && IsBlankOutside(pieces[last - 1])) --last;
    QString value;
    bool turned = false;
    for (size_t k = first; k < last; ++k) {
      if (pieces[k].Kind == TPiece::Turn)
        turned = true;
      else
        value.append(pieces[k].Char);
    }
    if (f + 1 == fields.size() && value.isEmpty() && turned) break;
    values.append(value);
  }
  return values;
}

}  // namespace fuzz
