#include "ValueList.h"

#include "CellFilter.h"
#include "ColumnSort.h"
#include "FilterSyntax.h"
#include "TextRules.h"
#include "WrittenParts.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <numeric>

namespace {

using TId = TTextPool::TId;

// A tooltip lists this many of the texts that meet in one entry.
constexpr qsizetype kMergedListed = 20;

// The number in its shortest form when that reads back as the same number, else the text it
// came from (an infinity, or a value the conversion rounds differently).
QString NumberText(double value, QStringView original) {
  const QString shortest = QString::number(value, 'g', QLocale::FloatingPointShortest);
  double back = 0;
  if (IsNumberCell(shortest, back) && back == value) return shortest;
  return TrimView(original).toString();
}

// The sorted texts `order[from .. to)` that meet in one entry, made into it.
struct TEntryMaker {
  const TStringGrid &Grid;
  const std::vector<int32_t> &RowCount;  // by text id
  TCellFilter &Input;

  TValueEntry Make(const std::vector<TId> &texts, const std::vector<size_t> &order, size_t from, size_t to) {
    TValueEntry entry;
    entry.Kept = true;
    for (size_t k = from; k < to; ++k) {
      const TId id = texts[order[k]];
      entry.Count += RowCount[id];
      entry.Kept = entry.Kept && Input.Matches(Grid.TextOf(id));
      // Most entries hold one text: only those of several list theirs.
      if (to - from == 1 || entry.Merged.size() == kMergedListed) continue;
      const QString text = TrimView(Grid.TextOf(id)).toString();
      if (!entry.Merged.contains(text)) entry.Merged.append(text);
    }
    if (entry.Merged.size() == 1) entry.Merged.clear();
    return entry;
  }
};

// Indexes 0 .. n-1 sorted by `less`, those that compare equal in the order they came.
template <class Less>
std::vector<size_t> StableOrder(size_t n, Less less) {
  std::vector<size_t> order(n);
  std::iota(order.begin(), order.end(), size_t(0));
  std::stable_sort(order.begin(), order.end(), less);
  return order;
}

// Calls add(from, to) for each run of neighbours in `order` that `same` says are one entry.
template <class Same, class Add>
void ForEachRun(const std::vector<size_t> &order, Same same, Add add) {
  for (size_t from = 0, to = 0; from < order.size(); from = to) {
    for (to = from + 1; to < order.size() && same(order[from], order[to]);) ++to;
    add(from, to);
  }
}

// A part of a cell that an entry of a list of items or names stands for: its key in the text
// order and its text.
struct TPart {
  QString Key, Text;
};

// The items of a text, or the names it counts at least once, each once; the empty part for an
// empty text, none for a text of bare numbers in a column of names.
void PartsOf(QStringView text, const TColumnStatements &statements, TId id, std::vector<TPart> &parts) {
  parts.clear();
  const TValueListKind kind = statements.Kind();
  const TCellReading *reading = statements.ReadingOf(id);
  if (!reading && kind == TValueListKind::Names && statements.BareNumber(id)) return;  // no item name
  if (!reading) {
    const QStringView trimmed = TrimView(text);
    parts.push_back({TextKey(trimmed), trimmed.toString()});
    return;
  }
  const auto indexOf = [&](const QString &key) {
    return std::find_if(parts.begin(), parts.end(), [&](const TPart &part) { return part.Key == key; }) - parts.begin();
  };
  if (kind == TValueListKind::Items) {
    for (const QString &item : reading->Items)
      if (QString key = TextKey(item); indexOf(key) == qsizetype(parts.size())) parts.push_back({key, item});
    return;
  }
  std::vector<long long> counts;
  for (const TCountedItem &counted : reading->Counted) {
    QString key = TextKey(counted.Name);
    const size_t at = size_t(indexOf(key));
    if (at == parts.size()) parts.push_back({std::move(key), counted.Name}), counts.push_back(0);
    counts[at] += counted.Count;
  }
  for (size_t k = parts.size(); k-- > 0;)
    if (counts[k] < 1) parts.erase(parts.begin() + qsizetype(k));
}

// One entry per part of the texts, with the rows that hold it, in the text order of the parts.
std::vector<TValueEntry> PartEntries(const TStringGrid &grid, const TColumnStatements &statements,
                                     const std::vector<TId> &met, const std::vector<int32_t> &rowCount,
                                     TCellFilter &input) {
  std::vector<TValueEntry> entries;
  std::vector<QString> keys;
  QHash<QString, size_t> index;
  std::vector<TPart> parts;
  for (const TId id : met) {
    const QStringView text = grid.TextOf(id);
    PartsOf(text, statements, id, parts);
    const bool passes = input.Matches(text);
    for (TPart &part : parts) {
      auto found = index.constFind(part.Key);
      if (found == index.constEnd()) {
        found = index.insert(part.Key, entries.size());
        TValueEntry entry;
        entry.Value = part.Text;
        entry.Kept = true;
        entries.push_back(std::move(entry));
        keys.push_back(part.Key);
      }
      TValueEntry &entry = entries[*found];
      entry.Count += rowCount[id];
      // An item or a name is kept when the input keeps it standing alone in a cell.
      entry.Kept = entry.Kept && (part.Key.isEmpty() ? passes : input.Matches(part.Text));
    }
  }
  const std::vector<size_t> byKey =
      StableOrder(entries.size(), [&](size_t a, size_t b) { return CompareTextKeys(keys[a], keys[b]) < 0; });
  std::vector<TValueEntry> sorted;
  sorted.reserve(entries.size());
  for (const size_t k : byKey) sorted.push_back(std::move(entries[k]));
  return sorted;
}

}  // namespace

