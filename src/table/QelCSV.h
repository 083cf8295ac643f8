#pragma once
// A comma-separated text file held in memory as a table: a header of field names and records
// stored column by column, walked through a current-record cursor.
#include "QelLists.h"
#include "SharedValues.h"

class TCommaSeparatedValues {
public:
  explicit TCommaSeparatedValues(const QString &FileName = QString());
  // A modified table with a file name writes itself back.
  virtual ~TCommaSeparatedValues() noexcept(false);
  TCommaSeparatedValues(const TCommaSeparatedValues &) = delete;
  TCommaSeparatedValues &operator=(const TCommaSeparatedValues &) = delete;

  void LoadFromFile(const QString &FileName);
  void SaveToFile(const QString &FileName);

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
  const QString &Value(int32_t FieldNumber, int32_t Index) const;
  int32_t IndexOfField(const QString &FieldName) const;
  void DeleteField(int32_t FieldNumber);
  void RenameField(int32_t FieldNumber, const QString &NewName);

private:
  bool HasCurrentRecord() const;
  void LoadCurrentRecord();
  void CheckIndex(int32_t Index) const;
  bool IsValidFieldNumber(int32_t FieldNumber) const;
  void CheckFieldNumber(int32_t FieldNumber) const;
  void AppendRecord(QStringView line, const std::vector<TStringList *> &columns, std::vector<TSharedValues> &shared);
  void ReadLines(const QString &FileName);

  int32_t FCurrent = -1;
  TStringListList FColumns;
  int32_t FRecordCount = 0;
  QString FFileName;
  bool FModified = false;
  TStringList FFieldNames;
  TStringList FRecord;
  TStringList FLineFields;
};
