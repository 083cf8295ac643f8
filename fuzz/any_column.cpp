// The grid's filters under any small grid and inputs: the words for any column, the inputs of
// the columns, and what becomes of those inputs when the grid's titles change, against plain
// references:
//   the words of an input are its runs of code units above 32, apart from double quotes; a
//   quote opens a word that runs to the next quote or the end, trimmed, and left out when empty;
//   a data row is shown when every word occurs, in any case of "a" to "z", in some cell of a
//   column that is not left out of that search, and every column's input passes its cell (the
//   single cell's filter is the one its own target checks);
//   when the titles change, each input that is not blank moves, in the order of its old
//   columns, to the first column not yet taken with exactly its title, and goes when none is.
#include "CellFilter.h"
#include "ColumnSort.h"
#include "FuzzSupport.h"
#include "GridFilter.h"

#include <map>
#include <optional>
#include <vector>

namespace {

// Letters in both cases, blanks and other codes up to 32, quotes, and a code unit past Latin-1.
const char16_t kAlphabet[] = {'a', 'A', 'b', 'B', 'z', ' ', '\t', 0x01, '"', '"', 0xE9};
const QString kTitles[] = {QStringLiteral("Device"), QStringLiteral("Pins"), QStringLiteral("Name"),
                           QStringLiteral("name"), QStringLiteral("RAM (B)")};
// Column inputs whose cell filter holds no expression that could give up.
const QString kInputs[] = {QString(),
                           QStringLiteral("a"),
                           QStringLiteral("*b*"),
                           QStringLiteral("=a"),
                           QStringLiteral("<>b"),
                           QStringLiteral(">1"),
                           QStringLiteral("a|B"),
                           QStringLiteral("  ")};

class TBytes {
public:
  TBytes(const uint8_t *data, size_t size) : FData(data), FSize(size) {}
  uint8_t Next() { return FAt < FSize ? FData[FAt++] : 0; }
  QString Text(size_t most) {
    QString text;
    for (size_t n = Next() % (most + 1); n > 0; --n) text.append(QChar(kAlphabet[Next() % std::size(kAlphabet)]));
    return text;
  }

private:
  const uint8_t *FData;
  size_t FSize;
  size_t FAt = 0;
};

bool Blank(QChar c) { return c.unicode() <= 32; }

// A walk of one code unit at a time through three states: between words, in a word, in quotes.
QStringList ReferenceWords(QStringView input) {
  enum { Between, InWord, InQuotes } state = Between;
  QStringList words;
  QString word;
  const auto quoted = [&] {
    const QStringView trimmed = fuzz::TrimmedView(word);
    if (!trimmed.isEmpty()) words.append(trimmed.toString());
    word.clear();
  };
  for (const QChar c : input) {
    if (state == InQuotes) {
      if (c == u'"')
        quoted(), state = Between;
      else
        word.append(c);
    } else if (c == u'"') {
      if (state == InWord) words.append(word), word.clear();
      state = InQuotes;
    } else if (Blank(c)) {
      if (state == InWord) words.append(word), word.clear();
      state = Between;
    } else {
      word.append(c);
      state = InWord;
    }
  }
  if (state == InWord) words.append(word);
  if (state == InQuotes) quoted();
  return words;
}

struct TModel {
  QStringList Titles;
  std::vector<QStringList> Rows;  // data rows, one text per column
  std::map<int, QString> Inputs;  // by column
  std::vector<bool> LeftOut;      // by column, as far as given
};

void FillGrid(TStringGrid &grid, const TModel &model) {
  grid.SetColCount(int(model.Titles.size()));
  grid.SetRowCount(int(model.Rows.size()) + 1);
  grid.SetRows(0, model.Titles);
  for (size_t row = 0; row < model.Rows.size(); ++row) grid.SetRows(int(row) + 1, model.Rows[row]);
}

std::vector<int> ReferenceRows(const TModel &model, const QStringList &words) {
  std::vector<int> shown;
  for (size_t r = 0; r < model.Rows.size(); ++r) {
    const QStringList &cells = model.Rows[r];
    bool passes = true;
    for (const auto &[col, input] : model.Inputs) {
      TCellFilter filter(input, IsNumericColumn(model.Titles[col]));
      if (filter.Filters() && !filter.Matches(cells[col])) passes = false;
    }
    for (const QString &word : words) {
      bool found = false;
      for (qsizetype col = 0; col < cells.size(); ++col) {
        const bool leftOut = size_t(col) < model.LeftOut.size() && model.LeftOut[size_t(col)];
        if (!leftOut && fuzz::AsciiUpper(cells[col]).contains(fuzz::AsciiUpper(word))) found = true;
      }
      passes = passes && found;
    }
    if (passes) shown.push_back(int(r) + 1);
  }
  return shown;
}

std::string Dump(const std::vector<int> &rows) {
  std::string out;
  for (const int row : rows) out += std::to_string(row) + " ";
  return out;
}

void NewTitles(TModel &model, TBytes &bytes) {
  const int cols = 1 + bytes.Next() % 5;
  model.Titles.clear();
  for (int col = 0; col < cols; ++col) model.Titles.append(kTitles[bytes.Next() % std::size(kTitles)]);
  for (QStringList &row : model.Rows) {
    while (row.size() < cols) row.append(bytes.Text(3));
    row = row.mid(0, cols);
  }
}

// The inputs once they have followed the titles from `before` to the model's.
void FollowTitles(TModel &model, const QStringList &before) {
  if (model.Titles == before) return;
  std::map<int, QString> moved;
  std::vector<bool> taken(size_t(model.Titles.size()), false);
  for (const auto &[col, input] : model.Inputs) {
    if (fuzz::TrimmedView(input).isEmpty()) continue;
    for (qsizetype to = 0; to < model.Titles.size(); ++to)
      if (!taken[size_t(to)] && model.Titles[to] == before[col]) {
        taken[size_t(to)] = true;
        moved[int(to)] = input;
        break;
      }
  }
  model.Inputs = std::move(moved);
}

void Check(TGridFilter &filter, const TStringGrid &grid, const TModel &model, const QStringList &words,
           const char *when) {
  const std::vector<int> rows = filter.ShownRows(grid), expected = ReferenceRows(model, words);
  for (int col = 0; col < grid.ColCount(); ++col) {
    const auto found = model.Inputs.find(col);
    const QString expected = found == model.Inputs.end() ? QString() : found->second;
    FUZZ_CHECK(filter.ColumnInput(col) == expected, "%s: input of column %d %s, expected %s", when, col,
               fuzz::Dump(filter.ColumnInput(col)).c_str(), fuzz::Dump(expected).c_str());
  }
  FUZZ_CHECK(rows == expected, "%s: rows %s, expected %s (titles %s, words %s)", when, Dump(rows).c_str(),
             Dump(expected).c_str(), fuzz::Dump(model.Titles).c_str(), fuzz::Dump(words).c_str());
}

int Measure(const QString &, const QString &text) { return int(text.size()); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  TBytes bytes(data, size);
  TModel model;
  model.Rows.resize(bytes.Next() % 8);
  NewTitles(model, bytes);

  const QString input = bytes.Text(16);
  const QStringList words = ReferenceWords(input);
  FUZZ_CHECK(FilterWords(input) == words, "words of %s: %s, expected %s", fuzz::Dump(input).c_str(),
             fuzz::Dump(FilterWords(input)).c_str(), fuzz::Dump(words).c_str());

  TStringGrid grid(1, 1, &Measure);
  FillGrid(grid, model);
  TGridFilter filter;
  std::vector<std::pair<int, QString>> inputs;
  for (int col = 0; col < grid.ColCount(); ++col) {
    const QString &text = kInputs[bytes.Next() % std::size(kInputs)];
    inputs.push_back({col, text});
    model.Inputs[col] = text;
  }
  filter.SetColumnFilters(grid, inputs);
  filter.SetAnyColumnFilter(input);
  for (uint8_t mask = bytes.Next(), col = 0; col < grid.ColCount(); ++col) model.LeftOut.push_back(mask >> col & 1);
  filter.LeaveOutOfAnyColumnSearch(model.LeftOut);
  Check(filter, grid, model, words, "first titles");

  // Another family's titles: the inputs follow them.
  const QStringList before = model.Titles;
  NewTitles(model, bytes);
  FollowTitles(model, before);
  model.LeftOut.clear();
  filter.LeaveOutOfAnyColumnSearch({});
  FillGrid(grid, model);
  Check(filter, grid, model, words, "new titles");
  return 0;
}
