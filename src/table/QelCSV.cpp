#include "QelCSV.h"

#include "CodePage1252.h"
#include "Exceptions.h"
#include "Paths.h"
#include "SafeFileWrite.h"
#include "SharedValues.h"
#include "TextFileReader.h"
#include "TextRules.h"

#include <algorithm>
#include <exception>

TCommaSeparatedValues::TCommaSeparatedValues(const QString &FileName) : FFileName(FileName) {
  if (!FileName.isEmpty()) LoadFromFile(FileName);
  FModified = false;
}

TCommaSeparatedValues::~TCommaSeparatedValues() noexcept(false) {
  if (FFileName.isEmpty() || !FModified) return;
  if (std::uncaught_exceptions() == 0) {
    SaveToFile(FFileName);
    return;
  }
  // Destroyed while another error is on its way: that error is the one reported, and a
  // second one thrown from here would end the program.
  try {
    SaveToFile(FFileName);
  } catch (const Exception &) {
  }
}

void TCommaSeparatedValues::LoadFromFile(const QString &FileName) {
  FColumns.Clear();
  FRecordCount = 0;
  FCurrent = -1;
  FFieldNames.Clear();
  FRecord.Clear();
  FLineFields.Clear();
  // Whatever happens below, the table no longer holds what a file name may point to, so it
  // must never be written back by the destructor, neither empty nor partly read. And the
  // current record, the last one read, is copied out once rather than after every line.
  struct TFinish {
    TCommaSeparatedValues &Table;
    ~TFinish() {
      Table.FModified = false;
      Table.LoadCurrentRecord();
    }
  } finish{*this};

  if (!FileExists(FileName))
    throw ERangeError(QStringLiteral("File %1 does not exist.").arg(FileName));
  ReadLines(FileName);
  if (FRecordCount > 0) GoToRecord(0);
}

void TCommaSeparatedValues::ReadLines(const QString &FileName) {
  TTextFileReader reader(FileName);
  std::vector<TSharedValues> shared;
  std::vector<TStringList *> columns;
  QString line;
  while (reader.ReadLine(line)) {
    const QStringView trimmed = TrimView(line);
    if (trimmed.isEmpty()) continue;
    if (FFieldNames.Count() == 0) {
      SplitCsvLine(trimmed.toString(), FFieldNames);
      for (qsizetype i = 0; i < FFieldNames.Count(); ++i) {
        FFieldNames[i] = Trim(FFieldNames[i]);
        FColumns.Add();
        FRecord.Add(QString());
        FLineFields.Add(QString());
        columns.push_back(FColumns.Get(int32_t(i)));
      }
      shared.resize(columns.size());
    } else {
      AppendRecord(trimmed, columns, shared);
    }
  }
  reader.Close();
}

// Appends a record line's values as a new last record: missing values are empty, values
// beyond the field count are ignored. The new record becomes the current one.
void TCommaSeparatedValues::AppendRecord(QStringView line, const std::vector<TStringList *> &columns,
                                         std::vector<TSharedValues> &shared) {
  size_t field = 0;
  SplitCsvLine(line, [&](QStringView value) {
    if (field < columns.size()) columns[field]->Add(shared[field].Share(value));
    ++field;
  });
  for (; field < columns.size(); ++field) columns[field]->Add(QString());
  ++FRecordCount;
  FCurrent = FRecordCount - 1;
  FModified = true;
}

void TCommaSeparatedValues::SaveToFile(const QString &FileName) {
  // The old file is replaced only once the new one is complete.
  QString text = JoinCsvLine(FFieldNames) + QStringLiteral("\r\n");
  for (int32_t i = 0; i < FRecordCount; ++i) {
    GoToRecord(i);
    text += JoinCsvLine(FRecord);
    text += QStringLiteral("\r\n");
  }
  WriteFileSafely(FileName, EncodeWindows1252(text));
}

bool TCommaSeparatedValues::HasCurrentRecord() const { return FCurrent >= 0 && FCurrent < FRecordCount; }

