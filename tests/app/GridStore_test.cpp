// The grid's cells as ids into a shared text pool: single cells, whole rows, rows moved, a
// new pool taken over, and the ids a later reader of a column can group cells by.
#include "Exceptions.h"
#include "FixedPitchMeasurer.h"
#include "QtPrinters.h"
#include "TStringGrid.h"

#include <gtest/gtest.h>
#include <QRandomGenerator>

#include <algorithm>
#include <map>
#include <random>

namespace {

TStringGrid MakeGrid(int cols, int rows) { return TStringGrid(cols, rows, FixedPitchMeasurer(7)); }

// A plain model of the stored cells: (col, row) -> text, also outside the counts.
using TModel = std::map<std::pair<int, int>, QString>;

void ExpectSame(const TStringGrid &grid, const TModel &model, int cols, int rows, const std::string &where) {
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const auto found = model.find({c, r});
      ASSERT_EQ(grid.Cells(c, r), found == model.end() ? QString() : found->second)
          << where << ": cell " << c << ", " << r;
    }
  // A column read in one pass, from any row on, gives the same cells.
  for (int c = 0; c < cols; ++c)
    for (int first = 0; first < rows; ++first) {
      std::vector<TTextPool::TId> ids(size_t(rows - first));
      grid.ColumnIds(c, first, ids);
      for (int r = first; r < rows; ++r)
        ASSERT_EQ(grid.TextOf(ids[size_t(r - first)]), grid.Cells(c, r))
            << where << ": column " << c << " read from row " << first << ", row " << r;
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

// A random ColCount, then a random permutation of a random range of the `rows` data rows, done
// to the grid and to the model by its rule: cells inside ColCount move with their row, the
// others stay with the place.
void PermuteARandomRange(TStringGrid &grid, TModel &model, QRandomGenerator &random, int rows) {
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
  model = std::move(moved);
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
      PermuteARandomRange(grid, model, random, rows);
      ExpectSame(grid, model, 8, rows + 2, "round " + std::to_string(round) + ", step " + std::to_string(step));
    }
  }
}

// A random shape over `cols` columns: each column has a cell or not, in a random order of places.
std::vector<int32_t> RandomShape(QRandomGenerator &random, int cols) {
  std::vector<int32_t> places(size_t(cols), -1);
  std::vector<int> withCell;
  for (int c = 0; c < cols; ++c)
    if (random.bounded(3) != 0) withCell.push_back(c);
  std::shuffle(withCell.begin(), withCell.end(), std::mt19937(random.generate()));
  for (size_t k = 0; k < withCell.size(); ++k) places[size_t(withCell[k])] = int32_t(k);
  return places;
}

