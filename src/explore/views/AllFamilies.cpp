/*
 * Reads the files of many families in pool threads and joins them into one table. Each reader
 * fills its own part, with rows of text ids into that family's pool; the calling thread joins the
 * parts in the order of the families, merging titles and moving the ids into one shared pool.
 * TFamiliesRead::Read does this without touching a grid, and the TAllFamilies constructor then
 * moves the rows into the grid and sets the column widths. A family whose file raises an Exception
 * is left out with its message, while any other failure ends the reading.
 */
#include "AllFamilies.h"

#include "ErrorMessage.h"
#include "Exceptions.h"
#include "ShownRecords.h"
#include "ReadingPool.h"
#include "ThreadHandOver.h"
#include "main.h"

#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <exception>
#include <memory>

namespace {

using TId = TTextPool::TId;

// Families read at once ahead of the one being joined.
constexpr size_t kReadAhead = 6;

using TFamilyPart = TFamiliesRead::TPart;

void ReadFamily(const QString &fileName, bool leftOutShown, TFamilyPart &part) {
  TCommaSeparatedValues table;
  table.LoadFromFile(fileName);
  TLeftOutColumns leftOut;
  // Null when the left-out columns are not wanted; `leftOut.Titles` then adds nothing to the
  // titles below.
  TLeftOutColumns *const kept = leftOutShown ? &leftOut : nullptr;
  TCleanedTable cleaned = CleanFamilyTable(table, kept);
  part.Titles.Titles = table.FieldNames().Items() + leftOut.Titles;
  part.Titles.LeftOutCount = leftOut.Titles.size();
  part.Titles.FullTitles = std::move(cleaned.FullTitles);
  // The rows hold ids of this pool, so the part keeps it after the local table is gone. The
  // family's name is interned in it too, so that MoveIntoPool can rename all ids of a row alike.
  part.Pool = table.Pool();
  const int32_t fields = int32_t(part.Titles.Titles.size());
  const TId family = part.Pool->Intern(part.Titles.Family);
  part.Rows.reserve(size_t(table.RecordCount()));
  TShownRecords shown = WalkShownRecords(
      table,
      [&](const TId *ids) {
        // The family goes in second place, which moves every field after the first by one: with 3
        // fields the row is ids[0], family, ids[1], ids[2]. The constructor's places count on
        // field f standing at f + 1.
        std::vector<TId> &row = part.Rows.emplace_back(size_t(fields) + 1);
        row[0] = ids[0];
        row[1] = family;
        std::copy(ids + 1, ids + fields, row.begin() + 2);
      },
      kept);
  part.Longest = std::move(shown.Longest);
  // Records dropped by the cleaning plus those the walk did not show: 3 removed, 97 remaining and
  // 95 shown make 5.
  part.LeftOutRecords = cleaned.RemovedRecords + table.RecordCount() - shown.Count;
}

// Runs in a thread of the pool: whatever happens is kept for the joining thread.
void ReadFamilyPart(const QString &fileName, bool leftOutShown, TFamilyPart &part) {
  // Nothing may escape: waitForFinished would throw it again in the joining thread, and from
  // ~TReaders that would end the program.
  try {
    ReadFamily(fileName, leftOutShown, part);
  } catch (const Exception &error) {
    part.Error = error.Message();
    part.Pool.reset();
    part.Rows.clear();
  } catch (...) {
    part.Failure = std::current_exception();
  }
}

// Waits for every reader before the parts they write into go, also when the join fails or
// stops, and takes over what each wrote.
struct TReaders {
  // Futures[k] and Parts[k] belong to family k, because the readings are started in that order.
  std::vector<QFuture<void>> Futures;
  std::vector<const void *> Parts;
  ~TReaders() {
    for (size_t k = 0; k < Futures.size(); ++k) {
      Futures[k].waitForFinished();
      TakeOver(Parts[k]);
    }
  }
};

// Takes a family's ids over into the joined pool, each distinct text once.
void MoveIntoPool(TFamilyPart &part, TTextPool &joined) {
  constexpr TId kUnknown = ~TId(0);
  const TTextPool &own = *part.Pool;
  // Old id to new id, filled on first use. Texts that no row or longest entry refers to are thus
  // never copied into the joined pool.
  std::vector<TId> renamed(own.Count(), kUnknown);
  renamed[TTextPool::EmptyId] = TTextPool::EmptyId;
  const auto rename = [&](TId &id) {
    if (renamed[id] == kUnknown) renamed[id] = joined.InternFrom(own, id);
    id = renamed[id];
  };
  for (std::vector<TId> &row : part.Rows)
    for (TId &id : row) rename(id);
  for (TId &id : part.Longest) rename(id);
  part.Pool.reset();
}

}  // namespace

