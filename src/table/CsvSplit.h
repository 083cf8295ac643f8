#pragma once
// The field syntax of one CSV line, written once for any code unit type: UTF-16 text, and the
// undecoded bytes of an 8-bit line (comma, quote, space and tab are the same bytes in the code
// page, and every other byte is plain content, so splitting the bytes and decoding each value
// gives what decoding the line and splitting it gives).
#include <cstddef>

namespace CsvSplit {

template <class Unit>
bool IsBlank(Unit c) {
  return c == Unit(' ') || c == Unit('\t');
}

// Calls onValue(const Unit *, size_t) for every value of the line, in order. `field` is
// scratch space of at least `length` units; a value points into it or into the line and
// lives until the next call. A line that is blank (only codes up to 32) has no values.
template <class Unit, class OnValue>
void Split(const Unit *line, size_t length, Unit *field, OnValue &&onValue) {
  size_t first = 0, last = length;
  while (first < last && static_cast<unsigned>(line[first]) <= 32u) ++first;
  while (last > first && static_cast<unsigned>(line[last - 1]) <= 32u) --last;
  if (first == last) return;

  constexpr Unit kComma = Unit(','), kQuote = Unit('"');
  size_t i = 0;
  // A field without quotes is its stretch between the commas less the blanks at either end,
  // read straight from the line. The first quote hands the line, from the start of that
  // quote's field, to the walk below, which starts every field in the same state.
  for (;;) {
    size_t end = i;
    while (end < length && line[end] != kComma && line[end] != kQuote) ++end;
    if (end < length && line[end] == kQuote) break;
    size_t from = i, to = end;
    while (from < to && IsBlank(line[from])) ++from;
    while (to > from && IsBlank(line[to - 1])) --to;
    if (end == length) {
      if (to > from || line[last - 1] == kComma) onValue(line + from, to - from);
      return;
    }
    onValue(line + from, to - from);
    i = end + 1;
  }

  size_t fieldLength = 0;
  bool inQuotes = false, fieldStarted = false;
  while (i < length) {
    const Unit c = line[i];
    if (c == kComma) {
      if (inQuotes) {
        field[fieldLength++] = c;
        fieldStarted = true;
      } else {
        onValue(static_cast<const Unit *>(field), fieldLength);
        fieldLength = 0;
        inQuotes = fieldStarted = false;
      }
      ++i;
    } else if (c == kQuote) {
      if (i + 1 < length && line[i + 1] == kQuote) {  // a doubled quote is one literal quote
        field[fieldLength++] = kQuote;
        i += 2;
      } else {
        inQuotes = !inQuotes;
        ++i;
      }
      fieldStarted = true;
    } else if (inQuotes) {
      field[fieldLength++] = c;
      ++i;
    } else if (!IsBlank(c)) {
      field[fieldLength++] = c;
      fieldStarted = true;
      ++i;
    } else {
      // A run of blanks outside quotes is decided as a whole: kept when the field goes on
      // after it, dropped at the field's start or end. Looking once per run keeps this linear.
      size_t runEnd = i;
      while (runEnd < length && IsBlank(line[runEnd])) ++runEnd;
      if (fieldStarted && runEnd < length && line[runEnd] != kComma)
        for (size_t k = i; k < runEnd; ++k) field[fieldLength++] = line[k];
      i = runEnd;
    }
  }
  if (fieldLength > 0 || line[last - 1] == kComma) onValue(static_cast<const Unit *>(field), fieldLength);
}

}  // namespace CsvSplit
