#pragma once
// Everything a reading leaves in a table, read through its public face: to tell two readings
// of one file apart, such as one in a single go and one in parts on several threads.
#include "QelCSV.h"

#include <QList>
#include <QStringList>

#include <vector>

struct TTableRead {
  QStringList Titles;
  QList<QStringList> Records;
  std::vector<std::vector<int32_t>> Longest;  // per field, FirstLongestRecord from each start
  int32_t Current = -1;
  QStringList CurrentRecord;
  size_t Texts = 0;
  bool operator==(const TTableRead &) const = default;
};

inline TTableRead ReadTable(TCommaSeparatedValues &table) {
  TTableRead read;
  read.Titles = table.FieldNames().Items();
  read.Current = table.Current();
  read.CurrentRecord = table.CurrentRecord().Items();
  read.Texts = table.Pool()->Count();
  for (int32_t r = 0; r < table.RecordCount(); ++r) {
    QStringList record;
    for (int32_t f = 0; f < table.FieldCount(); ++f) record.append(table.Value(f, r));
    read.Records.append(record);
  }
  for (int32_t f = 0; f < table.FieldCount(); ++f) {
    read.Longest.emplace_back();
    for (int32_t from = 0; from <= table.RecordCount(); ++from)
      read.Longest.back().push_back(table.FirstLongestRecord(f, from));
  }
  return read;
}
