/*
 * Finds the rows that fail a single filter and puts into words what each of them fails. WorkOut
 * has the filter collect rows and misses in one pass and copies the titles, inputs and words in
 * force at that moment. TextOf later joins that copy with the cell in the grid, so the grid must
 * still exist then. NearMissTable adds these texts as a last column.
 */
#include "NearMisses.h"

#include "ColumnSort.h"
#include "TextRules.h"

#include <algorithm>

namespace {

// A difference as a person writes it: no trail of binary fractions.
QString Amount(double difference) { return QString::number(difference, 'g', 12); }

// How far a number lies from the test it fails.
QString Distance(const TNumberTest &test, double value) {
  const auto shortBy = [](double d) { return QStringLiteral("%1 short").arg(Amount(d)); };
  const auto overBy = [](double d) { return QStringLiteral("%1 over").arg(Amount(d)); };
  // Relies on the value having failed the test, so it lies outside the range: for 10 to 20, 7
  // gives "3 short" and 26 gives "6 over".
  if (test.Range) return value < test.Number ? shortBy(test.Number - value) : overBy(value - test.Number2);
  switch (test.Operator) {
  case TCompareOperator::Greater:
  case TCompareOperator::GreaterOrEqual:
    // A failing value that is not below the number equals it, as 5 does for >5, and "0 short"
    // would tell nothing.
    return value < test.Number ? shortBy(test.Number - value) : QStringLiteral("at the bound");
  case TCompareOperator::Less:
  case TCompareOperator::LessOrEqual:
    return value > test.Number ? overBy(value - test.Number) : QStringLiteral("at the bound");
  case TCompareOperator::Equal:
    return value < test.Number ? shortBy(test.Number - value) : overBy(value - test.Number);
  // What fails here is the number itself, so there is no distance; the empty text makes
  // FailedInputText leave that part out.
  case TCompareOperator::NotEqual:
    break;
  }
  return {};
}

}  // namespace

QString FailedInputText(const QString &title, QStringView input, const std::optional<TNumberTest> &test,
                        QStringView cell) {
  // One arg call fills both places, so a "%2" inside a title is not taken for a placeholder.
  QString text = QStringLiteral("fails %1 %2").arg(title, TrimView(input));
  if (!test) return text;
  const QStringView written = TrimView(cell);
  double value = 0;
  if (written.isEmpty()) return text + QStringLiteral(": empty");
  // IsNumberCell also sets value, which Distance needs below.
  if (!IsNumberCell(cell, value)) return text + QStringLiteral(": %1, no number").arg(written);
  const QString distance = Distance(*test, value);
  return text + QStringLiteral(": %1").arg(written) +
         (distance.isEmpty() ? QString() : QStringLiteral(", ") + distance);
}

QString FailedWordText(const QString &word) {
  // A word with a blank inside is put in quotes, so that its ends can be seen in the message.
  const bool blanks = std::any_of(word.begin(), word.end(), [](QChar c) { return IsTrimmedCode(c.unicode()); });
  return QStringLiteral("fails the word %1").arg(blanks ? u'"' + word + u'"' : word);
}

std::vector<int> TNearMisses::WorkOut(const TStringGrid &grid, TGridFilter &filter) {
  Clear();
  std::vector<int> rows = filter.RowsWithNearMisses(grid, FMissed);
  FGrid = &grid;
  // The words and the inputs are taken together with FMissed, because its Word and Column numbers
  // index them.
  FWords = filter.AnyColumnWords();
  // After Clear each place is an empty optional, and columns whose filter is not in force stay so.
  FInputs.resize(size_t(grid.ColCount()));
  for (int col = 0; col < grid.ColCount(); ++col)
    if (const TCellFilter &cellFilter = filter.ColumnFilter(col); cellFilter.Filters())
      FInputs[size_t(col)] = TInput{grid.Cells(col, 0), filter.ColumnInput(col), cellFilter.NumberTest()};
  return rows;
}

// With FMissed empty, Find returns null and TextOf ends before it would use the null FGrid.
void TNearMisses::Clear() {
  FGrid = nullptr;
  FMissed.clear();
  FInputs.clear();
  FWords.clear();
}

const TMissedFilter *TNearMisses::Find(int row) const {
  // The binary search depends on FMissed being ascending by row. lower_bound gives the first miss
  // at or after the row, so the row itself is compared once more.
  const auto at =
      std::lower_bound(FMissed.begin(), FMissed.end(), row, [](const TMissedFilter &m, int r) { return m.Row < r; });
  return at != FMissed.end() && at->Row == row ? &*at : nullptr;
}

QString TNearMisses::TextOf(int row) const {
  const TMissedFilter *miss = Find(row);
  if (!miss) return {};
  // A Word of 0 or more is an index into FWords; below 0 the miss belongs to a column's input.
  if (miss->Word >= 0) return FailedWordText(FWords[miss->Word]);
  const TInput &input = *FInputs[size_t(miss->Column)];
  return FailedInputText(input.Title, input.Input, input.Test, FGrid->TextOf(FGrid->CellId(miss->Column, row)));
}

TTableSource NearMissTable(const TStringGrid &grid, const TNearMisses *nearMisses, std::vector<int> rows,
                           std::vector<int> columns) {
  if (!nearMisses) return GridTable(grid, std::move(rows), std::move(columns));
  // Made once here: a table's cells are read as views.
  std::vector<QString> texts;
  texts.reserve(rows.size());
  // The texts must be made before rows is moved into GridTable.
  for (const int row : rows) texts.push_back(nearMisses->TextOf(row));
  return WithLastColumn(GridTable(grid, std::move(rows), std::move(columns)), QStringLiteral("Near miss"),
                        [texts = std::move(texts)](int line) { return QStringView(texts[size_t(line - 1)]); });
}