void TCommaSeparatedValues::LoadCurrentRecord() {
  if (!HasCurrentRecord()) return;
  for (int32_t i = 0; i < FieldCount(); ++i) FRecord[i] = (*FColumns.Get(i))[FCurrent];
}

void TCommaSeparatedValues::CheckIndex(int32_t Index) const {
  if (Index < 0 || Index >= FRecordCount)
    throw ERangeError(QStringLiteral("Index %1 is not within the valid range of %2..%3")
                          .arg(Index).arg(0).arg(FRecordCount - 1));
}

bool TCommaSeparatedValues::IsValidFieldNumber(int32_t FieldNumber) const {
  return FieldNumber >= 0 && FieldNumber < FieldCount();
}

void TCommaSeparatedValues::CheckFieldNumber(int32_t FieldNumber) const {
  if (!IsValidFieldNumber(FieldNumber))
    throw ERangeError(QStringLiteral("FieldNumber %1 is not within the valid range of %2..%3")
                          .arg(FieldNumber).arg(0).arg(FieldCount() - 1));
}

void TCommaSeparatedValues::GoToRecord(int32_t Index) {
  CheckIndex(Index);
  FCurrent = Index;
  LoadCurrentRecord();
}

void TCommaSeparatedValues::DeleteRecord(int32_t Index) {
  CheckIndex(Index);
  if (Index == FCurrent)
    for (qsizetype i = 0; i < FRecord.Count(); ++i) FRecord[i] = QString();
  for (int32_t i = 0; i < FieldCount(); ++i) FColumns.Get(i)->Delete(Index);
  --FRecordCount;
  if (FRecordCount > 0 && FCurrent < FRecordCount)
    GoToRecord(FCurrent);
  else if (FRecordCount > 0)
    GoToRecord(FRecordCount - 1);
  else
    FCurrent = -1;
  FModified = true;
}

void TCommaSeparatedValues::DeleteRecords(const std::vector<int32_t> &Indexes) {
  if (Indexes.empty()) return;
  for (int32_t index : Indexes) CheckIndex(index);
  if (std::binary_search(Indexes.begin(), Indexes.end(), FCurrent))
    for (qsizetype i = 0; i < FRecord.Count(); ++i) FRecord[i] = QString();
  for (int32_t field = 0; field < FieldCount(); ++field) {
    QStringList &values = FColumns.Get(field)->Items();
    qsizetype kept = 0;
    size_t next = 0;
    for (qsizetype i = 0; i < values.size(); ++i) {
      if (next < Indexes.size() && Indexes[next] == i) {
        ++next;
        continue;
      }
      if (kept != i) values[kept] = std::move(values[i]);
      ++kept;
    }
    values.resize(kept);
  }
  FRecordCount -= int32_t(Indexes.size());
  if (FRecordCount > 0)
    GoToRecord(std::min(FCurrent, FRecordCount - 1));
  else
    FCurrent = -1;
  FModified = true;
}

const QString &TCommaSeparatedValues::Value(int32_t FieldNumber, int32_t Index) const {
  CheckFieldNumber(FieldNumber);
  CheckIndex(Index);
  return (*FColumns.Get(FieldNumber))[Index];
}

int32_t TCommaSeparatedValues::IndexOfField(const QString &FieldName) const {
  return int32_t(FFieldNames.IndexOf(FieldName));
}

void TCommaSeparatedValues::DeleteField(int32_t FieldNumber) {
  CheckFieldNumber(FieldNumber);
  FFieldNames.Delete(FieldNumber);
  FLineFields.Delete(FieldNumber);
  FRecord.Delete(FieldNumber);
  FColumns.Delete(FieldNumber);
  LoadCurrentRecord();
  FModified = true;
}

void TCommaSeparatedValues::RenameField(int32_t FieldNumber, const QString &NewName) {
  CheckFieldNumber(FieldNumber);
  FFieldNames[FieldNumber] = NewName;
}
