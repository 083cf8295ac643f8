#pragma once
// One field of a table: its values record by record as ids into the table's text pool, and
// where its longest values stand, kept up to date as records come and go, so that fitting a
// column to its longest text needs no pass over the cells.
#include "TextPool.h"

#include <cstdint>
#include <vector>

class TIdColumn {
public:
  // How many of the records whose value has the longest length are listed, top down; any
  // others stand below the listed ones.
  static constexpr size_t kLongestListed = 8;

  const std::vector<TTextPool::TId> &Ids() const { return FIds; }
  TTextPool::TId Id(int32_t record) const { return FIds[size_t(record)]; }
  int32_t Count() const { return int32_t(FIds.size()); }
  void Reserve(size_t records) { FIds.reserve(records); }

  void Append(TTextPool::TId id, uint32_t length) {
    if (length >= FLongestLength && length > 0) Note(int32_t(FIds.size()), length);
    FIds.push_back(id);
  }
  // Appends the records of another column, whose ids are renamed[id] here; its texts have the
  // same lengths here.
  void AppendRenamed(const TIdColumn &other, const std::vector<TTextPool::TId> &renamed);
  // Removes the records at the ascending, distinct indexes.
  void Erase(const std::vector<int32_t> &records, const TTextPool &pool);
  // Empties the column and gives its memory back.
  void Clear();

  // The first record at or after `from` whose value is the longest among the records from
  // there on; -1 when all those values are empty.
  int32_t FirstLongest(int32_t from, const TTextPool &pool) const;

private:
  void Note(int32_t record, uint32_t length);
  void Rescan(const TTextPool &pool);

  std::vector<TTextPool::TId> FIds;
  uint32_t FLongestLength = 0;
  std::vector<int32_t> FLongest;  // at most kLongestListed
};
