#include "QelCSV.h"

#include "CodePage1252.h"
#include "CsvSplit.h"
#include "Exceptions.h"
#include "Paths.h"
#include "SafeFileWrite.h"
#include "TextFileReader.h"
#include "TextRules.h"

#include <QFuture>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <exception>
#include <optional>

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

void TCommaSeparatedValues::LoadFromFile(const QString &FileName, TQuotedLineBreak QuotedLineBreak) {
  FColumns.Clear();
  FRecordCount = 0;
  FCurrent = -1;
  FFieldNames.Clear();
  FRecord.Clear();
  // The old texts go with the old pool, once nobody else holds it.
  FPool = std::make_shared<TTextPool>();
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

  if (!FileExists(FileName)) throw ERangeError(QStringLiteral("File %1 does not exist.").arg(FileName));
  ReadLines(FileName, QuotedLineBreak);
  if (FRecordCount > 0) GoToRecord(0);
}

namespace {
// The line without the codes up to 32 at its ends (in Windows-1252 those are the same bytes
// as the code units they decode to, and no other byte decodes to one).
QByteArrayView TrimBytes(QByteArrayView line) {
  qsizetype first = 0, last = line.size();
  while (first < last && IsTrimmedCode(line[first])) ++first;
  while (last > first && IsTrimmedCode(line[last - 1])) --last;
  return line.sliced(first, last - first);
}
}  // namespace

namespace {

// Appends a record line's values to the columns: missing values are empty, values beyond the
// field count are ignored.
void AppendValues(QByteArrayView line, TTextPool &pool, TIdColumn *const *columns, size_t count,
                  std::vector<char> &field) {
  if (field.size() < size_t(line.size())) field.resize(size_t(line.size()));
  size_t next = 0;
  CsvSplit::Split(line.data(), size_t(line.size()), field.data(), [&](const char *value, size_t length) {
    if (next < count) columns[next]->Append(pool.InternWindows1252(value, length), uint32_t(length));
    ++next;
  });
  for (; next < count; ++next) columns[next]->Append(TTextPool::EmptyId, 0);
}

// The records of the second half of a large file, read on another thread into a pool and
// columns of its own.
struct TTablePart {
  explicit TTablePart(size_t fields) : Columns(fields) {}
  TTextPool Pool;
  std::vector<TIdColumn> Columns;
  int32_t Records = 0;
  std::exception_ptr Error;  // raised once the first half is joined, as reading on would
};

void ReadPart(TTextFileReader &reader, TTablePart &part) {
  try {
    std::vector<TIdColumn *> columns;
    for (TIdColumn &column : part.Columns) columns.push_back(&column);
    std::vector<char> field;
    QByteArrayView line;
    while (reader.ReadLineBytes(line)) {
      const QByteArrayView trimmed = TrimBytes(line);
      if (trimmed.isEmpty()) continue;
      AppendValues(trimmed, part.Pool, columns.data(), columns.size(), field);
      ++part.Records;
    }
    reader.Close();
  } catch (...) {
    part.Error = std::current_exception();
  }
}

// The records of a file whose line breaks inside quotes belong to the field: while a record
// holds an odd number of quotes one is still open (a doubled quote counts two), so the next line
// belongs to the record, its line break read as a blank.
class TQuotedRecordReader {
public:
  explicit TQuotedRecordReader(TTextFileReader &reader) : FReader(reader) {}

  // The next record, as ReadLineBytes gives a line.
  bool ReadRecordBytes(QByteArrayView &record) {
    if (!FReader.ReadLineBytes(record)) return false;
    qsizetype quotes = record.count('"');
    if (quotes % 2 == 0) return true;
    FRecord = record.toByteArray();
    QByteArrayView line;
    while (quotes % 2 != 0 && FReader.ReadLineBytes(line)) {
      FRecord += ' ';
      FRecord += line;
      quotes += line.count('"');
    }
    record = FRecord;
    return true;
  }

private:
  TTextFileReader &FReader;
  QByteArray FRecord;
};

// The second half's reading, waited for also when the first half fails.
struct TSecondHalf {
  QFuture<void> Reading;
  ~TSecondHalf() { Reading.waitForFinished(); }
};

}  // namespace

// Lines are split as their bytes come from the file; a value is decoded only the first time
// the pool meets it. The records of a large file are read in two halves at once, the second
// from the first line that starts after the middle, and joined in file order.
void TCommaSeparatedValues::ReadLines(const QString &FileName, TQuotedLineBreak QuotedLineBreak) {
  TTextFileReader reader(FileName);
  TQuotedRecordReader quotedRecords(reader);
  const bool joined = QuotedLineBreak == TQuotedLineBreak::IsABlank;
  const auto readRecord = [&](QByteArrayView &line) {
    return joined ? quotedRecords.ReadRecordBytes(line) : reader.ReadLineBytes(line);
  };
  std::vector<TIdColumn *> columns;
  std::vector<char> field;
  QByteArrayView line;
  while (FFieldNames.Count() == 0 && readRecord(line)) {
    const QByteArrayView trimmed = TrimBytes(line);
    if (trimmed.isEmpty()) continue;
    SplitCsvLine(DecodeWindows1252(trimmed), FFieldNames);
    for (qsizetype i = 0; i < FFieldNames.Count(); ++i) {
      FFieldNames[i] = Trim(FFieldNames[i]);
      FColumns.Add();
      FRecord.Add(QString());
      columns.push_back(FColumns.Get(int32_t(i)));
    }
  }

  const qint64 records = reader.FileSize() - reader.Position();
  const qint64 split = !joined && records >= SplitReadBytes && QThread::idealThreadCount() > 1
                           ? reader.NextLineStart(reader.Position() + records / 2)
                           : -1;
  std::optional<TTablePart> second;
  std::optional<TTextFileReader> secondReader;  // the file opened here, should its name be given to another
  TSecondHalf secondHalf;
  if (split > 0 && split < reader.FileSize()) {
    second.emplace(columns.size());
    secondReader.emplace(reader, split, -1);
    reader.EndAt(split);
    secondHalf.Reading = QtConcurrent::run(QThreadPool::globalInstance(),
                                           [reader = &*secondReader, part = &*second] { ReadPart(*reader, *part); });
  }
  while (readRecord(line)) {
    const QByteArrayView trimmed = TrimBytes(line);
    if (trimmed.isEmpty()) continue;
    AppendRecord(trimmed, columns, field);
  }
  reader.Close();
  if (!second || reader.EndedAtMark()) return;  // the mark ends the file before the second half
  secondHalf.Reading.waitForFinished();
  JoinPart(second->Pool, second->Columns, second->Records);
  if (second->Error) std::rethrow_exception(second->Error);
}

