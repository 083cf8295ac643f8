#include "TextPool.h"

#include "CodePage1252.h"
#include "RangeCheck.h"

#include <sys/mman.h>

#include <algorithm>
#include <new>

namespace {

constexpr size_t kFirstSlots = 1024;
// Blocks grow from 64 KiB to 4 MiB, so a small family takes little and a large one few blocks.
constexpr size_t kFirstBlockBytes = size_t(64) << 10;
constexpr size_t kLargestBlockBytes = size_t(4) << 20;

// FNV-1a over code units, with a final mix for the low bits the slot index uses.
constexpr uint32_t kHashSeed = 2166136261u;
inline uint32_t HashStep(uint32_t hash, char16_t unit) { return (hash ^ unit) * 16777619u; }
inline uint32_t HashEnd(uint32_t hash) { return hash ^ (hash >> 15); }

}  // namespace

TTextPool::TTextPool() : FSlots(kFirstSlots, 0), FMask(kFirstSlots - 1) {
  FEntries.push_back({u"", 0, 0});
}

TTextPool::~TTextPool() {
  for (const TBlock &block : FBlocks) ::munmap(block.Base, block.Bytes);
}

size_t TTextPool::BlockBytes() const {
  size_t bytes = 0;
  for (const TBlock &block : FBlocks) bytes += block.Bytes;
  return bytes;
}

template <class Same>
TTextPool::TId TTextPool::Find(uint32_t hash, size_t length, Same &&same) const {
  for (size_t slot = hash & FMask;; slot = (slot + 1) & FMask) {
    const TId id = FSlots[slot];
    if (id == 0) return 0;
    const TEntry &entry = FEntries[id];
    if (entry.Hash == hash && entry.Length == length && same(entry.Data)) return id;
  }
}

// Room for a text in the current block, or in a new one. Blocks are mapped directly from the
// system, so freeing the pool unmaps them whatever the allocator would keep.
char16_t *TTextPool::Store(size_t length) {
  if (length > FFreeUnits) {
    size_t bytes = FBlocks.empty() ? kFirstBlockBytes : std::min(FBlocks.back().Bytes * 2, kLargestBlockBytes);
    bytes = std::max(bytes, length * sizeof(char16_t));
    void *base = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED) throw std::bad_alloc();
    FBlocks.push_back({base, bytes});
    FFree = static_cast<char16_t *>(base);
    FFreeUnits = bytes / sizeof(char16_t);
  }
  char16_t *data = FFree;
  FFree += length;
  FFreeUnits -= length;
  return data;
}

TTextPool::TId TTextPool::Add(char16_t *data, size_t length, uint32_t hash) {
  if (FEntries.size() * 2 >= FSlots.size()) Grow();
  const TId id = CheckedNarrow<TId>(FEntries.size());
  FEntries.push_back({data, uint32_t(length), hash});
  size_t slot = hash & FMask;
  while (FSlots[slot] != 0) slot = (slot + 1) & FMask;
  FSlots[slot] = id;
  return id;
}

void TTextPool::Grow() {
  FSlots.assign(FSlots.size() * 2, 0);
  FMask = FSlots.size() - 1;
  for (TId id = 1; id < FEntries.size(); ++id) {
    size_t slot = FEntries[id].Hash & FMask;
    while (FSlots[slot] != 0) slot = (slot + 1) & FMask;
    FSlots[slot] = id;
  }
}

TTextPool::TId TTextPool::Intern(QStringView text) {
  const size_t length = CheckedNarrow<uint32_t>(text.size());
  if (length == 0) return EmptyId;
  const char16_t *units = text.utf16();
  uint32_t hash = kHashSeed;
  for (size_t i = 0; i < length; ++i) hash = HashStep(hash, units[i]);
  hash = HashEnd(hash);
  const TId found = Find(hash, length, [&](const char16_t *data) { return std::equal(data, data + length, units); });
  if (found != 0) return found;
  char16_t *data = Store(length);
  std::copy(units, units + length, data);
  return Add(data, length, hash);
}

TTextPool::TId TTextPool::InternWindows1252(const char *bytes, size_t length) {
  CheckedNarrow<uint32_t>(length);
  if (length == 0) return EmptyId;
  const auto *in = reinterpret_cast<const unsigned char *>(bytes);
  uint32_t hash = kHashSeed;
  for (size_t i = 0; i < length; ++i) hash = HashStep(hash, Windows1252Units[in[i]]);
  hash = HashEnd(hash);
  const TId found = Find(hash, length, [&](const char16_t *data) {
    for (size_t i = 0; i < length; ++i)
      if (data[i] != Windows1252Units[in[i]]) return false;
    return true;
  });
  if (found != 0) return found;
  char16_t *data = Store(length);
  for (size_t i = 0; i < length; ++i) data[i] = Windows1252Units[in[i]];
  return Add(data, length, hash);
}
