// The grid's cells as ids into a shared text pool: single cells, whole rows, rows moved, a
// new pool taken over, and the ids a later reader of a column can group cells by.
#include "QtPrinters.h"
#include "TStringGrid.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <map>

namespace {

TStringGrid MakeGrid(int cols, int rows) {
  return TStringGrid(cols, rows, [](const QString &, const QString &t) { return int(t.size()) * 7; });
}

// A plain model of the stored cells: (col, row) -> text, also outside the counts.
using TModel = std::map<std::pair<int, int>, QString>;

void ExpectSame(const TStringGrid &grid, const TModel &model, int cols, int rows, const std::string &where) {
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const auto found = model.find({c, r});
      ASSERT_EQ(grid.Cells(c, r), found == model.end() ? QString() : found->second)
          << where << ": cell " << c << ", " << r;
    }
}

TEST(GridStore, OneCellChangesAloneAndEqualTextsShareAnId) {
  TStringGrid grid = MakeGrid(3, 3);
  grid.SetRows(1, {"8", "Yes", "8"});
  grid.SetCells(2, 2, "Yes");
  const TStringGrid copy = grid;
  EXPECT_EQ(grid.CellId(0, 1), grid.CellId(2, 1));
  EXPECT_EQ(grid.CellId(1, 1), grid.CellId(2, 2));
  EXPECT_EQ(grid.CellId(0, 0), TTextPool::EmptyId);
  EXPECT_EQ(grid.CellId(7, 9), TTextPool::EmptyId);  // never written, outside the counts
  EXPECT_EQ(grid.TextOf(grid.CellId(1, 1)), QStringLiteral("Yes"));

  grid.SetCells(0, 1, "No");
  EXPECT_EQ(grid.Cells(0, 1), QStringLiteral("No"));
  EXPECT_EQ(grid.Cells(2, 1), QStringLiteral("8"));  // the cell that shared its text keeps it
  EXPECT_EQ(copy.Cells(0, 1), QStringLiteral("8"));  // and a copy of the grid is its own
  grid.SetCells(0, 1, "8");
  EXPECT_EQ(grid.CellId(0, 1), grid.CellId(2, 1));
  grid.SetCells(0, 1, QString());
  EXPECT_EQ(grid.CellId(0, 1), TTextPool::EmptyId);
}

// Random permutations of random row ranges, with rows longer and shorter than ColCount and
// ColCount changed between them, against the model's rule: cells inside ColCount move with
// their row, the others stay with the place.
TEST(GridStore, RowsMovedTakeTheirCellsInsideColCountAlong) {
  QRandomGenerator random(77);
  for (int round = 0; round < 200; ++round) {
    const int rows = 2 + int(random.bounded(12));
    TStringGrid grid = MakeGrid(1 + int(random.bounded(4)), rows);
    TModel model;
    for (int r = 0; r < rows + 1; ++r)
      for (int c = 0, n = int(random.bounded(7)); c < n; ++c) {
        const QString text = QString::number(random.bounded(5));  // repeated texts
        grid.SetCells(c, r, text);
        model[{c, r}] = text;
      }
    for (int step = 0; step < 4; ++step) {
      grid.SetColCount(1 + int(random.bounded(6)));
      const int first = int(random.bounded(rows));
      std::vector<int> order(size_t(rows - first));
      for (size_t k = 0; k < order.size(); ++k) order[k] = first + int(k);
      std::shuffle(order.begin(), order.end(), std::mt19937(random.generate()));
      TModel moved = model;
      for (auto it = moved.begin(); it != moved.end();)  // the moving part is rebuilt below
        it = it->first.second >= first && it->first.second < rows && it->first.first < grid.ColCount() ? moved.erase(it)
                                                                                                   : std::next(it);
      for (size_t k = 0; k < order.size(); ++k)
        for (int c = 0; c < grid.ColCount(); ++c)
          if (const auto cell = model.find({c, order[k]}); cell != model.end()) moved[{c, first + int(k)}] = cell->second;
      grid.PermuteRows(first, order);
      model = moved;
      ExpectSame(grid, model, 8, rows + 2, "round " + std::to_string(round) + ", step " + std::to_string(step));
    }
  }
}

TEST(GridStore, ANewPoolKeepsEveryStoredText) {
  TStringGrid grid = MakeGrid(2, 2);
  grid.SetRows(0, {"Name", "RAM"});
  grid.SetCells(5, 7, "stale, past both counts");
  grid.SetCells(1, 1, "RAM");
  auto pool = std::make_shared<TTextPool>();
  const auto ram = pool->Intern(u"RAM");
  grid.UsePool(pool);
  EXPECT_EQ(&grid.Pool(), pool.get());
  EXPECT_EQ(grid.CellId(1, 0), ram);  // a text the pool had already
  EXPECT_EQ(grid.CellId(1, 1), ram);
  EXPECT_EQ(grid.Cells(0, 0), QStringLiteral("Name"));
  EXPECT_EQ(grid.Cells(5, 7), QStringLiteral("stale, past both counts"));
  const std::vector<TTextPool::TId> ids = {pool->Intern(u"x"), ram};
  grid.SetRowIds(1, ids.data(), 5);  // only ColCount cells are taken
  EXPECT_EQ(grid.Rows(1), QStringList({"x", "RAM"}));
  EXPECT_EQ(grid.Cells(2, 1), QString());
}

}  // namespace