std::optional<TFamiliesRead> TFamiliesRead::Read(const QString &dataDirectory, const QStringList &families,
                                                bool leftOutShown, const std::function<bool(int)> &joined) {
  TFamiliesRead read;
  std::vector<TFamilyPart> &parts = read.Parts;
  // Sized once, before any reader starts: the threads hold pointers to the elements, which a later
  // resize would leave dangling.
  parts.resize(size_t(families.size()));
  read.Pool = std::make_shared<TTextPool>();
  TTextPool &pool = *read.Pool;
  std::vector<std::vector<int>> &columnsOf = read.ColumnsOf;
  columnsOf.resize(parts.size());
  {
    // Declared after the parts and in a block of its own, so that every way out, by return or by
    // exception, waits for the readers while their parts still exist.
    TReaders readers;
    const auto startReading = [&](size_t k) {
      parts[k].Titles.Family = families[qsizetype(k)];
      TFamilyPart *part = &parts[k];
      HandOver(part);
      readers.Parts.push_back(part);
      readers.Futures.push_back(QtConcurrent::run(
          &ReadingPool(),
          HandedOver(part, [part, leftOutShown, file = FamilyFileName(dataDirectory, families[qsizetype(k)])] {
            ReadFamilyPart(file, leftOutShown, *part);
          })));
    };
    for (size_t k = 0; k < std::min(parts.size(), kReadAhead); ++k) startReading(k);
    // Each family is joined as soon as it and those before it are read, while the next ones are
    // being read; only a few are read ahead, since each holds its whole table until it is joined.
    for (size_t k = 0; k < parts.size(); ++k) {
      readers.Futures[k].waitForFinished();
      TakeOver(&parts[k]);
      // With 8 families, 0 to 5 start at once, 6 starts when 0 is read and 7 when 1 is.
      if (k + kReadAhead < parts.size()) startReading(k + kReadAhead);
      TFamilyPart &part = parts[k];
      // A failure is only skipped here and raised after the block, when no reader is running any
      // more. `columnsOf[k]` stays empty for a family that was not joined, which the loops below
      // test.
      if (!part.Failure) {
        if (!part.Error.isEmpty()) {
          read.LeftOut.emplace_back(part.Titles.Family, part.Error);
        } else {
          read.Families.append(part.Titles.Family);
          read.LeftOutRecords += part.LeftOutRecords;
          columnsOf[k] = read.Titles.Add(part.Titles);
          MoveIntoPool(part, pool);
        }
      }
      // Counts families that were left out too, so the count reaches the total. False gives up the
      // reading, but the readers already started are still waited for.
      if (!joined(int(k) + 1)) return std::nullopt;
    }
  }
  for (const TFamilyPart &part : parts)
    if (part.Failure) std::rethrow_exception(part.Failure);
  // The columns the loader left out come after all the others, the marks last.
  for (size_t k = 0; k < parts.size(); ++k)
    if (!columnsOf[k].empty()) read.Titles.AddLeftOut(parts[k].Titles, columnsOf[k]);
  // A second loop, as marks added in the first would come before the left-out columns of later
  // families.
  for (size_t k = 0; k < parts.size(); ++k)
    if (!columnsOf[k].empty()) read.Titles.AddMarks(parts[k].Titles, columnsOf[k]);
  return read;
}

