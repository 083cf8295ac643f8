#include "GridFilter.h"

#include "ColumnSort.h"
#include "TextRules.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <span>

namespace {

const TCellFilter kNoFilter;

bool SameTitles(const TStringGrid &grid, const QStringList &titles) {
  if (titles.size() != grid.ColCount()) return false;
  for (int col = 0; col < grid.ColCount(); ++col)
    if (grid.TextOf(grid.CellId(col, 0)) != titles[col]) return false;
  return true;
}

// One filter as a pass over the rows uses it: what it said of each distinct text so far.
template <class Test>
struct TVerdicts {
  Test Check;                 // whether a text passes
  std::vector<int8_t> Known;  // per text id: -1 not yet looked at, else 0 or 1

  bool Passes(const TStringGrid &grid, TStringGrid::TId id) {
    int8_t &known = Known[id];
    if (known < 0) known = Check(grid.TextOf(id)) ? 1 : 0;
    return known == 1;
  }
};

// Up to 7 words for any column as one pass over the rows uses them: which of them each distinct
// text holds, as bits of a byte (as small as one word's verdict, so the pool's many texts stay
// in the cache), so that a row's cells are looked at once for all the words.
struct TWordGroup {
  static constexpr uint8_t Known = 0x80;
  static constexpr qsizetype Size = 7;
  QStringList Words;
  uint8_t All = 0;             // a bit for each word
  std::vector<uint8_t> Masks;  // per text id: 0 not yet looked at, else Known and the words it holds

  uint8_t WordsIn(const TStringGrid &grid, TStringGrid::TId id) {
    uint8_t &mask = Masks[id];
    if (mask == 0) {
      mask = Known;
      const QStringView text = grid.TextOf(id);
      for (qsizetype w = 0; w < Words.size(); ++w)
        if (IndexOfIgnoringAsciiCase(text, Words[w]) >= 0) mask |= uint8_t(1u << w);
    }
    return mask & uint8_t(~Known);
  }
};

}  // namespace

void TGridFilter::FollowTitles(const TStringGrid &grid) {
  if (SameTitles(grid, FTitles)) return;
  FTitles.clear();
  for (int col = 0; col < grid.ColCount(); ++col) FTitles.append(grid.Cells(col, 0));
  std::vector<TColumnInput> old = std::move(FColumns);
  FColumns.clear();
  std::vector<bool> taken(size_t(FTitles.size()), false);
  for (TColumnInput &column : old) {
    if (IsBlank(column.Input)) continue;
    for (qsizetype col = 0; col < FTitles.size(); ++col) {
      if (taken[size_t(col)] || FTitles[col] != column.Title) continue;
      taken[size_t(col)] = true;
      if (size_t(col) >= FColumns.size()) FColumns.resize(size_t(col) + 1);
      FColumns[size_t(col)] = std::move(column);  // same title, so the same kind of column
      break;
    }
  }
}

void TGridFilter::SetColumnFilter(const TStringGrid &grid, int col, const QString &input) {
  FollowTitles(grid);
  SetInput(col, input);
}

void TGridFilter::SetColumnFilters(const TStringGrid &grid, const std::vector<std::pair<int, QString>> &inputs) {
  FollowTitles(grid);
  for (const auto &[col, input] : inputs) SetInput(col, input);
}

// For the titles the inputs follow already.
void TGridFilter::SetInput(int col, const QString &input) {
  if (col < 0 || col >= FTitles.size()) return;
  if (size_t(col) >= FColumns.size()) FColumns.resize(size_t(col) + 1);
  TColumnInput &column = FColumns[size_t(col)];
  column.Title = FTitles[col];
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
}

void TGridFilter::Clear() {
  FColumns.clear();
  SetAnyColumnFilter(QString());
}

namespace {

constexpr size_t kPassesKept = 4;

bool SameFilters(const auto &a, const auto &b) {
  return a.Inputs == b.Inputs && a.Words == b.Words && a.LeftOut == b.LeftOut;
}

// Whether every row that passes `now` passes `before` too: each input of `before` is in force
// unchanged, each of its words is part of a word of `now` (a cell that holds the longer word
// holds the shorter), and the same columns are searched.
bool Narrows(const auto &now, const auto &before) {
  if (now.LeftOut != before.LeftOut) return false;
  for (const auto &input : before.Inputs)
    if (std::find(now.Inputs.begin(), now.Inputs.end(), input) == now.Inputs.end()) return false;
  for (const QString &word : before.Words)
    if (std::none_of(now.Words.begin(), now.Words.end(),
                     [&](const QString &longer) { return IndexOfIgnoringAsciiCase(longer, word) >= 0; }))
      return false;
  return true;
}

}  // namespace

