#include "WrittenParts.h"

#include "FilterSyntax.h"
#include "TextRules.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<QStringView, 2> kAtLeastOne = {u">=1", u"\u22651"};

bool ReadsOtherwise(const QString &name) {
  static const QString special = QStringLiteral("*?\"|~<>=!@\u2260\u2264\u2265");
  if (name.isEmpty() || IsTrimmedCode(name.front().unicode()) || IsTrimmedCode(name.back().unicode())) return true;
  if (name.startsWith(u'/') || name.contains(u"..")) return true;
  return std::any_of(name.begin(), name.end(),
                     [](QChar c) { return special.contains(c) || (IsTrimmedCode(c.unicode()) && c != u' '); });
}

}  // namespace

TWrittenParts::TWrittenParts(QStringView input) {
  std::vector<TAlternative> alternatives;
  qsizetype open = 0;
  if (!SplitAlternatives(input, alternatives, open)) return;
  for (const TAlternative &alternative : alternatives) {
    if (alternative.Pattern) continue;
    const QStringView text = TrimView(alternative.Text);
    if (const TOperatorToken *op = LeadingOperator(text)) {
      if (op->Operator == TCompareOperator::Equal && op->Token == u"=")
        FItemKeys.push_back(TextKey(LexText(TrimView(text.sliced(op->Token.size()))).Units));
      continue;
    }
    for (const QStringView tail : kAtLeastOne)
      if (text.endsWith(tail)) {
        const QStringView name = TrimView(text.chopped(tail.size()));
        if (!name.isEmpty()) FNames.emplace_back(LexText(name));
      }
  }
}

bool TWrittenParts::KeepsItem(QStringView key) const {
  return std::any_of(FItemKeys.begin(), FItemKeys.end(), [&](const QString &k) { return k == key; });
}

bool TWrittenParts::KeepsName(QStringView name) const {
  return std::any_of(FNames.begin(), FNames.end(), [&](const TWildcardSearch &search) { return search.FoundIn(name); });
}

QString AtLeastOneText(const QString &name) {
  if (!ReadsOtherwise(name)) return name + QStringLiteral(">=1");
  QString inside = name;
  inside.replace(u'"', QStringLiteral("\"\""));
  return u'"' + inside + QStringLiteral("\">=1");
}