// Appends the records of another part of the file, whose ids are in `pool`.
void TCommaSeparatedValues::JoinPart(const TTextPool &pool, const std::vector<TIdColumn> &columns, int32_t records) {
  if (records == 0) return;
  constexpr TTextPool::TId kUnknown = ~TTextPool::TId(0);
  std::vector<TTextPool::TId> renamed(pool.Count(), kUnknown);
  renamed[TTextPool::EmptyId] = TTextPool::EmptyId;
  for (size_t f = 0; f < columns.size(); ++f) {
    TIdColumn &column = *FColumns.Get(int32_t(f));
    column.Reserve(size_t(column.Count()) + size_t(records));
    for (const TTextPool::TId id : columns[f].Ids()) {
      TTextPool::TId &ours = renamed[id];
      if (ours == kUnknown) ours = FPool->InternFrom(pool, id);
      column.Append(ours, FPool->Length(ours));
    }
  }
  FRecordCount += records;
  FCurrent = FRecordCount - 1;
  FModified = true;
}

// Appends a record line's values as a new last record, which becomes the current one.
void TCommaSeparatedValues::AppendRecord(QByteArrayView line, const std::vector<TIdColumn *> &columns,
                                         std::vector<char> &field) {
  AppendValues(line, *FPool, columns.data(), columns.size(), field);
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
  for (int32_t i = 0; i < FieldCount(); ++i) FRecord[i] = FPool->String(FColumns.Get(i)->Id(FCurrent));
}

void TCommaSeparatedValues::CheckIndex(int32_t Index) const {
  if (Index < 0 || Index >= FRecordCount)
    throw ERangeError(
        QStringLiteral("Index %1 is not within the valid range of %2..%3").arg(Index).arg(0).arg(FRecordCount - 1));
}

bool TCommaSeparatedValues::IsValidFieldNumber(int32_t FieldNumber) const {
  return FieldNumber >= 0 && FieldNumber < FieldCount();
}

void TCommaSeparatedValues::CheckFieldNumber(int32_t FieldNumber) const {
  if (!IsValidFieldNumber(FieldNumber))
    throw ERangeError(QStringLiteral("FieldNumber %1 is not within the valid range of %2..%3")
                          .arg(FieldNumber)
                          .arg(0)
                          .arg(FieldCount() - 1));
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
  for (int32_t i = 0; i < FieldCount(); ++i) FColumns.Get(i)->Erase({Index}, *FPool);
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
  for (int32_t field = 0; field < FieldCount(); ++field) FColumns.Get(field)->Erase(Indexes, *FPool);
  FRecordCount -= int32_t(Indexes.size());
  if (FRecordCount > 0)
    GoToRecord(std::min(FCurrent, FRecordCount - 1));
  else
    FCurrent = -1;
  FModified = true;
}

QString TCommaSeparatedValues::Value(int32_t FieldNumber, int32_t Index) const {
  return FPool->String(ValueId(FieldNumber, Index));
}

TTextPool::TId TCommaSeparatedValues::ValueId(int32_t FieldNumber, int32_t Index) const {
  CheckFieldNumber(FieldNumber);
  CheckIndex(Index);
  return FColumns.Get(FieldNumber)->Id(Index);
}

const std::vector<TTextPool::TId> &TCommaSeparatedValues::FieldValueIds(int32_t FieldNumber) const {
  CheckFieldNumber(FieldNumber);
  return FColumns.Get(FieldNumber)->Ids();
}

int32_t TCommaSeparatedValues::FirstLongestRecord(int32_t FieldNumber, int32_t From) const {
  CheckFieldNumber(FieldNumber);
  return FColumns.Get(FieldNumber)->FirstLongest(From, *FPool);
}

int32_t TCommaSeparatedValues::IndexOfField(const QString &FieldName) const {
  return int32_t(FFieldNames.IndexOf(FieldName));
}

void TCommaSeparatedValues::DeleteField(int32_t FieldNumber) {
  CheckFieldNumber(FieldNumber);
  FFieldNames.Delete(FieldNumber);
  FRecord.Delete(FieldNumber);
  FColumns.Delete(FieldNumber);
  LoadCurrentRecord();
  FModified = true;
}

void TCommaSeparatedValues::RenameField(int32_t FieldNumber, const QString &NewName) {
  CheckFieldNumber(FieldNumber);
  FFieldNames[FieldNumber] = NewName;
}
