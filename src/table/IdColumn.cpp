#include "IdColumn.h"

#include <algorithm>

void TIdColumn::Note(int32_t record, uint32_t length) {
  if (length > FLongestLength) {
    FLongestLength = length;
    FLongest.clear();
  }
  if (FLongest.size() < kLongestListed) FLongest.push_back(record);
}

void TIdColumn::Rescan(const TTextPool &pool) {
  FLongestLength = 0;
  FLongest.clear();
  for (size_t record = 0; record < FIds.size(); ++record) {
    const uint32_t length = pool.Length(FIds[record]);
    if (length >= FLongestLength && length > 0) Note(int32_t(record), length);
  }
}

void TIdColumn::AppendRenamed(const TIdColumn &other, const std::vector<TTextPool::TId> &renamed) {
  const int32_t base = Count();
  for (const TTextPool::TId id : other.FIds) FIds.push_back(renamed[id]);
  // The other's longest values stand below ours: they are listed where they are longer, or as
  // long and there is room.
  if (other.FLongestLength > FLongestLength) {
    FLongestLength = other.FLongestLength;
    FLongest.clear();
  }
  if (other.FLongestLength == FLongestLength)
    for (const int32_t record : other.FLongest)
      if (FLongest.size() < kLongestListed) FLongest.push_back(base + record);
}

void TIdColumn::Erase(const std::vector<int32_t> &records, const TTextPool &pool) {
  if (records.empty()) return;
  // Between two removed records the ones kept move down as one stretch.
  size_t kept = size_t(records.front());
  for (size_t next = 0; next < records.size(); ++next) {
    const size_t from = size_t(records[next]) + 1;
    const size_t to = next + 1 < records.size() ? size_t(records[next + 1]) : FIds.size();
    std::copy(FIds.begin() + ptrdiff_t(from), FIds.begin() + ptrdiff_t(to), FIds.begin() + ptrdiff_t(kept));
    kept += to - from;
  }
  FIds.resize(kept);

  // The listed records that stay, renumbered; when none stays, the longest may have changed.
  size_t listed = 0;
  for (int32_t record : FLongest) {
    const auto before = std::lower_bound(records.begin(), records.end(), record);
    if (before != records.end() && *before == record) continue;
    FLongest[listed++] = record - int32_t(before - records.begin());
  }
  FLongest.resize(listed);
  if (FLongest.empty() && FLongestLength > 0) Rescan(pool);
}

void TIdColumn::Clear() {
  std::vector<TTextPool::TId>().swap(FIds);
  FLongestLength = 0;
  FLongest.clear();
}

int32_t TIdColumn::FirstLongest(int32_t from, const TTextPool &pool) const {
  // Any longest value not listed stands below the listed ones.
  for (int32_t record : FLongest)
    if (record >= from) return record;
  if (FLongest.empty()) return -1;  // every value is empty
  // The longest values all stand above `from`: look at the rest.
  int32_t best = -1;
  uint32_t bestLength = 0;
  for (int32_t record = std::max(from, 0); record < Count(); ++record) {
    const uint32_t length = pool.Length(FIds[size_t(record)]);
    if (length > bestLength) {
      bestLength = length;
      best = record;
    }
  }
  return best;
}