// Rows that share shapes beside ordinary ones, moved, rewritten and read back against the same
// model: a shaped row reads as if its cells stood in their columns.
TEST(GridStore, ShapedRowsReadMoveAndChangeAsOrdinaryOnes) {
  QRandomGenerator random(78);
  for (int round = 0; round < 200; ++round) {
    const int rows = 2 + int(random.bounded(12));
    TStringGrid grid = MakeGrid(1 + int(random.bounded(6)), rows);
    auto pool = std::make_shared<TTextPool>();
    grid.UsePool(pool);
    TModel model;
    std::vector<std::vector<int32_t>> shapes;
    std::vector<int> shapeIds;
    for (int k = 0; k < 3; ++k) {
      shapes.push_back(RandomShape(random, 1 + int(random.bounded(7))));
      shapeIds.push_back(grid.AddRowShape(shapes.back()));
    }
    for (int r = 0; r < rows + 1; ++r) {
      if (random.bounded(2) == 0) {
        const int k = int(random.bounded(3));
        const std::vector<int32_t> &places = shapes[size_t(k)];
        std::vector<TTextPool::TId> ids(
            size_t(std::count_if(places.begin(), places.end(), [](int32_t p) { return p >= 0; })));
        for (size_t c = 0; c < places.size(); ++c) {
          if (places[c] < 0) continue;
          const QString text = QString::number(random.bounded(5));
          model[{int(c), r}] = text;
          ids[size_t(places[c])] = pool->Intern(text);
        }
        grid.SetShapedRow(r, shapeIds[size_t(k)], std::move(ids));
      } else {
        for (int c = 0, n = int(random.bounded(7)); c < n; ++c) {
          const QString text = QString::number(random.bounded(5));
          grid.SetCells(c, r, text);
          model[{c, r}] = text;
        }
      }
    }
    const auto where = [&](int step) { return "round " + std::to_string(round) + ", step " + std::to_string(step); };
    ExpectSame(grid, model, 8, rows + 2, where(-1));
    for (int step = 0; step < 4; ++step) {
      PermuteARandomRange(grid, model, random, rows);
      ExpectSame(grid, model, 8, rows + 2, where(step));
      // One cell written: its row becomes ordinary and keeps the others.
      const int col = int(random.bounded(8)), row = int(random.bounded(rows + 1));
      grid.SetCells(col, row, "new");
      model[{col, row}] = "new";
      ExpectSame(grid, model, 8, rows + 2, where(step) + ", after a write");
      for (int r = 0; r < rows + 1; ++r) {
        const TStringGrid::TRowIds ids = grid.StoredRowIds(r);
        for (int c = 0; c < 8; ++c)
          ASSERT_EQ(grid.TextOf(size_t(c) < ids.size() ? ids[size_t(c)] : TTextPool::EmptyId), grid.Cells(c, r))
              << where(step) << ": stored ids of row " << r << ", column " << c;
      }
    }
  }
}

TEST(GridStore, AShapeMustPlaceEachCellOnceAndARowHoldOneIdPerPlace) {
  TStringGrid grid = MakeGrid(3, 3);
  for (const std::vector<int32_t> &bad : std::vector<std::vector<int32_t>>{{0, 0}, {1, -1}, {0, 2, -1}, {-2, 0}})
    EXPECT_THROW(grid.AddRowShape(bad), ERangeError);
  const int shape = grid.AddRowShape({-1, 1, 0});
  EXPECT_THROW(grid.SetShapedRow(1, shape, {TTextPool::EmptyId}), ERangeError);
  EXPECT_THROW(grid.SetShapedRow(1, shape + 1, {TTextPool::EmptyId, TTextPool::EmptyId}), ERangeError);
  EXPECT_THROW(grid.SetShapedRow(1, 0, {}), ERangeError);
}

// Clearing gives back every cell and the pool that held them; the counts stay.
TEST(GridStore, ClearingForgetsCellsWidthsShapesAndSelection) {
  TStringGrid grid = MakeGrid(3, 4);
  grid.SetRows(0, {"Name", "RAM", "Pins"});
  grid.SetColWidths(1, 77);
  grid.SetSelection({1, 2, 2, 2});
  auto pool = std::make_shared<TTextPool>();
  grid.UsePool(pool);
  const int shape = grid.AddRowShape({1, 0});
  grid.SetShapedRow(2, shape, {pool->Intern(u"b"), pool->Intern(u"a")});
  ASSERT_EQ(grid.Rows(2), QStringList({"a", "b", ""}));
  grid.Clear();
  EXPECT_EQ(pool.use_count(), 1) << "the grid let go of its pool";
  EXPECT_EQ(grid.ColCount(), 3);
  EXPECT_EQ(grid.RowCount(), 4);
  for (int r = 0; r < 4; ++r) EXPECT_EQ(grid.Rows(r), QStringList({"", "", ""}));
  EXPECT_EQ(grid.ColWidths(1), TStringGrid::DefaultColWidth);
  EXPECT_EQ(grid.Selection(), TGridRect());
  EXPECT_EQ(grid.Pool().Count(), 1u);
  EXPECT_THROW(grid.SetShapedRow(1, shape, {TTextPool::EmptyId, TTextPool::EmptyId}), ERangeError);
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
