// The near misses: the rows that fail exactly one filter, what each fails and by how much, the
// count of them, and the last column of the rows copied; worked cases, then random small tables
// against a plain reading that tries every filter on every row.
#include "NearMisses.h"
#include "GridOfRows.h"
#include "QtPrinters.h"
#include "RowCopy.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <functional>
#include <random>
#include <vector>

namespace {

// Shared order of the columns: the rows given to Table, the cells drawn in the random test and Col
// all count on it, so a title moved or inserted here means moving the cells in each of them too.
const QStringList kTitles = {"Device", "Pins", "RAM (B)", "Packages", "Supply", "Comm", "Note", "Mhz"};

// A row of the table above, by its cells after the device name.
TStringGrid Table(const std::vector<QStringList> &rows) {
  // The titles become grid row 0, so the first row given is grid row 1. The row numbers expected
  // below count from there.
  std::vector<QStringList> all{kTitles};
  all.insert(all.end(), rows.begin(), rows.end());
  return GridOfRows(all);
}

// The title must be spelled exactly as in kTitles, since indexOf gives -1 for one it does not
// find.
int Col(const QString &title) { return int(kTitles.indexOf(title)); }

struct TFilters {
  std::vector<std::pair<QString, QString>> Inputs;  // title, input
  QString Words;
};

// The rows shown, each with what it fails (empty for a row that passes).
std::vector<std::pair<int, QString>> Shown(const TStringGrid &grid, const TFilters &filters) {
  // The filter and the near misses are made anew on each call, so no input or text is left over
  // from the case before. Columns are looked up with Col, so the grid has to come from Table.
  TGridFilter filter;
  for (const auto &[title, input] : filters.Inputs) filter.SetColumnFilter(grid, Col(title), input);
  filter.SetAnyColumnFilter(filters.Words);
  TNearMisses nearMisses;
  std::vector<std::pair<int, QString>> shown;
  // WorkOut runs once, before the first pass of the loop, so TextOf is asked only after the rows
  // have been worked out.
  for (const int row : nearMisses.WorkOut(grid, filter)) shown.emplace_back(row, nearMisses.TextOf(row));
  return shown;
}

TEST(NearMisses, EachKindOfFilterSaysWhatARowFailsAndForNumbersByHowMuch) {
  // Row C has "N/A" for its pins and nothing for its RAM, which brings out the two texts without a
  // distance: "no number" and "empty".
  const TStringGrid grid = Table({
      // Device  Pins  RAM    Packages       Supply      Comm            Note               Mhz
      {"A", "28", "3968", "QFN, SOIC", "2.0-5.5V", "2-UART, 1-SPI", "ECAN", "2.2"},
      {"B", "40", "4096", "TQFP", "1.8-3.6", "1-UART", "nanoWatt XLP", "64"},
      {"C", "N/A", "", "PDIP", "3.3", "", "", "16"},
      {"D", "44", "256", "SOIC", "4.5-5.5", "1-SPI, 2-I2C", "USB", "20"},
  });
  // A row missing from Shown is expected to be hidden. With ">=40" on Pins and "=SOIC" on
  // Packages, C fails both and is left out, while A (28 pins, but SOIC) fails one and is listed as
  // 12 short.
  struct TCase {
    const char *What;
    TFilters Filters;
    std::vector<std::pair<int, QString>> Shown;
  } const cases[] = {
      {"a numeric comparison: the cell and how far short",
       {{{"RAM (B)", ">=4096"}}},
       {{1, "fails RAM (B) >=4096: 3968, 128 short"},
        {2, ""},
        {3, "fails RAM (B) >=4096: empty"},
        {4, "fails RAM (B) >=4096: 256, 3840 short"}}},
      {"the other way round, and a strict bound met exactly",
       {{{"Pins", "<=28"}}},
       {{1, ""},
        {2, "fails Pins <=28: 40, 12 over"},
        {3, "fails Pins <=28: N/A, no number"},
        {4, "fails Pins <=28: 44, 16 over"}}},
      {"a strict bound",
       {{{"RAM (B)", " >4096 "}}},
       {{1, "fails RAM (B) >4096: 3968, 128 short"},
        {2, "fails RAM (B) >4096: 4096, at the bound"},
        {3, "fails RAM (B) >4096: empty"},
        {4, "fails RAM (B) >4096: 256, 3840 short"}}},
      {"a numeric equality",
       {{{"Pins", "=40"}}},
       {{1, "fails Pins =40: 28, 12 short"},
        {2, ""},
        {3, "fails Pins =40: N/A, no number"},
        {4, "fails Pins =40: 44, 4 over"}}},
      {"a range: short of its start or over its end",
       {{{"Pins", "30~42"}}},
       {{1, "fails Pins 30~42: 28, 2 short"},
        {2, ""},
        {3, "fails Pins 30~42: N/A, no number"},
        {4, "fails Pins 30~42: 44, 2 over"}}},
      {"a decimal distance without a trail of binary fractions",
       {{{"Mhz", ">=2.5"}}},
       {{1, "fails Mhz >=2.5: 2.2, 0.3 short"}, {2, ""}, {3, ""}, {4, ""}}},
      {"not equal: no distance",
       {{{"Pins", "<>40"}}},
       {{1, ""}, {2, "fails Pins <>40: 40"}, {3, "fails Pins <>40: N/A, no number"}, {4, ""}}},
      {"alternatives: no distance",
       {{{"Pins", "<30|>42"}}},
       {{1, ""}, {2, "fails Pins <30|>42"}, {3, "fails Pins <30|>42"}, {4, ""}}},
      {"an item",
       {{{"Packages", "=QFN"}}},
       {{1, ""}, {2, "fails Packages =QFN"}, {3, "fails Packages =QFN"}, {4, "fails Packages =QFN"}}},
      {"a text with a wildcard",
       {{{"Packages", "t*p"}}},
       {{1, "fails Packages t*p"}, {2, ""}, {3, "fails Packages t*p"}, {4, "fails Packages t*p"}}},
      {"@x", {{{"Supply", "@3.3"}}}, {{1, ""}, {2, ""}, {3, ""}, {4, "fails Supply @3.3"}}},
      {"counted items",
       {{{"Comm", "UART>=2"}}},
       {{1, ""}, {2, "fails Comm UART>=2"}, {3, "fails Comm UART>=2"}, {4, "fails Comm UART>=2"}}},
      {"two failures hide a row, one shows it",
       {{{"Pins", ">=40"}, {"Packages", "=SOIC"}}},
       {{1, "fails Pins >=40: 28, 12 short"}, {2, "fails Packages =SOIC"}, {4, ""}}},
      {"each word for any column is a filter of its own", {{}, "ecan uart"}, {{1, ""}, {2, "fails the word ecan"}}},
      {"a word in quotes is named in quotes",
       {{}, "\"nanoWatt XLP\""},
       {{1, "fails the word \"nanoWatt XLP\""},
        {2, ""},
        {3, "fails the word \"nanoWatt XLP\""},
        {4, "fails the word \"nanoWatt XLP\""}}},
      {"a word and an input together",
       {{{"RAM (B)", ">=4000"}}, "USB"},
       {{2, "fails the word USB"}, {4, "fails RAM (B) >=4000: 256, 3744 short"}}},
      {"an input that is no filter counts as none",
       {{{"Pins", ">=abc"}, {"Note", "USB"}}},
       {{1, "fails Note USB"}, {2, "fails Note USB"}, {3, "fails Note USB"}, {4, ""}}},
      {"no filter: every row passes", {}, {{1, ""}, {2, ""}, {3, ""}, {4, ""}}},
  };
  // EXPECT and not ASSERT, so one wrong case does not keep the later ones from running; What tells
  // them apart in the output.
  for (const TCase &c : cases) EXPECT_EQ(Shown(grid, c.Filters), c.Shown) << c.What;
}

// Words are looked at in groups; the one a row lacks is named wherever it stands.
TEST(NearMisses, AmongManyWordsTheOneARowLacksIsNamed) {
  // The numbers are padded to two digits so that no word is part of another: "q1" would also be
  // found in "q10", and a row lacking it would seem to have it.
  QStringList words;
  for (int w = 1; w <= 40; ++w) words << QStringLiteral("q%1").arg(w, 2, 10, QChar(u'0'));
  // Gives the text of all the words but those named, in their usual order.
  const auto without = [&](const QStringList &left) {
    QStringList kept = words;
    for (const QString &word : left) kept.removeAll(word);
    return kept.join(' ');
  };
  // C and E lack two words each, near the start and further on in C, both late in E. They must
  // drop out, so failures have to add up over the whole list of words.
  const TStringGrid grid = GridOfRows({{"Device", "Note"},
                                       {"A", without({"q32"})},
                                       {"B", words.join(' ')},
                                       {"C", without({"q05", "q33"})},
                                       {"D", without({"q07"})},
                                       {"E", without({"q31", "q40"})}});
  TGridFilter filter;
  filter.SetAnyColumnFilter(words.join(' '));
  TNearMisses nearMisses;
  EXPECT_EQ(nearMisses.WorkOut(grid, filter), (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(nearMisses.TextOf(1), "fails the word q32");
  EXPECT_EQ(nearMisses.TextOf(2), "");
  EXPECT_EQ(nearMisses.TextOf(4), "fails the word q07");
  // The filter alone shows only B, the same row whose text is empty above: near misses add rows to
  // the shown ones and do not change which rows pass.
  EXPECT_EQ(filter.ShownRows(grid), (std::vector<int>{2}));
}

TEST(NearMisses, CopiedRowsEndWithWhatEachNearMissFails) {
  const TStringGrid grid =
      Table({{"A", "28", "3968", "QFN", "", "", "", ""}, {"B", "40", "4096", "SOIC", "", "", "", ""}});
  TGridFilter filter;
  filter.SetColumnFilter(grid, Col("RAM (B)"), ">=4096");
  TNearMisses nearMisses;
  // Both rows come back, but Count is 1: it leaves out B, which passes.
  const std::vector<int> rows = nearMisses.WorkOut(grid, filter);
  EXPECT_EQ(nearMisses.Count(), 1);
  // The list {0, 2} picks Device and RAM (B), and the near miss follows as a further column. B
  // passes, so its last cell is empty and its line ends with a tab.
  EXPECT_EQ(TabSeparatedText(NearMissTable(grid, &nearMisses, rows, {0, 2})),
            "Device\tRAM (B)\tNear miss\nA\t3968\tfails RAM (B) >=4096: 3968, 128 short\nB\t4096\t\n");
  EXPECT_EQ(TabSeparatedText(NearMissTable(grid, nullptr, {2}, {0, 2})), "Device\tRAM (B)\nB\t4096\n")
      << "without near misses the rows are as they always were";
}

// ---- Random small tables against a plain reading

const QStringList kPins = {"8", "14", "20", "28", "40", "N/A", ""};
// 1024 and 4096 are also bounds in FilterPool, so cells that meet a bound exactly do turn up.
const QStringList kRam = {"256", "1024", "3968", "4096", "8192", ""};
const QStringList kPackages = {"PDIP", "SOIC", "QFN", "TQFP"};
// Holds reads just these shapes: one span with a single dash, or one value, with or without a "V".
// A new shape here needs a change there.
const QStringList kSupply = {"1.8-3.6", "2.0-5.5V", "4.5-5.5", "3.3", ""};
const QStringList kComm = {"2-UART, 1-SPI", "1-UART", "1-SPI, 2-I2C", "", "3-UART", "USB"};
// The same words stand in both cases, so a comparison that minds upper and lower case would show
// up.
const QStringList kNotes = {"ECAN", "USB", "nanoWatt XLP", "", "ecan usb"};

// A number as the plain reading takes a cell: digits only.
std::optional<double> Number(const QString &cell) {
  // The flag tells a cell without a number from one that holds 0: "" and "N/A" give nullopt, "0"
  // gives 0.
  bool ok = false;
  const double value = cell.trimmed().toDouble(&ok);
  return ok ? std::optional(value) : std::nullopt;
}

QString Amount(double d) { return QString::number(d, 'g', 12); }

// What a filter says of a cell: passes, and else the words after its title and input.
struct TPlainFilter {
  // Input goes to the real filter as it stands and is repeated in the failure text, so it must be
  // written the way that text shows it, without blanks around it.
  QString Title, Input;
  std::function<bool(const QString &cell)> Passes;
  // For a comparison of numbers: how far a failing number lies ("128 short"); none otherwise.
  std::function<QString(double)> Distance;
  // Set for "<>", whose failure names the cell but gives no distance.
  bool NotEqual = false;

  // Meant for a cell that Passes has refused; it does not check again. Empty cells are handled
  // before numbers, because Number gives nullopt for them too and they would be reported as "no
  // number".
  QString Failure(const QString &cell) const {
    QString text = "fails " + Title + " " + Input;
    if (!Distance && !NotEqual) return text;
    if (cell.trimmed().isEmpty()) return text + ": empty";
    const std::optional<double> value = Number(cell);
    if (!value) return text + ": " + cell.trimmed() + ", no number";
    // Distance is called only when NotEqual is false; for "<>" it is empty, and calling an empty
    // std::function throws.
    return NotEqual ? text + ": " + cell.trimmed() : text + ": " + cell.trimmed() + ", " + Distance(*value);
  }
};

// The bound itself passes, so a failing number is always below it: 3968 against 4096 is "128
// short".
TPlainFilter AtLeast(const QString &title, double n) {
  return {title, ">=" + Amount(n), [n](const QString &c) { return Number(c) && *Number(c) >= n; },
          [n](double v) { return Amount(n - v) + " short"; }};
}
// The bound itself fails here, at a distance of 0, hence the words of its own: against 28, a cell
// of 28 is "at the bound" and 40 is "12 over".
TPlainFilter Below(const QString &title, double n) {
  return {title, "<" + Amount(n), [n](const QString &c) { return Number(c) && *Number(c) < n; },
          [n](double v) { return v == n ? QString("at the bound") : Amount(v - n) + " over"; }};
}
TPlainFilter EqualTo(const QString &title, double n) {
  return {title, "=" + Amount(n), [n](const QString &c) { return Number(c) && *Number(c) == n; },
          [n](double v) { return v < n ? Amount(n - v) + " short" : Amount(v - n) + " over"; }};
}
// Both ends belong to the range. Distance takes a number not below the start to be past the end:
// for 14~28, 8 is "6 short" and 40 is "12 over".
TPlainFilter Between(const QString &title, double a, double b) {
  return {title, Amount(a) + "~" + Amount(b),
          [a, b](const QString &c) { return Number(c) && *Number(c) >= a && *Number(c) <= b; },
          [a, b](double v) { return v < a ? Amount(a - v) + " short" : Amount(v - b) + " over"; }};
}
// A cell without a number fails "<>" as well, so "N/A" does not pass as being different from 28.
TPlainFilter Other(const QString &title, double n) {
  TPlainFilter filter{title, "<>" + Amount(n), [n](const QString &c) { return Number(c) && *Number(c) != n; }};
  filter.NotEqual = true;
  return filter;
}
// Splits a cell into its items, trimmed and in upper case, without empty ones: "PDIP, QFN" gives
// PDIP and QFN, and an empty cell gives none.
QStringList Items(const QString &cell) {
  QStringList items;
  for (const QString &item : cell.split(','))
    if (!item.trimmed().isEmpty()) items << item.trimmed().toUpper();
  return items;
}
// Compares whole items, unlike Wildcard, which finds "qf" inside QFN.
TPlainFilter Item(const QString &title, const QString &item) {
  return {title, "=" + item, [item](const QString &c) { return Items(c).contains(item.toUpper()); }};
}
TPlainFilter Wildcard(const QString &title, const QString &pattern) {
  QString expression;
  // Only the star is special; other characters are escaped, so that a dot or a bracket in a
  // pattern would stand for itself.
  for (const QChar c : pattern) expression += c == '*' ? QString(".*") : QRegularExpression::escape(QString(c));
  const QRegularExpression re(expression, QRegularExpression::CaseInsensitiveOption);
  // The expression is not anchored, so a pattern may match in the middle of a cell: "d1" passes D1
  // and D17 but not D21.
  return {title, pattern, [re](const QString &c) { return re.match(c).hasMatch(); }};
}
// "@x" on cells of "a-b" spans and single values, a unit "V" after them.
TPlainFilter Holds(const QString &title, double x) {
  // The cell is taken by value because the unit is removed from it. "2.0-5.5V" becomes 2.0 to 5.5
  // and holds 5; "3.3" has no dash and must equal the number.
  return {title, "@" + Amount(x), [x](QString c) {
            c.remove('V');
            const QStringList ends = c.split('-');
            if (ends.size() == 2) return ends[0].toDouble() <= x && x <= ends[1].toDouble();
            return Number(c) && *Number(c) == x;
          }};
}
TPlainFilter Counted(const QString &title, const QString &name, int n) {
  return {title, name + ">=" + QString::number(n), [name, n](const QString &c) {
            // Adds up the counts written before the dash; an item without one counts once. For
            // UART, "2-UART, 1-SPI" gives 2 and "1-UART" gives 1, which is too few for "UART>=2".
            int sum = 0;
            for (const QString &item : c.split(',')) {
              const QString part = item.trimmed();
              const qsizetype dash = part.indexOf('-');
              const QString itemName = dash < 0 ? part : part.mid(dash + 1);
              if (!part.isEmpty() && itemName.contains(name, Qt::CaseInsensitive))
                sum += dash < 0 ? 1 : part.left(dash).toInt();
            }
            return sum >= n;
          }};
}

// Every filter the random tables draw from: at most one per column.
std::vector<std::vector<TPlainFilter>> FilterPool() {
  // Each inner list holds the choices for one column. They are kept apart because the test draws
  // at most one from each list, giving a column a single input.
  return {
      {Wildcard("Device", "d1"), Wildcard("Device", "d*2")},
      {AtLeast("Pins", 20), Below("Pins", 28), EqualTo("Pins", 28), Between("Pins", 14, 28), Other("Pins", 28)},
      {AtLeast("RAM (B)", 4096), Between("RAM (B)", 1024, 4096), Below("RAM (B)", 1024)},
      {Item("Packages", "QFN"), Wildcard("Packages", "qf"), Wildcard("Packages", "T*P")},
      {Holds("Supply", 3.3), Holds("Supply", 5)},
      {Counted("Comm", "UART", 2), Counted("Comm", "SPI", 1)},
      {Wildcard("Note", "usb"), Wildcard("Note", "nano*xlp")},
  };
}

// The words hold no blanks, since they are joined with blanks into one input and expected without
// quotes. Several occur in more than one column: "28" can be in Pins, in Mhz or in the name D28.
const QStringList kWords = {"ECAN", "usb", "QFN", "28", "D1", "xlp"};

TEST(NearMisses, RandomTablesShowTheRowsThatFailAtMostOneFilterAsAPlainReadingFindsThem) {
  // A fixed seed and plain remainders, not the library's distributions, give the same tables on
  // each run. One more or one fewer draw changes all that follow it.
  std::mt19937 random(20261219);
  // The list must not be empty, as the remainder is taken by its size.
  const auto pick = [&](const QStringList &from) { return from[int(random() % unsigned(from.size()))]; };
  const std::vector<std::vector<TPlainFilter>> pool = FilterPool();
  for (int round = 0; round < 400; ++round) {
    // Kept beside the grid made from it, so that the expected rows are read from these cells and
    // not through the grid.
    std::vector<QStringList> rows;
    const int count = 3 + int(random() % 10);
    for (int r = 0; r < count; ++r) {
      QStringList packages;
      for (const QString &package : kPackages)
        if (random() % 3 == 0) packages << package;
      // The cells follow the order of kTitles. Mhz is drawn from the pins; no column filter looks
      // at it, but the words do.
      rows.push_back({QStringLiteral("D%1").arg(random() % 30), pick(kPins), pick(kRam), packages.join(", "),
                      pick(kSupply), pick(kComm), pick(kNotes), pick(kPins)});
    }
    const TStringGrid grid = Table(rows);
    std::vector<TPlainFilter> chosen;
    TFilters filters;
    for (const std::vector<TPlainFilter> &column : pool)
      if (random() % 3 == 0) {
        // The same choice gives the real filter its input and the plain reading its rule, so both
        // judge by the same condition.
        chosen.push_back(column[random() % column.size()]);
        filters.Inputs.emplace_back(chosen.back().Title, chosen.back().Input);
      }
    QStringList words;
    // Draws no, one or two words. The same word may come twice and then counts as two filters
    // below, so a row lacking it has two failures and is not expected.
    for (int w = int(random() % 3); w > 0; --w) words << pick(kWords);
    filters.Words = words.join(' ');

    std::vector<std::pair<int, QString>> expected;
    for (int r = 0; r < count; ++r) {
      const QStringList &cells = rows[size_t(r)];
      QStringList failures;
      // Goes through all the filters without stopping early, as it is the number of failures that
      // decides whether the row is expected.
      for (const TPlainFilter &filter : chosen)
        if (!filter.Passes(cells[Col(filter.Title)])) failures << filter.Failure(cells[Col(filter.Title)]);
      for (const QString &word : words)
        if (std::none_of(cells.begin(), cells.end(),
                         [&](const QString &c) { return c.contains(word, Qt::CaseInsensitive); }))
          failures << "fails the word " + word;
      // value(0) gives an empty text when nothing failed, which is how a passing row is listed.
      // The 1 added makes up for the row of titles.
      if (failures.size() <= 1) expected.emplace_back(r + 1, failures.value(0));
    }
    QString what = "words \"" + filters.Words + "\"";
    for (const auto &[title, input] : filters.Inputs) what += ", " + title + " " + input;
    // ASSERT ends the test at the first round that differs; the text names its words, inputs and
    // number, so that the round can be found again.
    ASSERT_EQ(Shown(grid, filters), expected) << what.toStdString() << " in round " << round;
  }
}

}  // namespace
