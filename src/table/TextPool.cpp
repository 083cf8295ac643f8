#include "TextPool.h"

#include "CodePage1252.h"
#include "LittleEndianLoad.h"
#include "RangeCheck.h"

#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <new>

namespace {

constexpr size_t kFirstSlots = 1024;
// Blocks grow from 64 KiB to 4 MiB, so a small family takes little and a large one few blocks.
constexpr size_t kFirstBlockBytes = size_t(64) << 10;
constexpr size_t kLargestBlockBytes = size_t(4) << 20;

// A hash of bytes, eight at a time: each 64-bit word is mixed in with a multiply and a
// rotation, and the last, partial word is read as whole words that overlap the ones before
// (or, below eight bytes, as pieces of the text), so that no byte past the text is read and
// short texts, the most common kind, cost a few instructions. Then the whole is mixed down so
// that the low bits the slot index uses depend on every byte.
uint32_t HashBytes(const char *bytes, size_t length, uint64_t seed) {
  constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15u;
  const auto load = [bytes]<class Word>(size_t at, Word) { return uint64_t(LoadLittleEndian<Word>(bytes + at)); };
  const auto mix = [](uint64_t hash, uint64_t word) { return std::rotl((hash ^ word) * kMultiplier, 29); };
  uint64_t hash = (seed + length) * kMultiplier;
  if (length >= 8) {
    size_t i = 0;
    for (; i + 8 < length; i += 8) hash = mix(hash, load(i, uint64_t()));
    hash = mix(hash, load(length - 8, uint64_t()));
  } else if (length >= 4) {
    hash = mix(hash, load(0, uint32_t()) | load(length - 4, uint32_t()) << 32);
  } else if (length > 0) {
    const auto byte = [bytes](size_t at) { return uint64_t(static_cast<unsigned char>(bytes[at])); };
    hash = mix(hash, byte(0) << 16 | byte(length / 2) << 8 | byte(length - 1));
  }
  hash ^= hash >> 32;
  hash *= 0xD6E8FEB86659FD93u;
  hash ^= hash >> 32;
  return uint32_t(hash);
}

// Whether `length` (> 0) code units are the decoded bytes: four at a time, the last four
// overlapping the ones before, as one 64-bit comparison where the four bytes are ASCII.
bool SameAsDecoded(const char16_t *units, const unsigned char *bytes, size_t length) {
  const auto same = [&](size_t at, size_t count) {
    for (size_t k = at; k < at + count; ++k)
      if (units[k] != Windows1252Units[bytes[k]]) return false;
    return true;
  };
  if (length < 4) return same(0, length);
  const auto sameFour = [&](size_t at) {
    const uint32_t four = LoadLittleEndian<uint32_t>(bytes + at);
    if (four & 0x80808080u) return same(at, 4);
    return LoadLittleEndian(units + at) == WidenAscii(four);
  };
  for (size_t i = 0; i + 4 < length; i += 4)
    if (!sameFour(i)) return false;
  return sameFour(length - 4);
}

// A text that has a Windows-1252 encoding hashes as those bytes, whether it comes as bytes from
// a file or as code units; any other text as its UTF-16 bytes, seeded apart.
constexpr uint64_t kEncodedSeed = 0, kUnitsSeed = 1;

}  // namespace

TTextPool::TTextPool() : FSlots(kFirstSlots, 0), FMask(kFirstSlots - 1) { FEntries.push_back({u"", 0, 0}); }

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
  if (FEncoded.size() < length) FEncoded.resize(std::max(length, 2 * FEncoded.size()));
  const uint32_t hash = EncodeWindows1252(text, FEncoded.data())
                            ? HashBytes(FEncoded.data(), length, kEncodedSeed)
                            : HashBytes(reinterpret_cast<const char *>(units), 2 * length, kUnitsSeed);
  const TId found = Find(hash, length, [&](const char16_t *data) { return std::equal(data, data + length, units); });
  if (found != 0) return found;
  char16_t *data = Store(length);
  std::copy(units, units + length, data);
  return Add(data, length, hash);
}

TTextPool::TId TTextPool::InternWindows1252(const char *bytes, size_t length) {
  CheckedNarrow<uint32_t>(length);
  if (length == 0) return EmptyId;
  const uint32_t hash = HashBytes(bytes, length, kEncodedSeed);
  const auto *in = reinterpret_cast<const unsigned char *>(bytes);
  const TId found = Find(hash, length, [&](const char16_t *data) { return SameAsDecoded(data, in, length); });
  if (found != 0) return found;
  char16_t *data = Store(length);
  DecodeWindows1252(bytes, length, data);
  return Add(data, length, hash);
}

// A text hashes alike in every pool, so the source's hash is taken as it is.
TTextPool::TId TTextPool::InternFrom(const TTextPool &source, TId id) {
  if (id == EmptyId) return EmptyId;
  const TEntry &entry = source.FEntries[id];
  const char16_t *units = entry.Data;
  const size_t length = entry.Length;
  const TId found =
      Find(entry.Hash, length, [&](const char16_t *data) { return std::equal(data, data + length, units); });
  if (found != 0) return found;
  char16_t *data = Store(length);
  std::copy(units, units + length, data);
  return Add(data, length, entry.Hash);
}

// The source's texts come in the order they lie in its memory, but their slots here lie anywhere:
// the slots of the texts some way ahead are asked for first, then the entries they name, so the
// reads overlap instead of waiting one after the other. The slots are made enough beforehand, so
// none moves on the way.
std::vector<TTextPool::TId> TTextPool::InternAllFrom(const TTextPool &source) {
  const size_t count = source.Count();
  while (2 * (FEntries.size() + count) > FSlots.size()) Grow();
  FEntries.reserve(FEntries.size() + count);
  constexpr size_t kSlotsAhead = 16, kEntriesAhead = 8;
  std::vector<TId> renamed(count, EmptyId);
  for (TId id = 1; id < count; ++id) {
    if (id + kSlotsAhead < count) __builtin_prefetch(&FSlots[source.FEntries[id + kSlotsAhead].Hash & FMask]);
    if (id + kEntriesAhead < count)
      if (const TId near = FSlots[source.FEntries[id + kEntriesAhead].Hash & FMask]; near != 0)
        __builtin_prefetch(&FEntries[near]);
    renamed[id] = InternFrom(source, id);
  }
  return renamed;
}
