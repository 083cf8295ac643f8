#pragma once
// A word read from any address, aligned or not, its first byte the lowest: the scans that
// look at eight bytes (or four code units) at a time find the first differing or matching
// place from the word's lowest set bit, so they rely on that order.
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

static_assert(std::endian::native == std::endian::little, "the first byte of a word is its low one");

template <class Word = uint64_t>
inline Word LoadLittleEndian(const void *at) {
  static_assert(std::is_unsigned_v<Word>);
  Word word;
  std::memcpy(&word, at, sizeof word);
  return word;
}
