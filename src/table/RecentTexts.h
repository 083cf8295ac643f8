#pragma once
// The short texts one column of a file met lately, with their ids in the pool, found by their
// bytes alone. Most fields of a family repeat a few short values ("Yes", "40", "16-bit"), and
// finding one here takes a few instructions on memory that stays in the nearest cache, where
// the pool, which holds every text of the file, makes three reads that wait on each other.
// A text not found here is interned and takes its slot, so the id is always the pool's.
#include "LittleEndianLoad.h"
#include "TextPool.h"

#include <array>
#include <cstddef>
#include <cstdint>

class TRecentTexts {
public:
  // Texts up to this many bytes are kept.
  static constexpr size_t kLongest = 16;

  TTextPool::TId Intern(TTextPool &pool, const char *bytes, size_t length) {
    if (length == 0) return TTextPool::EmptyId;
    if (length > kLongest) return pool.InternWindows1252(bytes, length);
    // Up to 16 bytes are two words that, with the length, tell every text apart: each byte
    // lies in one of them (below 8 bytes, pieces that overlap or repeat cover them all).
    uint64_t first = 0, last = 0;
    if (length >= 8) {
      first = LoadLittleEndian<uint64_t>(bytes);
      last = LoadLittleEndian<uint64_t>(bytes + length - 8);
    } else if (length >= 4) {
      first = uint64_t(LoadLittleEndian<uint32_t>(bytes)) | uint64_t(LoadLittleEndian<uint32_t>(bytes + length - 4))
                                                                << 32;
    } else {
      const auto byte = [bytes](size_t at) { return uint64_t(static_cast<unsigned char>(bytes[at])); };
      first = byte(0) << 16 | byte(length / 2) << 8 | byte(length - 1);
    }
    const uint64_t mixed = (first ^ (last * 0xC2B2AE3D27D4EB4Fu) ^ length) * 0x9E3779B97F4A7C15u;
    TSlot &slot = FSlots[size_t(mixed >> (64 - kSlotBits))];
    if (slot.Length == length && slot.First == first && slot.Last == last) return slot.Id;
    const TTextPool::TId id = pool.InternWindows1252(bytes, length);
    slot = {first, last, uint32_t(length), id};
    return id;
  }

private:
  static constexpr unsigned kSlotBits = 5;
  struct TSlot {
    uint64_t First = 0, Last = 0;
    uint32_t Length = 0;  // 0: a free slot
    TTextPool::TId Id = TTextPool::EmptyId;
  };
  std::array<TSlot, size_t(1) << kSlotBits> FSlots{};
};