TGridFilter::TPass TGridFilter::Applied(int cols) const {
  TPass pass{{}, FWords, FLeftOut, {}};
  for (size_t col = 0; col < std::min(FColumns.size(), size_t(cols)); ++col)
    if (FColumns[col].Filter.Filters() && FColumns[col].Filter.IsValid())
      pass.Inputs.emplace_back(int(col), FColumns[col].Input);
  return pass;
}

std::vector<int> TGridFilter::ShownRows(const TStringGrid &grid, bool gridAsBefore) {
  const QStringList titles = FTitles;
  FollowTitles(grid);
  if (!gridAsBefore || titles != FTitles) FPasses.clear();
  TPass now = Applied(grid.ColCount());
  for (auto pass = FPasses.rbegin(); pass != FPasses.rend(); ++pass)
    if (SameFilters(now, *pass)) {
      std::vector<int> shown = pass->Shown;
      std::rotate(pass.base() - 1, pass.base(), FPasses.end());  // the latest again
      return shown;
    }
  const auto narrowed = std::find_if(FPasses.rbegin(), FPasses.rend(), [&](const TPass &p) { return Narrows(now, p); });
  std::vector<int> shown = RowsPassing(grid, -1, nullptr, narrowed != FPasses.rend() ? &narrowed->Shown : nullptr);
  now = Applied(grid.ColCount());  // without a pattern that gave up on a cell
  now.Shown = shown;
  if (FPasses.size() == kPassesKept) FPasses.erase(FPasses.begin());
  FPasses.push_back(std::move(now));
  return shown;
}

std::vector<int> TGridFilter::RowsPassingAllBut(const TStringGrid &grid, int col) { return RowsPassing(grid, col); }

std::vector<int> TGridFilter::RowsWithNearMisses(const TStringGrid &grid, std::vector<TMissedFilter> &missed) {
  FPasses.clear();  // the grid may change before the next ShownRows says so
  return RowsPassing(grid, -1, &missed);
}

