#pragma once
// The CSV line codec and the two containers that hold a table column by column.
#include "TStringList.h"

#include <cstdint>
#include <memory>
#include <vector>

#include <functional>

// Splits one line of comma-separated text into its values; `Values` is emptied first.
void SplitCsvLine(const QString &Line, TStringList &Values);
// The same split, handing each value to `onValue` as a view that lives until the next call
// (no text is allocated for a value the receiver does not keep).
void SplitCsvLine(QStringView Line, const std::function<void(QStringView)> &onValue);
// Joins values into one line (without a line terminator).
QString JoinCsvLine(const TStringList &Values);

// A growable list of integers. Slots beyond the count keep their old values; Get answers from
// the slots, not the count, and never raises.
class TIntegerList {
public:
  TIntegerList();
  void Clear();
  int32_t Get(int32_t Index) const;
  void Add(int32_t Value);
  void Delete(int32_t Index);
  int32_t Count() const { return FCount; }
  int32_t Capacity() const { return FCapacity; }

private:
  void Grow();
  std::vector<int32_t> FItems;
  int32_t FCount = 0;
  int32_t FCapacity = 0;
};

// An ordered set of string lists reached through a logical-to-physical map, so that removing
// a list from the middle moves only integers; an emptied list stays owned until Clear.
class TStringListList {
public:
  TStringListList() = default;
  ~TStringListList() { Clear(); }
  TStringListList(const TStringListList &) = delete;
  TStringListList &operator=(const TStringListList &) = delete;

  void Clear();
  // The logical list, or nullptr for an index out of range. Borrowed: never kept past Clear.
  TStringList *Get(int32_t Index) const;
  void Add();
  void Delete(int32_t Index);
  int32_t Count() const { return FCount; }
  // Physical lists, emptied ones included.
  qsizetype PhysicalCount() const { return qsizetype(FLists.size()); }

private:
  void AppendList();
  std::vector<std::unique_ptr<TStringList>> FLists;
  int32_t FCount = 0;
  TIntegerList FMap;
};
