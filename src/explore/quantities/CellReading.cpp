#include "CellReading.h"

#include "DecimalConversion.h"
#include "TextRules.h"

#include <array>
#include <cmath>

namespace {

struct TUnitName {
  QStringView Name;
  TUnitKind Unit;
};
// Longest first where one begins another.
constexpr std::array<TUnitName, 15> kUnits = {{
    {u"bytes", TUnitKind::Byte},
    {u"byte", TUnitKind::Byte},
    {u"bits", TUnitKind::Bit},
    {u"bit", TUnitKind::Bit},
    {u"Hz", TUnitKind::Hertz},
    {u"\u00B0C", TUnitKind::Celsius},
    {u"V", TUnitKind::Volt},
    {u"A", TUnitKind::Ampere},
    {u"W", TUnitKind::Watt},
    {u"B", TUnitKind::Byte},
    {u"s", TUnitKind::Second},
    {u"C", TUnitKind::Celsius},
    {u"%", TUnitKind::Percent},
    {u"$", TUnitKind::Dollar},
    {u"\u20AC", TUnitKind::Euro},
}};

// The prefix's power of a thousand, 0 when the code is none.
int PrefixPower(QChar c) {
  switch (c.unicode()) {
  case u'p':
    return -4;
  case u'n':
    return -3;
  case u'\u00B5':  // micro sign
  case u'\u03BC':  // Greek small mu
  case u'u':
    return -2;
  case u'm':
    return -1;
  case u'k':
  case u'K':
    return 1;
  case u'M':
    return 2;
  case u'G':
    return 3;
  default:
    return 0;
  }
}

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool IsWordCode(QChar c) { return IsDigit(c) || c.isLetter() || c == u'_'; }
bool IsBlankCode(QChar c) { return c == u' ' || c == u'\t' || c == u'\u00A0'; }

qsizetype SkipBlanks(QStringView s, qsizetype i) {
  while (i < s.size() && IsBlankCode(s[i])) ++i;
  return i;
}

// Where a word ends: nothing that continues it follows.
bool EndsWord(QStringView s, qsizetype i) { return i >= s.size() || !IsWordCode(s[i]); }

// The unit at `i` that ends a word, with its length; null when there is none.
const TUnitName *UnitAt(QStringView s, qsizetype i) {
  for (const TUnitName &unit : kUnits)
    if (s.sliced(i).startsWith(unit.Name) && EndsWord(s, i + unit.Name.size())) return &unit;
  return nullptr;
}

struct TSuffix {
  qsizetype End = 0;  // past the prefix and unit
  int Power = 0;
  TUnitKind Unit = TUnitKind::None;
};

// A prefix and unit, a unit alone, or a prefix of a thousand or more alone ("64K"), at `i`.
bool SuffixAt(QStringView s, qsizetype i, TSuffix &suffix) {
  if (i >= s.size()) return false;
  if (const TUnitName *unit = UnitAt(s, i)) {
    suffix = {i + unit->Name.size(), 0, unit->Unit};
    return true;
  }
  const int power = PrefixPower(s[i]);
  if (power == 0) return false;
  if (i + 1 < s.size())
    if (const TUnitName *unit = UnitAt(s, i + 1);
        unit && unit->Unit != TUnitKind::Dollar && unit->Unit != TUnitKind::Euro && unit->Unit != TUnitKind::Percent) {
      suffix = {i + 1 + unit->Name.size(), power, unit->Unit};
      return true;
    }
  if (power > 0 && EndsWord(s, i + 1)) {
    suffix = {i + 1, power, TUnitKind::None};
    return true;
  }
  return false;
}

// The end of the decimal number at `i` in the form the sort's conversion accepts (a sign when
// allowed, digits with at most one point, an exponent), or -1. A point that a second one follows
// belongs to a ".." joiner.
qsizetype NumberEnd(QStringView s, qsizetype i, bool sign) {
  const qsizetype n = s.size();
  if (sign && i < n && (s[i] == u'+' || s[i] == u'-')) ++i;
  bool digit = false;
  while (i < n && IsDigit(s[i])) ++i, digit = true;
  if (i < n && s[i] == u'.' && !(i + 1 < n && s[i + 1] == u'.')) {
    ++i;
    while (i < n && IsDigit(s[i])) ++i, digit = true;
  }
  if (!digit) return -1;
  if (i < n && (s[i] == u'e' || s[i] == u'E')) {
    qsizetype j = i + 1;
    if (j < n && (s[j] == u'+' || s[j] == u'-')) ++j;
    if (j < n && IsDigit(s[j])) {
      while (j < n && IsDigit(s[j])) ++j;
      i = j;
    }
  }
  return i;
}

bool IsCurrency(QChar c) { return c == u'$' || c == u'\u20AC'; }

// The quantity that starts at `i`, and where it ends; false when none does.
bool QuantityAt(QStringView s, qsizetype i, bool sign, TQuantity &quantity, qsizetype &end) {
  TUnitKind before = TUnitKind::None;
  if (i < s.size() && IsCurrency(s[i])) {
    before = s[i] == u'$' ? TUnitKind::Dollar : TUnitKind::Euro;
    i = SkipBlanks(s, i + 1);
  }
  const qsizetype numberEnd = NumberEnd(s, i, sign);
  if (numberEnd < 0) return false;
  long double extended = 0;
  if (!TextToExtended(s.sliced(i, numberEnd - i), extended)) return false;
  quantity = {};
  quantity.Number = static_cast<double>(extended);
  quantity.Unit = before;
  end = numberEnd;
  TSuffix suffix;
  if (before == TUnitKind::None && SuffixAt(s, SkipBlanks(s, numberEnd), suffix)) {
    quantity.Unit = suffix.Unit;
    quantity.Power = suffix.Power;
    end = suffix.End;
  } else if (!EndsWord(s, numberEnd) ||
             (numberEnd + 1 < s.size() && s[numberEnd] == u'.' && IsDigit(s[numberEnd + 1]))) {
    return false;  // "18F", "2x", "1.2.3": part of a word
  }
  quantity.Value = ScaledValue(quantity.Number, quantity.Power, quantity.Unit);
  return true;
}

// A unit read after the last of several quantities that belong together, for the first ones
// without their own.
void ShareUnit(TQuantity &first, const TQuantity &last) {
  if (first.Unit != TUnitKind::None || last.Unit == TUnitKind::None) return;
  first.Unit = last.Unit;
  if (first.Power == 0) first.Power = last.Power;
  first.Value = ScaledValue(first.Number, first.Power, first.Unit);
}

// The end of a range joiner at `i` (blanks around it included), or -1.
qsizetype JoinerEnd(QStringView s, qsizetype i) {
  i = SkipBlanks(s, i);
  if (i >= s.size()) return -1;
  for (const QStringView joiner :
       {QStringView(u".."), QStringView(u"-"), QStringView(u"\u2013"), QStringView(u"~"), QStringView(u"\u2026")})
    if (s.sliced(i).startsWith(joiner)) return SkipBlanks(s, i + joiner.size());
  if (s.sliced(i).startsWith(u"to") && EndsWord(s, i + 2)) return SkipBlanks(s, i + 2);
  return -1;
}

// A count, a separator and a name that is not a unit: "2-UART", "1 x 8-bit", "5 IC".
bool ReadCounted(QStringView item, TCountedItem &counted) {
  qsizetype i = 0;
  long long count = 0;
  while (i < item.size() && IsDigit(item[i]) && count < 1'000'000'000)
    count = count * 10 + (item[i++].unicode() - u'0');
  if (i == 0 || i >= item.size() || IsDigit(item[i])) return false;
  const qsizetype afterBlanks = SkipBlanks(item, i);
  qsizetype name = -1;
  bool any = false;  // the separator lets any name follow
  if (afterBlanks < item.size() && (item[afterBlanks] == u'x' || item[afterBlanks] == u'\u00D7')) {
    const qsizetype next = afterBlanks + 1;
    if (item[afterBlanks] == u'\u00D7' || (next < item.size() && IsBlankCode(item[next]))) {
      name = SkipBlanks(item, next);
      any = true;
    }
  }
  if (name < 0 && item[i] == u'-') name = i + 1;
  if (name < 0 && afterBlanks > i) name = afterBlanks;
  if (name < 0 || name >= item.size()) return false;
  if (!any) {
    TSuffix suffix;
    if (!item[name].isLetter() || SuffixAt(item, name, suffix)) return false;
  }
  counted = {TrimView(item.sliced(name)).toString(), int(count)};
  return true;
}

void ReadItem(QStringView item, TCellReading &reading) {
  TQuantity first, second;
  qsizetype end = 0, joined = 0;
  const bool range = QuantityAt(item, 0, true, first, end) && (joined = JoinerEnd(item, end)) >= 0 &&
                     QuantityAt(item, joined, true, second, end);
  TCountedItem counted;
  if (!range && ReadCounted(item, counted)) {
    reading.Counted.push_back(std::move(counted));
    return;
  }
  bool any = false;
  size_t slashed = reading.Quantities.size();  // the first of the quantities joined by "/"
  qsizetype i = 0;
  while (i < item.size()) {
    const bool start = i == 0 || !(IsWordCode(item[i - 1]) || item[i - 1] == u'.');
    TQuantity low;
    if (!start || !QuantityAt(item, i, true, low, end)) {
      ++i;
      continue;
    }
    any = true;
    if (const qsizetype joined = JoinerEnd(item, end); joined >= 0) {
      TQuantity high;
      qsizetype highEnd = 0;
      if (QuantityAt(item, joined, true, high, highEnd)) {
        ShareUnit(low, high);
        reading.Ranges.push_back({low, high});
        slashed = reading.Quantities.size();
        i = highEnd;
        continue;
      }
    }
    if (!(i > 0 && item[i - 1] == u'/')) slashed = reading.Quantities.size();
    reading.Quantities.push_back(low);
    for (size_t k = slashed; k + 1 < reading.Quantities.size(); ++k) ShareUnit(reading.Quantities[k], low);
    i = end;
  }
  if (!any) reading.Counted.push_back({item.toString(), 1});
}

}  // namespace

double ScaledValue(double number, int power, TUnitKind unit) {
  if (power == 0) return number;
  const bool binary = power > 0 && (unit == TUnitKind::Byte || unit == TUnitKind::Bit);
  const long double scale = std::pow(binary ? 1024.0L : 1000.0L, static_cast<long double>(power < 0 ? -power : power));
  return static_cast<double>(power < 0 ? number / scale : number * scale);
}

TCellReading ReadCell(QStringView cell) {
  TCellReading reading;
  int depth = 0;
  qsizetype start = 0;
  for (qsizetype i = 0; i <= cell.size(); ++i) {
    const QChar c = i < cell.size() ? cell[i] : QChar(u',');
    if (c == u'(')
      ++depth;
    else if (c == u')' && depth > 0)
      --depth;
    else if ((c == u',' || c == u';') && (depth == 0 || i == cell.size())) {
      const QStringView item = TrimView(cell.sliced(start, i - start));
      if (!item.isEmpty()) {
        reading.Items.append(item.toString());
        ReadItem(item, reading);
      }
      start = i + 1;
    }
  }
  return reading;
}

bool ReadQuantity(QStringView text, TQuantity &quantity) {
  text = TrimView(text);
  qsizetype end = 0;
  return QuantityAt(text, 0, true, quantity, end) && SkipBlanks(text, end) == text.size();
}
