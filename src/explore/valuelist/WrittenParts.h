#pragma once
// Which items and item names a column's input already keeps by the forms a value list writes for
// them: "=x" keeps every cell that holds the item x, "name>=1" every cell that counts at least one
// item whose name holds `name` (a to z in any case, wildcards as in a plain text). Only these
// alternatives are looked at; what the input keeps of a whole cell its filter tells.
#include "WildcardSearch.h"

#include <QString>
#include <QStringView>

#include <vector>

class TWrittenParts {
public:
  explicit TWrittenParts(QStringView input);

  // `key` is the item's key in the text order (TextKey).
  bool KeepsItem(QStringView key) const;
  bool KeepsName(QStringView name) const;

private:
  std::vector<QString> FItemKeys;
  std::vector<TWildcardSearch> FNames;
};

// "name>=1", the name quoted where a plain text would read it otherwise (a wildcard, a quote, a
// "|", an operator's or a range's character, a blank at either end).
QString AtLeastOneText(const QString &name);
