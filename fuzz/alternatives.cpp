// The alternatives and the near misses over small random tables, against plain references:
//   two devices, each from one of two tables whose columns come in any order and spelling, are
//   classed by what their cells say, known here from how each cell was made: a numeric title
//   or the price is stated by a cell that is one number, a counted title by a list naming any
//   item (an item only one list names is none of it in the other); a title only one of the two
//   states is not stated, one neither states is nothing; every other title is not compared.
//   More is better, less for the price; the class is Same, Upgrade, Downgrade or Mixed by the
//   numbers of better and worse titles and items, and the differences are exactly those values,
//   by title then item, the titles not stated ascending;
//   a grid's near misses are the rows that fail exactly one of its filters, found by trying
//   every filter on every row: each column's input (a cell filter, whose own target checks it),
//   and each word for any column (found, in any case of "a" to "z", in a cell of a column not
//   left out of that search); what each fails names that filter, and the rows failing none are
//   those shown.
#include "Alternatives.h"
#include "CellFilter.h"
#include "DeviceStatements.h"
#include "FuzzSupport.h"
#include "GridFilter.h"
#include "NearMisses.h"

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace {

class TBytes {
public:
  TBytes(const uint8_t *data, size_t size) : FData(data), FSize(size) {}
  uint8_t Next() { return FAt < FSize ? FData[FAt++] : 0; }
  template <typename T, size_t N>
  const T &Pick(const T (&from)[N]) {
    return from[Next() % N];
  }

private:
  const uint8_t *FData;
  size_t FSize;
  size_t FAt = 0;
};

int NoWidth(const QString &, const QString &) { return 0; }

TStringGrid GridOf(const std::vector<QStringList> &rows) {
  TStringGrid grid(int(rows.front().size()), int(rows.size()), &NoWidth);
  for (int row = 0; row < int(rows.size()); ++row) grid.SetRows(row, rows[size_t(row)]);
  return grid;
}

// ---- Classing two devices

enum class TRole { Number, Price, Counted, Ignored };

struct TTitle {
  QString Spellings[3];  // one title, as tables may write it
  TRole Role;
  const char *Items[3];  // the item names of a counted title
  const char *Format;    // how a counted item is written: %1 the count, %2 the name
};

const TTitle kTitles[] = {
    {{"RAM (B)", "ram (b)", " RAM (B) "}, TRole::Number, {}, nullptr},
    {{"EEPROM", "Eeprom", "EEPROM"}, TRole::Number, {}, nullptr},
    {{"CAN", "can", "CAN"}, TRole::Number, {}, nullptr},
    {{"Volume Pricing", "VOLUME PRICING", "volume pricing"}, TRole::Price, {}, nullptr},
    {{"UART/SPI/I2C", "uart/spi/i2c", "UART/SPI/I2C"}, TRole::Counted, {"UART", "SPI", "i2c"}, "%1-%2"},
    {{"Timers", "TIMERS", "timers"}, TRole::Counted, {"8-bit", "16-bit", "16-BIT"}, "%1 x %2"},
    {{"Capt/Comp/PWM", "CAPT/COMP/PWM", "capt/comp/pwm"}, TRole::Counted, {"CCP", "ECCP", "ccp"}, "%1 %2"},
    {{"Note", "Pins", "Packages"}, TRole::Ignored, {}, nullptr},
};
constexpr int kTitleCount = int(std::size(kTitles));

// A cell of a numeric title or the price, with the number it states, if any.
struct TNumberCell {
  const char *Text;
  std::optional<double> Value;
};
const TNumberCell kNumbers[] = {
    {"", std::nullopt}, {"N/A", std::nullopt}, {"Yes", std::nullopt}, {"1, 2", std::nullopt},
    {"0", 0},           {"128", 128},          {" 128 ", 128},        {"128.0", 128},
    {"256", 256},       {"4096", 4096},        {"4 KB", 4096},        {"3", 3}};
const TNumberCell kPrices[] = {{"", std::nullopt}, {"$1.00", 1}, {"$1.50", 1.5},
                               {"$0.39", 0.39},    {"1.5", 1.5}, {"N/A", std::nullopt}};

// What a device says under each title, by the title's place in kTitles.
struct TPlainDevice {
  std::optional<double> Numbers[kTitleCount];
  std::map<QString, int> Counts[kTitleCount];  // by upper-cased item name; empty when not stated
};

QString Key(QStringView text) { return fuzz::AsciiUpper(fuzz::TrimmedView(text)); }

// One table: a device column, then the titles in an order and spelling the bytes choose.
struct TPlainTable {
  std::vector<int> Titles;  // the kTitles place of each column after the first
  std::vector<TPlainDevice> Devices;
  std::vector<QStringList> Rows;
};

TPlainTable RandomTable(TBytes &bytes) {
  TPlainTable table;
  QStringList header{QStringLiteral("Device")};
  for (int t = 0; t < kTitleCount; ++t)
    if (bytes.Next() % 3 != 0) table.Titles.push_back(t);
  for (size_t i = table.Titles.size(); i > 1; --i) std::swap(table.Titles[i - 1], table.Titles[bytes.Next() % i]);
  for (const int t : table.Titles) header << kTitles[t].Spellings[bytes.Next() % 3];
  table.Rows.push_back(header);
  for (int d = 1 + bytes.Next() % 3; d > 0; --d) {
    TPlainDevice device;
    QStringList row{QStringLiteral("D%1").arg(table.Devices.size())};
    for (const int t : table.Titles) {
      const TTitle &title = kTitles[t];
      if (title.Role == TRole::Number || title.Role == TRole::Ignored) {
        const TNumberCell &cell = bytes.Pick(kNumbers);
        row << QString::fromUtf8(cell.Text);
        if (title.Role == TRole::Number) device.Numbers[t] = cell.Value;
      } else if (title.Role == TRole::Price) {
        const TNumberCell &cell = bytes.Pick(kPrices);
        row << QString::fromUtf8(cell.Text);
        device.Numbers[t] = cell.Value;
      } else {
        QStringList items;
        for (int k = bytes.Next() % 4; k > 0; --k) {
          const uint8_t choice = bytes.Next();
          const QString name = QString::fromUtf8(title.Items[choice % 3]);
          const int count = 1 + choice / 3 % 3;
          items << QString::fromUtf8(title.Format).arg(count).arg(name);
          device.Counts[t][Key(name)] += count;
        }
        row << items.join(QStringLiteral(", "));
      }
    }
    table.Devices.push_back(device);
    table.Rows.push_back(row);
  }
  return table;
}

// A difference as the reference tells it: the title, the item ("" for the title's own number),
// the device's value and the other's.
using TPlainDifference = std::tuple<QString, QString, double, double>;

struct TPlainClassing {
  int Better = 0, Worse = 0;
  std::vector<TPlainDifference> Differences;
  std::vector<QString> NotStated;
};

TPlainClassing PlainClassing(const TPlainDevice &a, const TPlainDevice &b) {
  TPlainClassing out;
  const auto compare = [&](int t, const QString &item, double from, double to) {
    if (from == to) return;
    const bool better = kTitles[t].Role == TRole::Price ? to < from : to > from;
    ++(better ? out.Better : out.Worse);
    out.Differences.emplace_back(Key(kTitles[t].Spellings[0]), item, from, to);
  };
  for (int t = 0; t < kTitleCount; ++t) {
    const TRole role = kTitles[t].Role;
    if (role == TRole::Ignored) continue;
    const bool statedA = role == TRole::Counted ? !a.Counts[t].empty() : a.Numbers[t].has_value();
    const bool statedB = role == TRole::Counted ? !b.Counts[t].empty() : b.Numbers[t].has_value();
    if (statedA != statedB) out.NotStated.push_back(Key(kTitles[t].Spellings[0]));
    if (!statedA || !statedB) continue;
    if (role != TRole::Counted) {
      compare(t, QString(), *a.Numbers[t], *b.Numbers[t]);
      continue;
    }
    std::map<QString, int> both = a.Counts[t];
    both.insert(b.Counts[t].begin(), b.Counts[t].end());
    for (const auto &entry : both) {
      const QString &item = entry.first;
      const auto count = [&](const std::map<QString, int> &counts) {
        const auto found = counts.find(item);
        return found == counts.end() ? 0 : found->second;
      };
      compare(t, item, count(a.Counts[t]), count(b.Counts[t]));
    }
  }
  std::sort(out.Differences.begin(), out.Differences.end());
  std::sort(out.NotStated.begin(), out.NotStated.end());
  return out;
}

const char *PlainClassName(const TPlainClassing &c) {
  return c.Better ? (c.Worse ? "Mixed" : "Upgrade") : (c.Worse ? "Downgrade" : "Same");
}

std::string Describe(const TPlainTable &table) {
  std::string out;
  for (const QStringList &row : table.Rows) out += fuzz::Dump(row) + "\n";
  return out;
}

// `pair` tells the two devices, made only when a check fails.
template <typename Describe>
void CheckClassing(const TClassing &found, const TPlainClassing &expected, const TTitleKeys &keys,
                   const Describe &pair) {
  FUZZ_CHECK(ClassName(found.Class) == QString::fromUtf8(PlainClassName(expected)) && found.Better == expected.Better &&
                 found.Worse == expected.Worse,
             "%s: %s +%d -%d, expected %s +%d -%d", pair().c_str(), qPrintable(ClassName(found.Class)), found.Better,
             found.Worse, PlainClassName(expected), expected.Better, expected.Worse);
  std::vector<TPlainDifference> differences;
  for (size_t i = 0; i < found.Differences.size(); ++i) {
    const TDifference &d = found.Differences[i];
    differences.emplace_back(Key(keys.Label(d.Title)), d.Item ? Key(keys.Label(d.Item - 1)) : QString(), d.From, d.To);
    FUZZ_CHECK(
        i == 0 || std::pair(found.Differences[i - 1].Title, found.Differences[i - 1].Item) < std::pair(d.Title, d.Item),
        "%s: the differences are not by title, then item", pair().c_str());
  }
  std::sort(differences.begin(), differences.end());
  FUZZ_CHECK(differences == expected.Differences, "%s: %zu differences, expected %zu: %s", pair().c_str(),
             differences.size(), expected.Differences.size(), qPrintable(DifferencesText(found, keys)));
  std::vector<QString> notStated;
  for (size_t i = 0; i < found.NotStated.size(); ++i) {
    notStated.push_back(Key(keys.Label(found.NotStated[i])));
    FUZZ_CHECK(i == 0 || found.NotStated[i - 1] < found.NotStated[i], "%s: the titles not stated not ascending",
               pair().c_str());
  }
  std::sort(notStated.begin(), notStated.end());
  FUZZ_CHECK(notStated == expected.NotStated, "%s: %zu titles not stated, expected %zu: %s", pair().c_str(),
             notStated.size(), expected.NotStated.size(), qPrintable(DifferencesText(found, keys)));
}

void CheckClasses(TBytes &bytes) {
  const TPlainTable plain[2] = {RandomTable(bytes), RandomTable(bytes)};
  const TStringGrid grids[2] = {GridOf(plain[0].Rows), GridOf(plain[1].Rows)};
  TTitleKeys keys;
  TStatedTable tables[2] = {TStatedTable(grids[0], keys), TStatedTable(grids[1], keys)};
  if (bytes.Next() & 1) tables[1].ReadAll();  // read ahead or as asked: the same statements
  TStatement device, other;
  for (int x = 0; x < 2; ++x)
    for (size_t i = 0; i < plain[x].Devices.size(); ++i)
      for (int y = 0; y < 2; ++y)
        for (size_t j = 0; j < plain[y].Devices.size(); ++j) {
          tables[x].Read(int(i) + 1, device);
          tables[y].Read(int(j) + 1, other);
          const auto pair = [&] {
            return "device " + std::to_string(i + 1) + " of\n" + Describe(plain[x]) + "against device " +
                   std::to_string(j + 1) + " of\n" + Describe(plain[y]);
          };
          CheckClassing(ClassAgainst(device, other), PlainClassing(plain[x].Devices[i], plain[y].Devices[j]), keys,
                        pair);
        }
}

// ---- Near misses

struct TNearTitle {
  const char *Text;
  bool Numeric;
};
const TNearTitle kNearTitles[] = {{"Device", false}, {"Pins", true}, {"Name", false}, {"RAM (B)", true}};
const char *const kNearCells[] = {"", "a", "A", "b", "ab", "1", "2", "10", "a 1", " B ", "z"};
// Column inputs whose filter holds no expression that could give up; blank ones set no filter,
// ">a" is invalid in a numeric column and then passes every cell.
const char *const kNearInputs[] = {"", "", "a", "*b*", "=a", "<>b", ">1", "a|B", "  ", "<=2", "1~2", ">a", "2"};
// Words for any column and the word each is.
const char *const kWords[][2] = {{"a", "a"}, {"B", "B"}, {"1", "1"}, {"ab", "ab"}, {"\"a 1\"", "a 1"}, {"z", "z"}};

void CheckNearMisses(TBytes &bytes) {
  const int cols = int(std::size(kNearTitles)), rows = 1 + bytes.Next() % 6;
  std::vector<QStringList> cells{{}};
  for (const TNearTitle &title : kNearTitles) cells[0] << QString::fromUtf8(title.Text);
  for (int r = 1; r <= rows; ++r) {
    cells.emplace_back();
    for (int c = 0; c < cols; ++c) cells.back() << QString::fromUtf8(bytes.Pick(kNearCells));
  }
  const TStringGrid grid = GridOf(cells);

  std::vector<std::pair<int, QString>> inputs;
  for (int c = 0; c < cols; ++c) inputs.emplace_back(c, QString::fromUtf8(bytes.Pick(kNearInputs)));
  QStringList typed, words;
  for (int k = bytes.Next() % 4; k > 0; --k) {
    const auto &word = bytes.Pick(kWords);
    typed << QString::fromUtf8(word[0]);
    words << QString::fromUtf8(word[1]);
  }
  std::vector<bool> leftOut(size_t(cols), false);
  const uint8_t leftOutBits = bytes.Next() % 4 == 0 ? bytes.Next() : 0;
  for (int c = 0; c < cols; ++c) leftOut[size_t(c)] = (leftOutBits >> c) & 1;

  TGridFilter filter;
  filter.SetColumnFilters(grid, inputs);
  filter.SetAnyColumnFilter(typed.join(u' '));
  filter.LeaveOutOfAnyColumnSearch(leftOut);
  FUZZ_CHECK(filter.AnyColumnWords() == words, "words %s read as %s", fuzz::Dump(typed.join(u' ')).c_str(),
             fuzz::Dump(filter.AnyColumnWords()).c_str());

  // Every filter tried on every row.
  std::vector<int> expectedRows, shown;
  std::vector<TMissedFilter> expectedMissed;
  for (int r = 1; r <= rows; ++r) {
    std::vector<TMissedFilter> fails;
    for (const auto &[c, input] : inputs) {
      TCellFilter one(input, kNearTitles[c].Numeric);
      if (!one.Matches(cells[size_t(r)][c])) fails.push_back({r, c, -1});
    }
    for (int k = 0; k < int(words.size()); ++k) {
      bool found = false;
      for (int c = 0; c < cols; ++c)
        found = found ||
                (!leftOut[size_t(c)] && fuzz::AsciiUpper(cells[size_t(r)][c]).contains(fuzz::AsciiUpper(words[k])));
      if (!found) fails.push_back({r, -1, k});
    }
    if (fails.empty()) shown.push_back(r);
    if (fails.size() <= 1) expectedRows.push_back(r);
    if (fails.size() == 1) expectedMissed.push_back(fails.front());
  }

  const auto described = [&] {
    std::string out;
    for (const QStringList &row : cells) out += fuzz::Dump(row) + "\n";
    for (const auto &[c, input] : inputs) out += "input " + fuzz::Dump(input) + "\n";
    return out + "words " + fuzz::Dump(words) + " left out " + std::to_string(leftOutBits % 16);
  };

  std::vector<TMissedFilter> missed;
  const std::vector<int> found = filter.RowsWithNearMisses(grid, missed);
  FUZZ_CHECK(found == expectedRows, "%zu rows with the near misses, expected %zu, in\n%s", found.size(),
             expectedRows.size(), described().c_str());
  const auto same = [](const TMissedFilter &a, const TMissedFilter &b) {
    return a.Row == b.Row && a.Column == b.Column && a.Word == b.Word;
  };
  FUZZ_CHECK(
      missed.size() == expectedMissed.size() && std::equal(missed.begin(), missed.end(), expectedMissed.begin(), same),
      "%zu near misses, expected %zu, or another filter failed, in\n%s", missed.size(), expectedMissed.size(),
      described().c_str());
  FUZZ_CHECK(filter.ShownRows(grid) == shown, "the rows shown are not those failing nothing, in\n%s",
             described().c_str());

  TNearMisses nearMisses;
  FUZZ_CHECK(nearMisses.WorkOut(grid, filter) == expectedRows, "the near misses' rows differ, in\n%s",
             described().c_str());
  FUZZ_CHECK(nearMisses.Count() == qsizetype(expectedMissed.size()), "%lld near misses counted, in\n%s",
             (long long)nearMisses.Count(), described().c_str());
  for (const int r : expectedRows) {
    const auto miss =
        std::find_if(expectedMissed.begin(), expectedMissed.end(), [&](const TMissedFilter &m) { return m.Row == r; });
    QString text;
    if (miss != expectedMissed.end() && miss->Word >= 0) {
      text = FailedWordText(words[miss->Word]);
    } else if (miss != expectedMissed.end()) {
      const QString &input = inputs[size_t(miss->Column)].second;
      text = FailedInputText(cells[0][miss->Column], input,
                             TCellFilter(input, kNearTitles[miss->Column].Numeric).NumberTest(),
                             cells[size_t(r)][miss->Column]);
    }
    FUZZ_CHECK(nearMisses.IsNearMiss(r) == (miss != expectedMissed.end()) && nearMisses.TextOf(r) == text,
               "row %d tells %s, expected %s, in\n%s", r, fuzz::Dump(nearMisses.TextOf(r)).c_str(),
               fuzz::Dump(text).c_str(), described().c_str());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  TBytes bytes(data, size);
  if (bytes.Next() & 1)
    CheckNearMisses(bytes);
  else
    CheckClasses(bytes);
  return 0;
}
