#include "QelCSV.h"

#include "CodePage1252.h"
#include "CsvSplit.h"
#include "Exceptions.h"
#include "Paths.h"
#include "RecentTexts.h"
#include "SafeFileWrite.h"
#include "TextFileReader.h"
#include "TextRules.h"
#include "ThreadHandOver.h"

#include <QCoreApplication>
#include <QFuture>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <exception>
#include <memory>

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

// Appends record lines' values to columns whose ids are in `pool`: missing values are empty,
// values beyond the field count are ignored.
class TValueAppender {
public:
  TValueAppender(TTextPool &pool, std::vector<TIdColumn *> columns)
      : FPool(pool), FColumns(std::move(columns)), FRecent(FColumns.size()) {}

  void Append(QByteArrayView line) {
    if (FField.size() < size_t(line.size())) FField.resize(size_t(line.size()));
    const size_t count = FColumns.size();
    size_t next = 0;
    CsvSplit::Split(line.data(), size_t(line.size()), FField.data(), [&](const char *value, size_t length) {
      if (next < count) FColumns[next]->Append(FRecent[next].Intern(FPool, value, length), uint32_t(length));
      ++next;
    });
    for (; next < count; ++next) FColumns[next]->Append(TTextPool::EmptyId, 0);
  }

private:
  TTextPool &FPool;
  std::vector<TIdColumn *> FColumns;
  std::vector<TRecentTexts> FRecent;  // per column
  std::vector<char> FField;
};

// The records of one part of a large file after the first, read on another thread into a pool
// and columns of its own.
struct TTablePart {
  explicit TTablePart(size_t fields) : Columns(fields) {}
  TTextPool Pool;
  std::vector<TIdColumn> Columns;
  int32_t Records = 0;
  bool EndedAtMark = false;  // the end-of-file mark ends the file within this part
  std::exception_ptr Error;  // raised once the parts before are joined, as reading on would
};

void ReadPart(TTextFileReader &reader, TTablePart &part) {
  try {
    std::vector<TIdColumn *> columns;
    for (TIdColumn &column : part.Columns) columns.push_back(&column);
    TValueAppender appender(part.Pool, std::move(columns));
    QByteArrayView line;
    while (reader.ReadLineBytes(line)) {
      const QByteArrayView trimmed = TrimBytes(line);
      if (trimmed.isEmpty()) continue;
      appender.Append(trimmed);
      ++part.Records;
    }
    part.EndedAtMark = reader.EndedAtMark();
    reader.Close();
  } catch (...) {
    part.Error = std::current_exception();
  }
}

// Where the parts of the records from `from` on start, each at a line start, the first at
// `from`, and where the last ends.
std::vector<qint64> PartBounds(const TTextFileReader &reader, qint64 from, int parts) {
  const qint64 end = reader.FileSize(), bytes = end - from;
  std::vector<qint64> bounds{from};
  for (int k = 1; k < parts; ++k) {
    const qint64 start = reader.NextLineStart(from + bytes * k / parts);
    if (start < 0 || start >= end) break;
    if (start > bounds.back()) bounds.push_back(start);
  }
  bounds.push_back(end);
  return bounds;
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

// The other parts' reading, waited for also when the first part fails.
struct TOtherParts {
  std::vector<QFuture<void>> Readings;
  std::vector<const void *> Parts;  // what each reading hands its part back under
  ~TOtherParts() {
    for (size_t k = 0; k < Readings.size(); ++k) {
      Readings[k].waitForFinished();
      TakeOver(Parts[k]);
    }
  }
};

// How many parts a file with this many bytes of records is read in at once. While the thread
// pool is busy, or off the main thread (several files read at once, each on a thread of its
// own), a file is read in one go: the cores are taken, and each part would hold a pool of its
// own the while.
int PartCount(qint64 records, bool joined) {
  const int cores =
      TCommaSeparatedValues::SplitReadParts > 0 ? TCommaSeparatedValues::SplitReadParts : QThread::idealThreadCount();
  if (joined || cores < 2 || records < TCommaSeparatedValues::SplitReadBytes) return 1;
  if (QThreadPool::globalInstance()->activeThreadCount() > 0) return 1;
  // Off the program's main thread a file is one of several read at once.
  if (const QCoreApplication *program = QCoreApplication::instance();
      program && QThread::currentThread() != program->thread())
    return 1;
  const qint64 byBytes =
      TCommaSeparatedValues::SplitReadBytes > 0 ? records / TCommaSeparatedValues::SplitReadBytes : qint64(cores);
  // Past eight parts the joining of their texts takes what reading them at once gains.
  constexpr int kMostParts = 8;
  return int(std::clamp<qint64>(byBytes, 2, std::min(cores, kMostParts)));
}

}  // namespace

