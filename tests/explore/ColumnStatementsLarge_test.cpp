// What a column of thousands of distinct texts states, read in blocks at once: the kind, the
// unit, what each text states and the span must be those of a plain reading of every cell in
// turn, also where the column sits right at the thresholds.
#include "CellReading.h"
#include "ColumnStatements.h"
#include "GridOfRows.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

namespace {

bool SaysMore(const TCellReading &reading, bool &written, bool &withUnit) {
  written = false;
  for (const TCountedItem &counted : reading.Counted) written = written || !reading.Items.contains(counted.Name);
  withUnit = !reading.Ranges.empty();
  for (const TQuantity &quantity : reading.Quantities) withUnit = withUnit || quantity.Unit != TUnitKind::None;
  return reading.Items.size() >= 2 || written || withUnit;
}

struct TPlain {
  TValueListKind Kind = TValueListKind::Cells;
  bool Quantities = false;
  TUnitKind Unit = TUnitKind::None;
};

// Cell by cell, each read anew: a third of the non-empty cells decides.
TPlain PlainStatements(const std::vector<QStringList> &rows, int col) {
  long nonEmpty = 0, lists = 0, counted = 0, quantities = 0;
  std::array<long, size_t(TUnitKind::Euro) + 1> byUnit{};
  for (size_t r = 1; r < rows.size(); ++r) {
    const QString &cell = rows[r][col];
    if (cell.trimmed().isEmpty()) continue;
    ++nonEmpty;
    const TCellReading reading = ReadCell(cell);
    bool written = false, withUnit = false;
    SaysMore(reading, written, withUnit);
    lists += reading.Items.size() >= 2, counted += written, quantities += withUnit;
    for (const TQuantity &quantity : reading.Quantities) ++byUnit[size_t(quantity.Unit)];
    for (const TRange &range : reading.Ranges) ++byUnit[size_t(range.High.Unit)];
  }
  TPlain plain;
  const auto third = [&](long part) { return nonEmpty > 0 && 3 * part >= nonEmpty; };
  if (third(counted))
    plain.Kind = TValueListKind::Names;
  else if (third(lists))
    plain.Kind = TValueListKind::Items;
  plain.Quantities = plain.Kind == TValueListKind::Cells && third(quantities);
  long most = 0;
  for (size_t unit = 1; unit < byUnit.size() && plain.Quantities; ++unit)
    if (byUnit[unit] > most) most = byUnit[unit], plain.Unit = TUnitKind(unit);
  return plain;
}

TEST(ColumnStatementsLarge, ThousandsOfTextsStateWhatEachCellReadAloneStates) {
  std::mt19937 random(33);
  // Per column, the share of cells of each form, so that some columns sit at a third.
  const std::vector<std::array<int, 4>> mixes = {{1, 1, 1, 0}, {0, 1, 2, 0}, {2, 0, 1, 1}, {1, 2, 0, 3}, {0, 0, 1, 2}};
  for (const auto &mix : mixes) {
    std::vector<QStringList> rows{{QStringLiteral("Notes")}};
    const int total = mix[0] + mix[1] + mix[2] + mix[3];
    for (int r = 0; r < 9000; ++r) {
      const int pick = int(random() % unsigned(total));
      const int n = int(random() % 4000);
      QString cell;
      if (pick < mix[0])
        cell = QStringLiteral("%1-UART, %2-SPI").arg(1 + n % 3).arg(n);  // counted items
      else if (pick < mix[0] + mix[1])
        cell = QStringLiteral("PDIP%1, SOIC").arg(n);  // a list
      else if (pick < mix[0] + mix[1] + mix[2])
        cell = QStringLiteral("%1 mA").arg(n);  // a quantity
      else
        cell = n % 5 == 0 ? QString() : QString::number(n);  // bare numbers and empty cells
      rows.push_back({cell});
    }
    const TStringGrid grid = GridOfRows(rows);
    const TColumnStatements statements(grid, 0);
    const TPlain plain = PlainStatements(rows, 0);
    EXPECT_EQ(statements.Kind(), plain.Kind);
    EXPECT_EQ(statements.Quantities(), plain.Quantities);
    if (plain.Quantities) EXPECT_EQ(statements.Unit(), plain.Unit);
    for (size_t r = 1; r < rows.size(); ++r) {
      const TTextPool::TId id = grid.CellId(0, int(r));
      const TCellReading reading = ReadCell(rows[r][0]);
      bool written = false, withUnit = false;
      const bool more = !rows[r][0].trimmed().isEmpty() && SaysMore(reading, written, withUnit);
      ASSERT_EQ(statements.ReadingOf(id) != nullptr, more) << rows[r][0].toStdString();
      if (more) ASSERT_EQ(statements.ReadingOf(id)->Items, reading.Items) << rows[r][0].toStdString();
    }
  }
}

}  // namespace