TValueList::TValueList(const TStringGrid &grid, TGridFilter &filter, int col) {
  if (col < 0 || col >= grid.ColCount()) return;
  FTitle = grid.Cells(col, 0);
  FNumeric = IsNumericColumn(FTitle);

  // Rows per distinct text, and the distinct texts in the order first met.
  std::vector<int32_t> rowCount(grid.Pool().Count(), 0);
  std::vector<TId> met;
  for (const int row : filter.RowsPassingAllBut(grid, col)) {
    const TId id = grid.CellId(col, row);
    if (rowCount[id]++ == 0) met.push_back(id);
  }

  const TColumnStatements statements(grid, col);
  FKind = statements.Kind();
  TCellFilter input = filter.ColumnFilter(col);  // a copy: matching may make it give up
  if (FKind != TValueListKind::Cells) {
    FEntries = PartEntries(grid, statements, met, rowCount, input);
    return;
  }

  std::vector<TId> numbers, texts;
  std::vector<double> values;
  FEntries.reserve(met.size());
  for (const TId id : met) {
    double value = 0;
    if (FNumeric && IsNumberCell(grid.TextOf(id), value)) {
      numbers.push_back(id);
      values.push_back(value);  // -0 and 0 compare equal, so they are one entry, listed as "0"
    } else {
      texts.push_back(id);
    }
  }

  TEntryMaker maker{grid, rowCount, input};

  const std::vector<size_t> byValue =
      StableOrder(numbers.size(), [&](size_t a, size_t b) { return values[a] < values[b]; });
  ForEachRun(
      byValue, [&](size_t a, size_t b) { return values[a] == values[b]; },
      [&](size_t from, size_t to) {
        TValueEntry entry = maker.Make(numbers, byValue, from, to);
        entry.Value = NumberText(values[byValue[from]], grid.TextOf(numbers[byValue[from]]));
        entry.Number = true;
        FEntries.push_back(std::move(entry));
      });
  if (!FEntries.empty())
    FRangeText = QStringLiteral("from %1 to %2").arg(FEntries.front().Value, FEntries.back().Value);
  if (statements.Quantities())
    if (QString span = statements.SpanText(met); !span.isEmpty()) FRangeText = std::move(span);

  QString keyStore;
  const std::vector<QStringView> keys = TextKeysOf(grid, texts, keyStore);
  const std::vector<size_t> byKey =
      StableOrder(texts.size(), [&](size_t a, size_t b) { return CompareTextKeys(keys[a], keys[b]) < 0; });
  ForEachRun(
      byKey, [&](size_t a, size_t b) { return CompareTextKeys(keys[a], keys[b]) == 0; },
      [&](size_t from, size_t to) {
        TValueEntry entry = maker.Make(texts, byKey, from, to);
        entry.Value = TrimView(grid.TextOf(texts[byKey[from]])).toString();
        FEntries.push_back(std::move(entry));
      });
}

// In a numeric column an operand that is no number has to be quoted to compare texts.
QString TValueList::Operand(const TValueEntry &entry) const {
  return entry.Number ? entry.Value : OperandText(entry.Value, FNumeric);
}

QString TValueList::Alternative(const TValueEntry &entry) const {
  if (FKind == TValueListKind::Names && !entry.Value.isEmpty()) return AtLeastOneText(entry.Value);
  return u'=' + Operand(entry);
}
