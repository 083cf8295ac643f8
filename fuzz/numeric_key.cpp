// The decimal text-to-number conversion of the numeric sort keys under arbitrary text: it
// accepts exactly the plain decimal syntax, leaves the value alone when it refuses, and on
// short texts gives the value a C library conversion of the same text gives.
#include "DecimalConversion.h"
#include "FuzzSupport.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

const char16_t kAlphabet[] = {'0', '1', '2', '5', '9', '0',  '7', '+', '-',    '.',
                              '.', 'e', 'E', ' ', ' ', '\t', ',', 'x', 0x0661, 0xFF11};

// The syntax: blanks (32 only), a sign, digits with at most one point and at least one
// digit, then an optional exponent of "E" or "e", a sign and one or more digits, then the end.
struct TSyntax {
  bool Valid = false;
  int Digits = 0;          // significant digits of the mantissa (leading zeros left out)
  int FractionDigits = 0;  // digits after the point
  long long Exponent = 0;
  bool HugeExponent = false;
};

bool IsDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

TSyntax Parse(QStringView text) {
  TSyntax s;
  qsizetype i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ++i;
  bool point = false, anyDigit = false, leading = true;
  for (; i < text.size(); ++i) {
    if (IsDigit(text[i])) {
      anyDigit = true;
      if (text[i] != u'0') leading = false;
      if (!leading) ++s.Digits;
      if (point) ++s.FractionDigits;
    } else if (text[i] == u'.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!anyDigit) return s;
  if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
    ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    const qsizetype first = i;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
      s.Exponent = s.Exponent * 10 + (text[i].unicode() - '0');
      if (s.Exponent > 1000000) s.HugeExponent = true, s.Exponent = 1000000;
    }
    if (i == first) return s;
    if (negative) s.Exponent = -s.Exponent;
  }
  s.Valid = i == text.size();
  return s;
}

// Within the extended range with room to spare, so neither overflow nor underflow of the
// value, of the gathered digits or of the scaling power can make the answer a matter of
// choice.
bool WellInRange(const TSyntax &s) {
  const long long power = s.Exponent - s.FractionDigits;
  return !s.HugeExponent && s.Digits <= 4800 && std::llabs(power) <= 4800 && std::llabs(s.Digits + power) <= 4800;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QString text = fuzz::TextFromInput(data, size, QStringView(kAlphabet, std::size(kAlphabet)));

  const long double sentinel = -123.25L;
  long double value = sentinel;
  const bool accepted = TextToExtended(text, value);
  const TSyntax syntax = Parse(text);

  if (!accepted) {
    FUZZ_CHECK(value == sentinel || (std::isnan(value) && std::isnan(sentinel)),
               "%s refused but the value changed to %Lg", fuzz::Dump(text).c_str(), value);
  }
  FUZZ_CHECK(!accepted || syntax.Valid, "%s is no number but was read as %Lg", fuzz::Dump(text).c_str(), value);
  if (!syntax.Valid || !WellInRange(syntax)) return 0;
  FUZZ_CHECK(accepted, "%s is a number but was refused", fuzz::Dump(text).c_str());

  if (text.size() > 30) return 0;
  const std::string ascii = text.toStdString();
  const long double reference = std::strtold(ascii.c_str(), nullptr);
  if (reference == 0) {
    FUZZ_CHECK(value == 0, "%s read as %Lg, expected 0", ascii.c_str(), value);
  } else if (std::isnormal(reference)) {
    const long double error = std::fabs(value - reference) / std::fabs(reference);
    FUZZ_CHECK(error <= 1e-15L, "%s read as %.21Lg, expected %.21Lg (relative error %Lg)", ascii.c_str(), value,
               reference, error);
  }
  return 0;
}