// Clears the grid before reading, so it stays empty if the reading throws. The callback never
// stops the reading, so the result always holds a value.
TAllFamilies::TAllFamilies(TStringGrid &grid, const QString &dataDirectory, const QStringList &families,
                           bool leftOutShown)
    : TAllFamilies(grid, [&] {
        grid.Clear();
        return *TFamiliesRead::Read(dataDirectory, families, leftOutShown, [](int) { return true; });
      }()) {}

// Takes the rows out of `read` instead of copying them. The grid gets the pool before any row,
// since the rows are only ids into it.
TAllFamilies::TAllFamilies(TStringGrid &grid, TFamiliesRead read)
    : FTitles(std::move(read.Titles)), FRead(std::move(read.Families)), FLeftOut(std::move(read.LeftOut)),
      FLeftOutRecords(read.LeftOutRecords) {
  grid.Clear();
  std::vector<TFamilyPart> &parts = read.Parts;
  const std::vector<std::vector<int>> &columnsOf = read.ColumnsOf;
  const std::shared_ptr<TTextPool> pool = std::move(read.Pool);
  const int cols = FTitles.ColumnCount();
  size_t devices = 0;
  for (const TFamilyPart &part : parts) devices += part.Rows.size();
  grid.UsePool(pool);
  grid.SetColCount(cols);
  grid.SetRowCount(int(devices) + 1);
  grid.SetRows(0, FTitles.Titles());

  // Each column's first longest text, top down: the title, then each family's first longest.
  std::vector<TId> longest(static_cast<size_t>(cols));
  for (int col = 0; col < cols; ++col) longest[size_t(col)] = grid.CellId(col, 0);
  const auto consider = [&](int col, TId id) { KeepFirstLongest(*pool, longest[size_t(col)], id); };
  int row = 1;
  for (size_t k = 0; k < parts.size(); ++k) {
    TFamilyPart &part = parts[k];
    // Also passes over the families left out, which have neither a first row nor columns to look
    // up below.
    if (part.Rows.empty()) continue;
    // For each grid column, the index into the family's rows, or -1 where the family has no such
    // column. If field 1 belongs in column 4, places[4] is 2. One shape serves all rows of the
    // family.
    std::vector<int32_t> places(size_t(cols), -1);
    places[TTitleUnion::NameColumn] = 0;
    places[TTitleUnion::FamilyColumn] = 1;
    for (size_t f = 1; f < columnsOf[k].size(); ++f) places[size_t(columnsOf[k][f])] = int32_t(f) + 1;
    const int shape = grid.AddRowShape(std::move(places));
    consider(TTitleUnion::NameColumn, part.Longest[0]);
    consider(TTitleUnion::FamilyColumn, part.Rows.front()[1]);
    for (size_t f = 1; f < columnsOf[k].size(); ++f) consider(columnsOf[k][f], part.Longest[f]);
    for (std::vector<TId> &ids : part.Rows) grid.SetShapedRow(row++, shape, std::move(ids));
    // The swap gives the memory back at once; clear would keep the capacity until all families are
    // in.
    std::vector<std::vector<TId>>().swap(part.Rows);
  }
  // Only one text per column is measured, not every cell, which is why the longest ones were
  // tracked.
  for (int col = 0; col < cols; ++col)
    grid.SetColWidths(col, FittedColumnWidth(grid, pool->String(longest[size_t(col)])));
}

QString TAllFamilies::FamiliesLine() const {
  const qsizetype all = FRead.size() + qsizetype(FLeftOut.size());
  if (FLeftOut.empty()) return QStringLiteral("%1 families").arg(all);
  QStringList reasons;
  for (const auto &[family, message] : FLeftOut) reasons.append(family + QStringLiteral(": ") + ErrorBoxText(message));
  // The reasons go in last, so that a "%1" in a message is not filled by a later arg.
  // RunWithoutWindow recognises left-out families by the ";", so the line for a full set must not
  // hold one.
  return QStringLiteral("%1 of %2 families; %3").arg(FRead.size()).arg(all).arg(reasons.join(u' '));
}
