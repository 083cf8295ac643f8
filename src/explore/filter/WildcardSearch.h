#pragma once
// Finding a plain filter text in a cell: "a" to "z" without regard to case, anywhere in the cell,
// where a wildcard "*" stands for any run of characters and "?" for any one character.
#include "FilterSyntax.h"

#include <QString>
#include <QStringView>

#include <vector>

class TWildcardSearch {
public:
  TWildcardSearch() = default;
  explicit TWildcardSearch(const TLexedText &text);

  bool FoundIn(QStringView cell) const;

private:
  // The pieces between the "*"s, upper-cased, each with where its "?"s are.
  struct TPiece {
    QString Units;
    std::vector<bool> AnyOne;
    bool HasAnyOne = false;
  };
  static qsizetype IndexOf(QStringView cell, const TPiece &piece, qsizetype from);

  std::vector<TPiece> FPieces;
};
