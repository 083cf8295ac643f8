#pragma once
// The runtime's plain decimal text-to-number conversion.
// Accepted, in this order: blanks (code 32); an optional "+" or "-"; decimal digits with at
// most one "." among them; optionally "E" or "e", an optional sign and one or more digits;
// then the end of the text. The digits are gathered into an extended (80-bit) value, which
// is then scaled by the power of ten that the exponent and the digits after the point give.
#include <QStringView>

// False (and value untouched) when the text is no such number.
bool TextToExtended(QStringView text, long double &value);