// Lines are split as their bytes come from the file; a value is decoded only the first time
// the pool meets it. The records of a large file are read in parts at once, each from the first
// line that starts after its share of the bytes, and joined in file order.
void TCommaSeparatedValues::ReadLines(const QString &FileName, TQuotedLineBreak QuotedLineBreak) {
  TTextFileReader reader(FileName);
  reader.OnBytesRead = OnBytesRead;
  TQuotedRecordReader quotedRecords(reader);
  const bool joined = QuotedLineBreak == TQuotedLineBreak::IsABlank;
  const auto readRecord = [&](QByteArrayView &line) {
    return joined ? quotedRecords.ReadRecordBytes(line) : reader.ReadLineBytes(line);
  };
  std::vector<TIdColumn *> columns;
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
  const int parts = PartCount(records, joined);
  const std::vector<qint64> bounds =
      parts > 1 ? PartBounds(reader, reader.Position(), parts) : std::vector<qint64>{reader.Position(), -1};
  std::vector<std::unique_ptr<TTablePart>> others;
  // Each on the file opened here, should its name be given to another file meanwhile.
  std::vector<std::unique_ptr<TTextFileReader>> readers;
  TOtherParts reading;
  for (size_t k = 1; k + 1 < bounds.size(); ++k) {
    others.push_back(std::make_unique<TTablePart>(columns.size()));
    readers.push_back(std::make_unique<TTextFileReader>(reader, bounds[k], bounds[k + 1]));
    readers.back()->OnBytesRead = OnBytesRead;
    TTablePart *part = others.back().get();
    HandOver(part);
    reading.Parts.push_back(part);
    reading.Readings.push_back(
        QtConcurrent::run(QThreadPool::globalInstance(),
                          HandedOver(part, [from = readers.back().get(), part] { ReadPart(*from, *part); })));
  }
  if (!others.empty()) reader.EndAt(bounds[1]);
  // Each record read becomes the current one.
  TValueAppender appender(*FPool, columns);
  while (readRecord(line)) {
    const QByteArrayView trimmed = TrimBytes(line);
    if (trimmed.isEmpty()) continue;
    appender.Append(trimmed);
    ++FRecordCount;
    FCurrent = FRecordCount - 1;
    FModified = true;
  }
  reader.Close();
  if (reader.EndedAtMark() || others.empty()) return;  // the mark ends the file before the other parts
  size_t total = size_t(FRecordCount);
  for (size_t k = 0; k < others.size(); ++k) {
    reading.Readings[k].waitForFinished();
    TakeOver(others[k].get());
    total += size_t(others[k]->Records);
  }
  for (TIdColumn *column : columns) column->Reserve(total);
  for (const std::unique_ptr<TTablePart> &other : others) {
    const TTablePart &part = *other;
    JoinPart(part.Pool, part.Columns, part.Records);
    if (part.Error) std::rethrow_exception(part.Error);
    if (part.EndedAtMark) return;
  }
}

// Appends the records of another part of the file, whose ids are in `pool`.
void TCommaSeparatedValues::JoinPart(const TTextPool &pool, const std::vector<TIdColumn> &columns, int32_t records) {
  if (records == 0) return;
  // Every text of the part's pool stands in one of its columns.
  const std::vector<TTextPool::TId> renamed = FPool->InternAllFrom(pool);
  for (size_t f = 0; f < columns.size(); ++f) FColumns.Get(int32_t(f))->AppendRenamed(columns[f], renamed);
  FRecordCount += records;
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
