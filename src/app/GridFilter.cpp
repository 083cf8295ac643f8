/*
 * Decides which data rows of a grid pass a set of filters: an input per column, plus words that
 * must each occur somewhere in the row. Setting an input builds its filter at once, and ShownRows
 * then tests the rows against what is stored. Column filters are held by column index, so Rebind
 * has to carry them over by title when the grid's columns change.
 */
#include "GridFilter.h"

#include "ColumnSort.h"
#include "TextRules.h"

namespace {
// Lives as long as the program, because ColumnFilter hands out a reference to it for a column
// without an entry.
const TCellFilter kNoFilter;
}  // namespace

void TGridFilter::SetColumnFilter(const TStringGrid &grid, int col, const QString &input) {
  if (col < 0) return;
  if (size_t(col) >= FColumns.size()) FColumns.resize(size_t(col) + 1);
  TColumnInput &column = FColumns[size_t(col)];
  column.Title = grid.Cells(col, 0);
  column.Input = input;
  column.Filter = TCellFilter(input, IsNumericColumn(column.Title));
}

const TCellFilter &TGridFilter::ColumnFilter(int col) const {
  return col >= 0 && size_t(col) < FColumns.size() ? FColumns[size_t(col)].Filter : kNoFilter;
}

QString TGridFilter::ColumnInput(int col) const {
  return col >= 0 && size_t(col) < FColumns.size() ? FColumns[size_t(col)].Input : QString();
}

void TGridFilter::SetAnyColumnFilter(const QString &input) {
  FAnyColumnInput = input;
  FWords = FilterWords(input);
  for (QString &word : FWords) word = UpperCase(word);
}

// Titles must match exactly, and a filter whose title finds no free column is dropped. With inputs
// 28 and 40 on two columns titled Pins, 28 takes the first such column; 40 finds that one's input
// filled and goes to the second.
void TGridFilter::Rebind(const TStringGrid &grid) {
  std::vector<TColumnInput> old = std::move(FColumns);
  FColumns.clear();
  for (const TColumnInput &column : old) {
    if (IsBlank(column.Input)) continue;
    for (int col = 0; col < grid.ColCount(); ++col) {
      if (grid.Cells(col, 0) != column.Title || !ColumnInput(col).isEmpty()) continue;
      SetColumnFilter(grid, col, column.Input);
      break;
    }
  }
}

void TGridFilter::Clear() {
  FColumns.clear();
  SetAnyColumnFilter(QString());
}

bool TGridFilter::WordOccurs(const TStringGrid &grid, int row, const QString &word) const {
  for (int col = 0; col < grid.ColCount(); ++col)
    if (IndexOfIgnoringAsciiCase(grid.Cells(col, row), word) >= 0) return true;
  return false;
}

bool TGridFilter::RowPasses(const TStringGrid &grid, int row) {
  // FColumns reaches only to the highest column ever set and may also be longer than the grid is
  // wide; entries past the grid are ignored.
  const int cols = std::min<int>(grid.ColCount(), int(FColumns.size()));
  for (int col = 0; col < cols; ++col) {
    // Not const: matching can make the filter invalid, which ShownRows detects by counting valid
    // filters before and after its pass.
    TCellFilter &filter = FColumns[size_t(col)].Filter;
    if (filter.Kind() != TCellFilter::TKind::None && !filter.Matches(grid.Cells(col, row))) return false;
  }
  for (const QString &word : FWords)
    if (!WordOccurs(grid, row, word)) return false;
  return true;
}

std::vector<int> TGridFilter::ShownRows(const TStringGrid &grid) {
  std::vector<int> shown;
  // A regular expression that gives up on a cell stops filtering; the rows it hid before then
  // have to be looked at again, so the pass starts over (at most once per such filter).
  for (;;) {
    size_t valid = 0;
    for (const TColumnInput &column : FColumns) valid += column.Filter.IsValid();
    shown.clear();
    for (int row = 1; row < grid.RowCount(); ++row)
      if (RowPasses(grid, row)) shown.push_back(row);
    size_t stillValid = 0;
    for (const TColumnInput &column : FColumns) stillValid += column.Filter.IsValid();
    if (stillValid == valid) return shown;
  }
}

QString ShownCountText(qsizetype shown, qsizetype total) {
  return QStringLiteral("%1 of %2 devices").arg(shown).arg(total);
}

// A quote also ends an unquoted word, and one left open runs to the end: pic "full speed" 18"a
// gives pic, full speed, 18 and a. Blank quotes give no word.
QStringList FilterWords(QStringView input) {
  QStringList words;
  qsizetype i = 0;
  const qsizetype n = input.size();
  while (i < n) {
    while (i < n && input[i].unicode() <= 32) ++i;
    if (i == n) break;
    qsizetype end;
    if (input[i] == u'"') {
      const qsizetype close = input.indexOf(u'"', i + 1);
      end = close < 0 ? n : close;
      const QStringView word = TrimView(input.sliced(i + 1, end - i - 1));
      if (!word.isEmpty()) words.append(word.toString());
      i = close < 0 ? n : close + 1;
      continue;
    }
    end = i;
    while (end < n && input[end].unicode() > 32 && input[end] != u'"') ++end;
    words.append(input.sliced(i, end - i).toString());
    i = end;
  }
  return words;
}
