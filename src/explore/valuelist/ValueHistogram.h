#pragma once
// The histogram above a number's value list: how many of the rows passing the other filters
// hold values in each bin, and how many of those the column's own input keeps. Bins start and
// end at round values: on a linear scale a step of 1, 2 or 5 times a power of ten giving at most
// a dozen or so bins; where the values span more than three decades, on a log scale with bins
// from 1 to 2 to 5 to 10 of each decade. Values of a numeric column are its entries' numbers; a
// column of quantities gives each entry's value as the plot reads it, in the unit most of them
// state.
#include "ValueList.h"

#include <vector>

struct THistogramBin {
  double Low = 0, High = 0;  // a value v is in it when Low <= v < High (the last bin holds its High)
  qsizetype Count = 0;
  qsizetype Kept = 0;
};

struct TValueHistogram {
  std::vector<THistogramBin> Bins;  // none when no entry gives a value
  bool Log = false;
  TUnitKind Unit = TUnitKind::None;  // of a column of quantities
};

struct TCountedValue {
  double Value = 0;
  qsizetype Count = 0;
  bool Kept = false;
};

TValueHistogram MakeHistogram(const std::vector<TCountedValue> &values, TUnitKind unit = TUnitKind::None);

// The values a value list's entries give, and their unit; none for a list of texts, items or
// names.
struct TListValues {
  std::vector<TCountedValue> Values;
  TUnitKind Unit = TUnitKind::None;
};
TListValues ValuesOfList(const TValueList &list);