std::vector<int> TGridFilter::RowsPassing(const TStringGrid &grid, int leftOut, std::vector<TMissedFilter> *missed,
                                          const std::vector<int> *within) {
  FollowTitles(grid);
  const size_t texts = grid.Pool().Count();
  const int cols = grid.ColCount();
  struct TColumnTest {
    TCellFilter *Filter;
    bool operator()(QStringView text) const { return Filter->Matches(text); }
  };
  std::vector<std::pair<int, TVerdicts<TColumnTest>>> columns;
  for (int col = 0; col < std::min<int>(cols, int(FColumns.size())); ++col) {
    TCellFilter &filter = FColumns[size_t(col)].Filter;
    if (col != leftOut && filter.Filters()) columns.push_back({col, {{&filter}, std::vector<int8_t>(texts, -1)}});
  }
  std::vector<TWordGroup> words;
  for (qsizetype w = 0; w < FWords.size(); w += TWordGroup::Size) {
    TWordGroup group{FWords.mid(w, TWordGroup::Size)};
    group.All = uint8_t((1u << group.Words.size()) - 1);
    group.Masks.assign(texts, 0);
    words.push_back(std::move(group));
  }
  std::vector<int> searched;
  for (int col = 0; col < cols; ++col)
    if (size_t(col) >= FLeftOut.size() || !FLeftOut[size_t(col)]) searched.push_back(col);

  std::vector<int> shown;
  if (columns.empty() && words.empty()) {  // nothing to look at: every row (after a sort, say)
    shown.resize(size_t(std::max(0, grid.RowCount() - 1)));
    std::iota(shown.begin(), shown.end(), 1);
    if (missed) missed->clear();
    return shown;
  }
  // A row is looked at until it fails more filters than it may. The rows go in blocks, each
  // filtered column's ids of a block read in one go (after a sort the rows' cells lie anywhere
  // in memory, and that read asks for them ahead); a filter looks at a row only while the row
  // may still be shown, so each filter looks at the same texts as row by row.
  const int mayFail = missed ? 1 : 0;
  constexpr int kBlock = 256;
  std::vector<TStringGrid::TId> ids(kBlock);
  std::vector<int> failed(kBlock);
  std::vector<TMissedFilter> misses(kBlock);
  std::vector<int> candidates;
  constexpr size_t kAhead = 8;
  if (missed) shown.reserve(size_t(grid.RowCount()));  // most rows, as a rule
  for (;;) {
    shown.clear();
    if (missed) missed->clear();
    const int total = within ? int(within->size()) : grid.RowCount() - 1;
    for (int at = 0; at < total; at += kBlock) {
      const int n = std::min(kBlock, total - at);
      const auto rowOf = [&](int r) { return within ? (*within)[size_t(at + r)] : 1 + at + r; };
      std::fill(failed.begin(), failed.begin() + n, 0);
      for (int r = 0; missed && r < n; ++r) misses[size_t(r)] = TMissedFilter{rowOf(r)};
      for (auto &[col, verdicts] : columns) {
        if (!within) grid.ColumnIds(col, 1 + at, std::span(ids.data(), size_t(n)));
        for (int r = 0; within && r < n; ++r) {
          if (r + int(kAhead) < n) grid.PrefetchRow(rowOf(r + int(kAhead)));
          ids[size_t(r)] = grid.CellId(col, rowOf(r));
        }
        for (int r = 0; r < n; ++r)
          if (failed[size_t(r)] <= mayFail && !verdicts.Passes(grid, ids[size_t(r)]) && ++failed[size_t(r)] <= mayFail)
            misses[size_t(r)].Column = col;
      }
      if (words.empty()) {
        for (int r = 0; r < n; ++r) {
          if (failed[size_t(r)] > mayFail) continue;
          shown.push_back(rowOf(r));
          if (failed[size_t(r)] > 0) missed->push_back(misses[size_t(r)]);
        }
        continue;
      }
      // The words read whole rows: those still in the running, each asked for a few rows ahead.
      candidates.clear();
      for (int r = 0; r < n; ++r)
        if (failed[size_t(r)] <= mayFail) candidates.push_back(r);
      for (size_t k = 0; k < std::min(kAhead, candidates.size()); ++k)
        grid.PrefetchRow(rowOf(candidates[k]));
      for (size_t k = 0; k < candidates.size(); ++k) {
        const int r = candidates[k];
        if (k + kAhead < candidates.size()) grid.PrefetchRow(rowOf(candidates[k + kAhead]));
        const int row = rowOf(r);
        const TStringGrid::TRowIds rowIds = grid.StoredRowIds(row);
        const auto idOf = [&](int col) { return size_t(col) < rowIds.size() ? rowIds[size_t(col)] : TTextPool::EmptyId; };
        for (size_t g = 0; failed[size_t(r)] <= mayFail && g < words.size(); ++g) {
          unsigned found = 0;
          for (const int col : searched)
            if ((found |= words[g].WordsIn(grid, idOf(col))) == words[g].All) break;
          const unsigned missing = words[g].All & ~found;
          failed[size_t(r)] += std::popcount(missing);
          if (missing != 0 && failed[size_t(r)] <= mayFail)
            misses[size_t(r)].Word = int(g * TWordGroup::Size) + std::countr_zero(missing);
        }
        if (failed[size_t(r)] > mayFail) continue;
        shown.push_back(row);
        if (failed[size_t(r)] > 0) missed->push_back(misses[size_t(r)]);
      }
    }
    // A regular expression that gave up on a cell filters nothing from then on; the rows it
    // hid before have to be looked at again without it.
    const auto gaveUp = [](const auto &column) { return !column.second.Check.Filter->IsValid(); };
    if (std::none_of(columns.begin(), columns.end(), gaveUp)) return shown;
    columns.erase(std::remove_if(columns.begin(), columns.end(), gaveUp), columns.end());
    within = nullptr;  // the rows it hid were not among those to look at
  }
}

QStringList FilterWords(QStringView input) {
  QStringList words;
  qsizetype i = 0;
  const qsizetype n = input.size();
  while (i < n) {
    while (i < n && IsTrimmedCode(input[i].unicode())) ++i;
    if (i == n) break;
    if (input[i] == u'"') {
      const qsizetype close = input.indexOf(u'"', i + 1);
      const qsizetype end = close < 0 ? n : close;
      const QStringView word = TrimView(input.sliced(i + 1, end - i - 1));
      if (!word.isEmpty()) words.append(word.toString());
      i = close < 0 ? n : close + 1;
      continue;
    }
    qsizetype end = i;
    while (end < n && !IsTrimmedCode(input[end].unicode()) && input[end] != u'"') ++end;
    words.append(input.sliced(i, end - i).toString());
    i = end;
  }
  return words;
}
