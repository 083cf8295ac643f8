/*
 * Reads a number in one pass from left to right, gathering all digits as a whole number and
 * counting the power of ten apart, then scales once at the end. For "1.25e1" the mantissa is 125
 * and the scale -2 + 1 = -1, giving 12.5.
 */
#include "DecimalConversion.h"

#include <cmath>
#include <limits>

namespace {
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
constexpr long long kExponentLimit = 1'000'000;  // far beyond the extended range; avoids overflow
}  // namespace

bool TextToExtended(QStringView text, long double &value) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && text[i] == u' ') ++i;

  bool negative = false;
  if (i < n && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';

  long double mantissa = 0;
  long long scale = 0;  // power of ten to apply
  bool anyDigit = false, seenPoint = false;
  for (; i < n; ++i) {
    if (IsDigit(text[i])) {
      mantissa = mantissa * 10 + (text[i].unicode() - u'0');
      if (seenPoint) --scale;
      anyDigit = true;
    } else if (text[i] == u'.' && !seenPoint) {
      seenPoint = true;
    } else {
      break;
    }
  }
  // Refuses an empty text, a lone sign and a lone point.
  if (!anyDigit) return false;

  if (i < n && (text[i] == u'E' || text[i] == u'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) negativeExponent = text[i++] == u'-';
    if (i == n || !IsDigit(text[i])) return false;
    long long exponent = 0;
    // Past the limit digits are still consumed but no longer added, so the exponent stays below
    // 10,000,000 and the end check still works.
    for (; i < n && IsDigit(text[i]); ++i)
      if (exponent < kExponentLimit) exponent = exponent * 10 + (text[i].unicode() - u'0');
    scale += negativeExponent ? -exponent : exponent;
  }
  if (i != n) return false;

  long double result = mantissa;
  // Zero is not scaled: "0e999999" would multiply it by infinity and give no number.
  if (mantissa != 0 && scale != 0) {
    const long double power = std::pow(10.0L, static_cast<long double>(scale < 0 ? -scale : scale));
    result = scale < 0 ? mantissa / power : mantissa * power;
  }
  if (std::isnan(result)) return false;  // an infinite mantissa scaled down by an infinite power
  value = negative ? -result : result;
  return true;
}
