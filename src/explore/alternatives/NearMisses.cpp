#include "NearMisses.h"

#include "ColumnSort.h"
#include "TextRules.h"

#include <QHash>

#include <algorithm>

namespace {

// A difference as a person writes it: no trail of binary fractions.
QString Amount(double difference) { return QString::number(difference, 'g', 12); }

// How far a number lies from the test it fails.
QString Distance(const TNumberTest &test, double value) {
  const auto shortBy = [](double d) { return QStringLiteral("%1 short").arg(Amount(d)); };
  const auto overBy = [](double d) { return QStringLiteral("%1 over").arg(Amount(d)); };
  if (test.Range) return value < test.Number ? shortBy(test.Number - value) : overBy(value - test.Number2);
  switch (test.Operator) {
  case TCompareOperator::Greater:
  case TCompareOperator::GreaterOrEqual:
    return value < test.Number ? shortBy(test.Number - value) : QStringLiteral("at the bound");
  case TCompareOperator::Less:
  case TCompareOperator::LessOrEqual:
    return value > test.Number ? overBy(value - test.Number) : QStringLiteral("at the bound");
  case TCompareOperator::Equal:
    return value < test.Number ? shortBy(test.Number - value) : overBy(value - test.Number);
  case TCompareOperator::NotEqual:
    break;
  }
  return {};
}

}  // namespace

QString FailedInputText(const QString &title, QStringView input, const TCellFilter &filter, QStringView cell) {
  QString text = QStringLiteral("fails %1 %2").arg(title, TrimView(input));
  const std::optional<TNumberTest> test = filter.NumberTest();
  if (!test) return text;
  const QStringView written = TrimView(cell);
  double value = 0;
  if (written.isEmpty()) return text + QStringLiteral(": empty");
  if (!IsNumberCell(cell, value)) return text + QStringLiteral(": %1, no number").arg(written);
  const QString distance = Distance(*test, value);
  return text + QStringLiteral(": %1").arg(written) +
         (distance.isEmpty() ? QString() : QStringLiteral(", ") + distance);
}

QString FailedWordText(const QString &word) {
  const bool blanks = std::any_of(word.begin(), word.end(), [](QChar c) { return IsTrimmedCode(c.unicode()); });
  return QStringLiteral("fails the word %1").arg(blanks ? u'"' + word + u'"' : word);
}

std::vector<int> TNearMisses::WorkOut(const TStringGrid &grid, TGridFilter &filter) {
  std::vector<TMissedFilter> missed;
  std::vector<int> rows = filter.RowsWithNearMisses(grid, missed);
  Clear();
  FRows.reserve(missed.size());
  FTexts.reserve(missed.size());
  // Most near misses of a filter share its text; only a distance makes one of its own.
  QHash<int, QString> wordTexts, inputTexts;
  QHash<quint64, QString> cellTexts;
  for (const TMissedFilter &miss : missed) {
    FRows.push_back(miss.Row);
    if (miss.Word >= 0) {
      auto at = wordTexts.find(miss.Word);
      if (at == wordTexts.end()) at = wordTexts.insert(miss.Word, FailedWordText(filter.AnyColumnWords()[miss.Word]));
      FTexts.push_back(*at);
      continue;
    }
    const TCellFilter &cellFilter = filter.ColumnFilter(miss.Column);
    const auto text = [&] {
      return FailedInputText(grid.Cells(miss.Column, 0), filter.ColumnInput(miss.Column), cellFilter,
                             grid.TextOf(miss.Cell));
    };
    if (!cellFilter.NumberTest()) {
      auto at = inputTexts.find(miss.Column);
      if (at == inputTexts.end()) at = inputTexts.insert(miss.Column, text());
      FTexts.push_back(*at);
      continue;
    }
    const quint64 key = quint64(miss.Column) << 32 | quint64(miss.Cell);
    auto at = cellTexts.find(key);
    if (at == cellTexts.end()) at = cellTexts.insert(key, text());
    FTexts.push_back(*at);
  }
  return rows;
}

void TNearMisses::Clear() {
  FRows.clear();
  FTexts.clear();
}

QStringView TNearMisses::TextOf(int row) const {
  const auto at = std::lower_bound(FRows.begin(), FRows.end(), row);
  return at != FRows.end() && *at == row ? QStringView(FTexts[size_t(at - FRows.begin())]) : QStringView();
}

TTableSource NearMissTable(const TStringGrid &grid, const TNearMisses *nearMisses, std::vector<int> rows,
                           std::vector<int> columns) {
  if (!nearMisses) return GridTable(grid, std::move(rows), std::move(columns));
  std::vector<int> lines = rows;
  return WithLastColumn(
      GridTable(grid, std::move(rows), std::move(columns)), QStringLiteral("Near miss"),
      [nearMisses, lines = std::move(lines)](int line) { return nearMisses->TextOf(lines[size_t(line - 1)]); });
}
