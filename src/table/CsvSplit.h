#pragma once
// The field syntax of one CSV line, written once for any code unit type: UTF-16 text, and the
// undecoded bytes of an 8-bit line (comma, quote, space and tab are the same bytes in the code
// page, and every other byte is plain content, so splitting the bytes and decoding each value
// gives what decoding the line and splitting it gives).
#include "LittleEndianLoad.h"
#include "TextRules.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

namespace CsvSplit {

// The first comma or quote at or after `from`, or `length`.
template <class Unit>
size_t FindCommaOrQuote(const Unit *line, size_t from, size_t length) {
  while (from < length && line[from] != Unit(',') && line[from] != Unit('"')) ++from;
  return from;
}

// The same for bytes, eight at a time: a byte of `word` equal to `c` leaves its top bit in the
// result, and the lowest bit set always marks a true match (a false one can only follow it).
inline uint64_t BytesEqualTo(uint64_t word, unsigned char c) {
  constexpr uint64_t kOnes = 0x0101010101010101u, kTops = 0x8080808080808080u;
  const uint64_t x = word ^ (kOnes * c);
  return (x - kOnes) & ~x & kTops;
}

template <>
inline size_t FindCommaOrQuote(const char *line, size_t from, size_t length) {
  for (; from + 8 <= length; from += 8) {
    const uint64_t word = LoadLittleEndian(line + from);
    if (const uint64_t found = BytesEqualTo(word, ',') | BytesEqualTo(word, '"'))
      return from + size_t(std::countr_zero(found)) / 8;
  }
  while (from < length && line[from] != ',' && line[from] != '"') ++from;
  return from;
}

// The first quote at or after `from`, or `length`.
template <class Unit>
size_t FindQuote(const Unit *line, size_t from, size_t length) {
  while (from < length && line[from] != Unit('"')) ++from;
  return from;
}

template <>
inline size_t FindQuote(const char *line, size_t from, size_t length) {
  for (; from + 8 <= length; from += 8) {
    const uint64_t word = LoadLittleEndian(line + from);
    if (const uint64_t found = BytesEqualTo(word, '"')) return from + size_t(std::countr_zero(found)) / 8;
  }
  while (from < length && line[from] != '"') ++from;
  return from;
}

// Reads the field that starts at `i` and holds a quote, unit by unit into `field`; every
// field starts in the same state. Returns true, with `i` just past the comma, when another
// field follows; false at the end of the line (`last`: the end less trailing codes up to 32).
template <class Unit, class OnValue>
bool ReadQuotedField(const Unit *line, size_t length, size_t last, size_t &i, Unit *field, OnValue &&onValue) {
  constexpr Unit kComma = Unit(','), kQuote = Unit('"');
  size_t fieldLength = 0;
  bool inQuotes = false, fieldStarted = false;
  while (i < length) {
    const Unit c = line[i];
    if (c == kQuote) {
      if (i + 1 < length && line[i + 1] == kQuote) {  // a doubled quote is one literal quote
        field[fieldLength++] = kQuote;
        i += 2;
      } else {
        inQuotes = !inQuotes;
        ++i;
      }
      fieldStarted = true;
    } else if (inQuotes) {
      // Everything up to the next quote is content, commas and blanks included.
      const size_t end = FindQuote(line, i, length);
      std::copy(line + i, line + end, field + fieldLength);
      fieldLength += end - i;
      i = end;
    } else if (c == kComma) {
      onValue(static_cast<const Unit *>(field), fieldLength);
      ++i;
      return true;
    } else if (!IsSpaceOrTab(c)) {
      field[fieldLength++] = c;
      fieldStarted = true;
      ++i;
    } else {
      // A run of blanks outside quotes is decided as a whole: kept when the field goes on
      // after it, dropped at the field's start or end. Looking once per run keeps this linear.
      size_t runEnd = i;
      while (runEnd < length && IsSpaceOrTab(line[runEnd])) ++runEnd;
      if (fieldStarted && runEnd < length && line[runEnd] != kComma)
        for (size_t k = i; k < runEnd; ++k) field[fieldLength++] = line[k];
      i = runEnd;
    }
  }
  if (fieldLength > 0 || line[last - 1] == kComma) onValue(static_cast<const Unit *>(field), fieldLength);
  return false;
}

// Calls onValue(const Unit *, size_t) for every value of the line, in order. `field` is
// scratch space of at least `length` units; a value points into it or into the line and
// lives until the next call. A line that is blank (only codes up to 32) has no values.
template <class Unit, class OnValue>
void Split(const Unit *line, size_t length, Unit *field, OnValue &&onValue) {
  size_t first = 0, last = length;
  while (first < last && IsTrimmedCode(line[first])) ++first;
  while (last > first && IsTrimmedCode(line[last - 1])) --last;
  if (first == last) return;

  // A field without quotes is its stretch between the commas less the blanks at either end,
  // read straight from the line; so is the inside of a field that is only one quoted stretch
  // without quotes in it, between blanks. Any other field with a quote is read unit by unit.
  size_t i = 0;
  for (;;) {
    const size_t end = FindCommaOrQuote(line, i, length);
    if (end < length && line[end] == Unit('"')) {
      size_t open = i;
      while (IsSpaceOrTab(line[open])) ++open;
      if (open == end) {
        const size_t close = FindQuote(line, open + 1, length);
        size_t after = close + 1;
        while (after < length && IsSpaceOrTab(line[after])) ++after;
        // Two quotes at the start are one literal quote, not an empty stretch.
        if (close < length && close > open + 1 && (after == length || line[after] == Unit(','))) {
          onValue(line + open + 1, close - open - 1);
          if (after == length) return;
          i = after + 1;
          continue;
        }
      }
      if (!ReadQuotedField(line, length, last, i, field, onValue)) return;
      continue;
    }
    size_t from = i, to = end;
    while (from < to && IsSpaceOrTab(line[from])) ++from;
    while (to > from && IsSpaceOrTab(line[to - 1])) --to;
    if (end == length) {
      if (to > from || line[last - 1] == Unit(',')) onValue(line + from, to - from);
      return;
    }
    onValue(line + from, to - from);
    i = end + 1;
  }
}

}  // namespace CsvSplit
