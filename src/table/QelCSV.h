#pragma once
// A comma-separated text file held in memory as a table: a header of field names and records
// stored column by column, walked through a current-record cursor. Each distinct value is held
// once, in the table's text pool; the columns hold ids into it, and whoever shares the pool
// (the grid) can take the ids without copying a text.
#include "IdColumn.h"
#include "QelLists.h"
#include "TextPool.h"

#include <functional>
#include <memory>

// What a line break inside quotes does. In the family files a record is one line, so it ends
// the record as any line break does; in the CSV most programs write, it belongs to the field,
// and is read as one blank there.
enum class TQuotedLineBreak { EndsTheRecord, IsABlank };

class TCommaSeparatedValues {
public:
  explicit TCommaSeparatedValues(const QString &FileName = QString());
  // A modified table with a file name writes itself back.
  virtual ~TCommaSeparatedValues() noexcept(false);
  TCommaSeparatedValues(const TCommaSeparatedValues &) = delete;
  TCommaSeparatedValues &operator=(const TCommaSeparatedValues &) = delete;

  void LoadFromFile(const QString &FileName, TQuotedLineBreak QuotedLineBreak = TQuotedLineBreak::EndsTheRecord);
  void SaveToFile(const QString &FileName);
  // Told, as a load reads the file, the number of bytes of each read; a file read in parts
  // tells it from each part's thread at once.
  std::function<void(qint64 bytes)> OnBytesRead;

  // A file with at least this many bytes after its title line is read in parts at once: one per
  // core (at most eight) and at most one per SplitReadBytes (but at least two), unless Qt's
  // thread pool is busy. The table is the same as read in one go. (Not with line breaks inside
  // quotes, where a part's first line may be inside a field.) SplitReadParts, when above 0,
  // stands for the number of cores.
  inline static qint64 SplitReadBytes = qint64(1) << 20;
  inline static int SplitReadParts = 0;

  int32_t RecordCount() const { return FRecordCount; }
  int32_t FieldCount() const { return int32_t(FFieldNames.Count()); }
  const TStringList &FieldNames() const { return FFieldNames; }
  const TStringList &CurrentRecord() const { return FRecord; }
  int32_t Current() const { return FCurrent; }
  bool Modified() const { return FModified; }

  void GoToRecord(int32_t Index);
  void DeleteRecord(int32_t Index);
  // Removes several records (ascending, valid indexes) in one pass over each column, with the
  // same result as deleting them one by one from the highest down; the current record then
  // keeps its number where it still names a record, else becomes the last.
  void DeleteRecords(const std::vector<int32_t> &Indexes);
  // One value, read without moving the current record.
  QString Value(int32_t FieldNumber, int32_t Index) const;
  // The same value as its id in Pool().
  TTextPool::TId ValueId(int32_t FieldNumber, int32_t Index) const;
  // A field's values, record by record, as ids in Pool().
  const std::vector<TTextPool::TId> &FieldValueIds(int32_t FieldNumber) const;
  // The first record at or after `From` whose value in the field is the longest (in code
  // units) among the records from there on; -1 when all those values are empty. Known from
  // the load, so it costs no pass over the values.
  int32_t FirstLongestRecord(int32_t FieldNumber, int32_t From) const;
  // The texts of the values. A new load starts a new pool; this one lives on for as long as
  // anyone holds it.
  const std::shared_ptr<TTextPool> &Pool() const { return FPool; }
  int32_t IndexOfField(const QString &FieldName) const;
  void DeleteField(int32_t FieldNumber);
  void RenameField(int32_t FieldNumber, const QString &NewName);

private:
  bool HasCurrentRecord() const;
  void LoadCurrentRecord();
  void CheckIndex(int32_t Index) const;
  bool IsValidFieldNumber(int32_t FieldNumber) const;
  void CheckFieldNumber(int32_t FieldNumber) const;
  void JoinPart(const TTextPool &pool, const std::vector<TIdColumn> &columns, int32_t records);
  void ReadLines(const QString &FileName, TQuotedLineBreak QuotedLineBreak);

  int32_t FCurrent = -1;
  TListList<TIdColumn> FColumns;
  int32_t FRecordCount = 0;
  QString FFileName;
  bool FModified = false;
  TStringList FFieldNames;
  TStringList FRecord;
  std::shared_ptr<TTextPool> FPool = std::make_shared<TTextPool>();
};
