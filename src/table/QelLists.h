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

// An ordered set of lists reached through a logical-to-physical map, so that removing a list
// from the middle moves only integers; an emptied list stays owned until Clear. The table keeps
// its columns of text ids in one; TStringListList is the same container over string lists.
template <class List>
class TListList {
public:
  TListList() = default;
  ~TListList() { Clear(); }
  TListList(const TListList &) = delete;
  TListList &operator=(const TListList &) = delete;

  void Clear() {
    for (auto &list : FLists) list.reset();  // ascending order
    FLists.clear();
    FCount = 0;
    FMap.Clear();
  }
  // The logical list, or nullptr for an index out of range. Borrowed: never kept past Clear.
  List *Get(int32_t Index) const {
    if (Index < 0 || Index >= FCount) return nullptr;
    return FLists[size_t(FMap.Get(Index))].get();
  }
  void Add() {
    AppendList();
    FMap.Add(int32_t(FLists.size() - 1));
    ++FCount;
  }
  void Delete(int32_t Index) {
    if (Index < 0 || Index >= FCount) return;
    FLists[size_t(FMap.Get(Index))]->Clear();
    FMap.Delete(Index);
    --FCount;
  }
  int32_t Count() const { return FCount; }
  // Physical lists, emptied ones included.
  qsizetype PhysicalCount() const { return qsizetype(FLists.size()); }

private:
  void AppendList() { FLists.push_back(std::make_unique<List>()); }
  std::vector<std::unique_ptr<List>> FLists;
  int32_t FCount = 0;
  TIntegerList FMap;
};

using TStringListList = TListList<TStringList>;
