#include "WildcardSearch.h"

#include "TextRules.h"

TWildcardSearch::TWildcardSearch(const TLexedText &text) {
  FPieces.emplace_back();
  for (qsizetype i = 0; i < text.Units.size(); ++i) {
    const char16_t unit = text.Units[i].unicode();
    const bool wild = text.Wild[size_t(i)];
    if (wild && unit == u'*') {
      if (!FPieces.back().Units.isEmpty()) FPieces.emplace_back();
      continue;
    }
    TPiece &piece = FPieces.back();
    piece.Units.append(QChar(AsciiUpper(unit)));
    piece.AnyOne.push_back(wild);
    piece.HasAnyOne = piece.HasAnyOne || wild;
  }
  if (FPieces.size() > 1 && FPieces.back().Units.isEmpty()) FPieces.pop_back();
}

qsizetype TWildcardSearch::IndexOf(QStringView cell, const TPiece &piece, qsizetype from) {
  if (!piece.HasAnyOne) return IndexOfIgnoringAsciiCase(cell, piece.Units, from);
  const qsizetype length = piece.Units.size();
  for (qsizetype at = from; at + length <= cell.size(); ++at) {
    qsizetype i = 0;
    while (i < length && (piece.AnyOne[size_t(i)] || AsciiUpper(cell[at + i].unicode()) == piece.Units[i].unicode()))
      ++i;
    if (i == length) return at;
  }
  return -1;
}

// Each piece at its first place after the one before: a piece found further on would leave
// less room for the rest, never more, so the first places are found when any are.
bool TWildcardSearch::FoundIn(QStringView cell) const {
  qsizetype from = 0;
  for (const TPiece &piece : FPieces) {
    const qsizetype at = IndexOf(cell, piece, from);
    if (at < 0) return false;
    from = at + piece.Units.size();
  }
  return true;
}
