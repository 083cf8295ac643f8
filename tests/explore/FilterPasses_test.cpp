// The rows the filters show and those they nearly show, on random tables larger than one of the
// filter's blocks of rows, with rows moved by a sort and rows holding only some columns, typed
// one character at a time and taken back, against a plain reading of every cell.
#include "GridFilter.h"
#include "GridOfRows.h"
#include "QtPrinters.h"
#include "TStringGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

namespace {

const QStringList kTitles = {"Device", "Pins", "Supply", "UART/SPI/I2C", "Note", "Family"};
const QStringList kPins = {"8", "14", "20", "28", "40", "N/A", "", "28 "};
const QStringList kSupply = {"1.8-3.6", "2.0-5.5V", "4.5-5.5", "3.3", "", "3.3V"};
const QStringList kComm = {"2-UART, 1-SPI", "1-UART", "1-SPI, 2-I2C", "", "3-UART", "USB"};
const QStringList kNotes = {"ECAN", "USB", "nanoWatt XLP", "", "ecan usb", "K22 USB"};
// Inputs under a column, typed a character at a time.
const std::vector<std::pair<int, QString>> kInputs = {{1, "<=28"},    {1, "14~40"}, {2, "@3.3"},     {2, "3.3"},
                                                      {3, "*ART>=2"}, {3, "uart"},  {4, "nano*xlp"}, {0, "d1"}};
const QStringList kWords = {"USB K22", "ecan \"usb\"", "D1 28 3.3", "xlp"};

// A plain reading: each cell through its own filter, each word looked for in every cell.
struct TPlainRow {
  int Failed = 0;
  TMissedFilter First;
};

TPlainRow ReadPlainly(const TStringGrid &grid, int row, const std::vector<std::pair<int, QString>> &inputs,
                      const QStringList &words) {
  TPlainRow plain{0, {row}};
  std::vector<std::pair<int, QString>> byColumn = inputs;
  std::sort(byColumn.begin(), byColumn.end());
  for (const auto &[col, input] : byColumn) {
    TCellFilter filter(input, col == 1);
    if (filter.Filters() && !filter.Matches(grid.Cells(col, row)) && ++plain.Failed == 1) plain.First.Column = col;
  }
  for (qsizetype w = 0; w < words.size(); ++w) {
    bool found = false;
    for (int col = 0; col < grid.ColCount(); ++col)
      found = found || grid.Cells(col, row).contains(words[w], Qt::CaseInsensitive);
    if (!found && ++plain.Failed == 1) plain.First.Word = int(w);
  }
  return plain;
}

// A random table of `rows` rows; some rows hold only some columns, and the rows are moved as a
// sort moves them.
TStringGrid RandomTable(std::mt19937 &random, int rows) {
  const auto pick = [&](const QStringList &from) { return from[int(random() % unsigned(from.size()))]; };
  TStringGrid grid(int(kTitles.size()), rows + 1, FixedPitchMeasurer());
  const auto pool = std::make_shared<TTextPool>();
  grid.UsePool(pool);
  grid.SetRows(0, kTitles);
  const int shape = grid.AddRowShape({0, -1, 1, 2, -1, 3});
  for (int r = 1; r <= rows; ++r) {
    const QStringList cells = {
        QStringLiteral("D%1").arg(random() % 40), pick(kPins), pick(kSupply), pick(kComm), pick(kNotes),
        QStringLiteral("F%1").arg(random() % 3)};
    if (random() % 4 == 0) {
      std::vector<TStringGrid::TId> ids;
      for (const int col : {0, 2, 3, 5}) ids.push_back(pool->Intern(cells[col]));
      grid.SetShapedRow(r, shape, std::move(ids));
      continue;
    }
    grid.SetRows(r, cells);
  }
  std::vector<int> order(static_cast<size_t>(rows));
  std::iota(order.begin(), order.end(), 1);
  std::shuffle(order.begin(), order.end(), random);
  grid.PermuteRows(1, order);
  return grid;
}

// `typing` goes on from its last pass, as the window has it while only the filters change;
// `fresh` is given the same inputs and works out the near misses.
void ExpectPlainResults(TGridFilter &typing, TGridFilter &fresh, const TStringGrid &grid,
                        const std::vector<std::pair<int, QString>> &inputs, const QStringList &words,
                        const std::string &what) {
  std::vector<int> shown, nearly;
  std::vector<TMissedFilter> misses;
  for (int row = 1; row < grid.RowCount(); ++row) {
    const TPlainRow plain = ReadPlainly(grid, row, inputs, words);
    if (plain.Failed == 0) shown.push_back(row);
    if (plain.Failed <= 1) nearly.push_back(row);
    if (plain.Failed == 1) misses.push_back(plain.First);
  }
  ASSERT_EQ(typing.ShownRows(grid, true), shown) << what;
  fresh.SetColumnFilters(grid, inputs);
  fresh.SetAnyColumnFilter(words.join(' '));
  ASSERT_EQ(fresh.ShownRows(grid), shown) << what;
  std::vector<TMissedFilter> missed(3);  // what a last pass left: replaced
  ASSERT_EQ(fresh.RowsWithNearMisses(grid, missed), nearly) << what;
  ASSERT_EQ(missed.size(), misses.size()) << what;
  for (size_t i = 0; i < misses.size(); ++i) {
    ASSERT_EQ(missed[i].Row, misses[i].Row) << what;
    ASSERT_EQ(missed[i].Column, misses[i].Column) << what << " row " << misses[i].Row;
    ASSERT_EQ(missed[i].Word, misses[i].Word) << what << " row " << misses[i].Row;
  }
}

TEST(FilterPasses, TypingAndTakingBackGiveWhatAPlainReadingGives) {
  std::mt19937 random(1219);
  for (int round = 0; round < 6; ++round) {
    const TStringGrid grid = RandomTable(random, 200 + int(random() % 900));
    TGridFilter filter, fresh;
    std::vector<std::pair<int, QString>> inputs;
    QString words;
    // One filter already in force beside the one typed, now and then.
    if (round % 2 == 1) {
      inputs.push_back(kInputs[random() % kInputs.size()]);
      filter.SetColumnFilter(grid, inputs.back().first, inputs.back().second);
    }
    const auto typed = [&](const QString &text, int col) {
      std::vector<std::pair<int, QString>> now = inputs;
      if (col >= 0) now.push_back({col, text});
      std::string what =
          "round " + std::to_string(round) + ": \"" + text.toStdString() + "\" in " + std::to_string(col);
      if (col < 0)
        filter.SetAnyColumnFilter(text);
      else
        filter.SetColumnFilter(grid, col, text);
      ExpectPlainResults(filter, fresh, grid, now, FilterWords(col < 0 ? text : words), what);
    };
    const auto [col, input] = kInputs[random() % kInputs.size()];
    if (std::any_of(inputs.begin(), inputs.end(), [&](const auto &in) { return in.first == col; })) continue;
    for (qsizetype n = 1; n <= input.size(); ++n) typed(input.left(n), col);
    for (qsizetype n = input.size() - 1; n >= 0; --n) typed(input.left(n), col);
    const QString line = kWords[random() % kWords.size()];
    for (qsizetype n = 1; n <= line.size(); ++n) typed(line.left(n), -1);
    for (qsizetype n = line.size() - 1; n >= 0; --n) typed(line.left(n), -1);
  }
}

}  // namespace
