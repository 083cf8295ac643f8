#pragma once
// The distinct texts of a table, each kept once; a cell is a 32-bit id into the pool. Texts
// are never changed or removed, so an id, and the characters it names, stay valid for as long
// as the pool lives, and a pool can be shared by everything that holds its ids (the table and
// the grid). The characters live in a few large blocks taken from the system and given back
// whole when the pool goes, so replacing a large table by a small one returns its memory.
#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <vector>

class TTextPool {
public:
  using TId = uint32_t;
  // The empty text; every pool has it, and a cell never written holds it.
  static constexpr TId EmptyId = 0;

  TTextPool();
  ~TTextPool();
  TTextPool(const TTextPool &) = delete;
  TTextPool &operator=(const TTextPool &) = delete;

  // The id of the text, added when it is new. Raises the range error for a text longer than
  // 32 bits can count.
  TId Intern(QStringView text);
  // The same for 8-bit text, decoded from Windows-1252 only when it is new.
  TId InternWindows1252(const char *bytes, size_t length);
  // The same for a text of another pool, by its id there.
  TId InternFrom(const TTextPool &source, TId id);
  // Every text of another pool: the id here of each id there.
  std::vector<TId> InternAllFrom(const TTextPool &source);

  QStringView Text(TId id) const { return QStringView(FEntries[id].Data, qsizetype(FEntries[id].Length)); }
  uint32_t Length(TId id) const { return FEntries[id].Length; }
  // A text of its own, which outlives the pool.
  QString String(TId id) const { return Text(id).toString(); }

  // Distinct texts held, the empty one included; ids run from 0 to Count() - 1.
  size_t Count() const { return FEntries.size(); }
  // Bytes taken from the system for characters.
  size_t BlockBytes() const;

private:
  struct TEntry {
    const char16_t *Data;
    uint32_t Length;
    uint32_t Hash;
  };
  struct TBlock {
    void *Base;
    size_t Bytes;
  };

  template <class Same>
  TId Find(uint32_t hash, size_t length, Same &&same) const;
  char16_t *Store(size_t length);
  TId Add(char16_t *data, size_t length, uint32_t hash);
  void Grow();

  std::vector<TEntry> FEntries;
  std::vector<TId> FSlots;  // open addressing; 0 is a free slot (the empty text is never looked up)
  size_t FMask = 0;
  std::vector<TBlock> FBlocks;
  std::vector<char> FEncoded;  // the last text looked up, encoded to 8 bits
  char16_t *FFree = nullptr;
  size_t FFreeUnits = 0;
};
