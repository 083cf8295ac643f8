/*
 * Decides from a column's title what the column is read for, and numbers titles and item names.
 * Both work on the TextKey form, so spellings with the same key get the same number.
 */
#include "StatedTitles.h"

#include "ColumnSort.h"
#include "TextRules.h"

#include <array>

namespace {

// The lists whose items are counted ("2-UART, 1-SPI"), as the loader shortens their titles.
constexpr std::array<QStringView, 3> kCountedTitles = {u"UART/SPI/I2C", u"CAPT/COMP/PWM", u"TIMERS"};

}  // namespace

TTitleRole RoleOfTitle(const QString &title) {
  const QString key = TextKey(title);
  if (key == u"PINS") return TTitleRole::Pins;
  if (key == u"PACKAGES") return TTitleRole::Packages;
  if (key == u"VOLUME PRICING") return TTitleRole::Price;
  // The named titles are tried before IsNumericColumn, so they keep their role whatever it says of
  // them.
  for (const QStringView counted : kCountedTitles)
    if (key == counted) return TTitleRole::Counted;
  return IsNumericColumn(title) ? TTitleRole::Number : TTitleRole::None;
}

int TTitleKeys::Key(QStringView text) {
  const QString key = TextKey(text);
  const auto found = FKeys.constFind(key);
  if (found != FKeys.cend()) return *found;
  // The new key is the index its label is about to get, 0 for the first text, so Label can index
  // FLabels directly.
  const int made = int(FLabels.size());
  FKeys.insert(key, made);
  FLabels.append(TrimView(text).toString());
  return made;
}
