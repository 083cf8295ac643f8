// The value lists of columns whose cells state more than one text: lists of items, counted
// items, quantities. Which columns are which, what each lists and counts, the span, which
// entries the input keeps and what checking them writes.
#include "CellReading.h"
#include "ColumnStatements.h"
#include "GridFilter.h"
#include "GridOfRows.h"
#include "ValueList.h"
#include "ValuePicker.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TColumnCase {
  const char *Name;
  QStringList Cells;  // under the title
  const char *Title;
  TValueListKind Kind;
  QStringList Entries;  // "shown (count)"
  const char *Range;
};

std::vector<TColumnCase> ColumnCases() {
  using K = TValueListKind;
  return {
      {"Packages",
       {"PDIP, SOIC, QFN", "SOIC", "TQFP, QFN", "qfn, QFN", "", "PDIP; TQFP", "UQFN"},
       "Packages",
       K::Items,
       {"(empty) (1)", "PDIP (2)", "QFN (3)", "SOIC (2)", "TQFP (2)", "UQFN (1)"},
       ""},
      // A comma inside parentheses parts nothing; one list cell in three is enough.
      {"a third are lists",
       {"A, B", "C (x, y)", "D"},
       "Notes",
       K::Items,
       {"A (1)", "B (1)", "C (x, y) (1)", "D (1)"},
       ""},
      {"under a third are lists",
       {"A, B", "C", "D", "E"},
       "Notes",
       K::Cells,
       {"A, B (1)", "C (1)", "D (1)", "E (1)"},
       ""},
      {"counted",
       {"1-EUSART, 1-MSSP (SPI/I2C)", "2-EUSART", "USB, 1-EUSART", "0-UART", "2-UART, 1-SPI"},
       "UART/SPI/I2C",
       K::Names,
       {"EUSART (3)", "MSSP (SPI/I2C) (1)", "SPI (1)", "UART (1)", "USB (1)"},
       ""},
      {"counted with x",
       {"1 x 8-bit, 3 x 16-bit", "2 x 8-bit, 1 x 8-bit", "5 x 16-bit"},
       "Timers",
       K::Names,
       {"16-bit (2)", "8-bit (2)"},
       ""},
      // Counted before lists: these cells are lists too.
      {"counted and lists",
       {"2 CCP", "1 CCP, 1 ECCP", "4 PWM"},
       "Capt/Comp/PWM",
       K::Names,
       {"CCP (2)", "ECCP (1)", "PWM (1)"},
       ""},
      {"ranges in the title's unit",
       {"2.0-5.5", "1.8-3.6", "", "2.3-3.6"},
       "Supply",
       K::Cells,
       {"(empty) (1)", "1.8-3.6 (1)", "2.0-5.5 (1)", "2.3-3.6 (1)"},
       "from 1.8 V to 5.5 V"},
      {"quantities with prefixes",
       {"31 kHz-8 MHz", "4/8 MHz", "32 kHz-64 MHz", "8 MHz FRC", ""},
       "Int OSC",
       K::Cells,
       {"(empty) (1)", "31 kHz-8 MHz (1)", "32 kHz-64 MHz (1)", "4/8 MHz (1)", "8 MHz FRC (1)"},
       "from 31 kHz to 64 MHz"},
      {"a unit of another kind left out",
       {"-40 to 85\u00B0C", "-40 to 125\u00B0C", "3.3V"},
       "Temperature",
       K::Cells,
       {"-40 to 125\u00B0C (1)", "-40 to 85\u00B0C (1)", "3.3V (1)"},
       "from -40 \u00B0C to 125 \u00B0C"},
      {"prices",
       {"$0.39", "$1.35", "$10.20"},
       "Volume Pricing",
       K::Cells,
       {"$0.39 (1)", "$1.35 (1)", "$10.20 (1)"},
       "from $0.39 to $10.20"},
      // A number inside a word states nothing; too few quantities make no span; plain numbers keep
      // the numeric column's line.
      {"names with digits",
       {"PIC18F242", "PIC16F84A", "PIC12F675", "8 MHz"},
       "Product",
       K::Cells,
       {"8 MHz (1)", "PIC12F675 (1)", "PIC16F84A (1)", "PIC18F242 (1)"},
       ""},
      {"plain numbers", {"28", "64K", "40"}, "Pins", K::Cells, {"28 (1)", "40 (1)", "\"64K\" (1)"}, "from 28 to 40"},
  };
}

QStringList Shown(const TValueList &list) {
  QStringList shown;
  for (const TValueEntry &entry : list.Entries())
    shown << QStringLiteral("%1 (%2)")
                 .arg(entry.Number || list.Kind() != TValueListKind::Cells || !list.Numeric() ? entry.Shown()
                                                                                              : list.Operand(entry))
                 .arg(entry.Count);
  return shown;
}

TStringGrid ColumnGrid(const char *title, const QStringList &cells) {
  std::vector<QStringList> rows = {{"Device", title}};
  for (int i = 0; i < cells.size(); ++i) rows.push_back({QString("D%1").arg(i), cells[i]});
  return GridOfRows(rows);
}

TEST(PartValueList, EachKindOfColumnListsAndCountsItsParts) {
  for (const TColumnCase &c : ColumnCases()) {
    SCOPED_TRACE(c.Name);
    const TStringGrid grid = ColumnGrid(c.Title, c.Cells);
    TGridFilter filter;
    const TValueList list(grid, filter, 1);
    EXPECT_EQ(list.Kind(), c.Kind);
    EXPECT_EQ(Shown(list), c.Entries);
    EXPECT_EQ(list.RangeText(), c.Range);
  }
}

// The counts are of the rows the other filters leave, the kind is the whole column's.
TEST(PartValueList, CountsFollowTheOtherFiltersAndTheKindDoesNot) {
  const TStringGrid grid = GridOfRows({{"Device", "Packages"},
                                       {"PIC18F1", "PDIP, SOIC"},
                                       {"PIC18F2", "SOIC"},
                                       {"PIC16F1", "TQFP, QFN"},
                                       {"PIC16F2", "QFN"}});
  TGridFilter filter;
  filter.SetColumnFilter(grid, 0, "PIC18");
  const TValueList list(grid, filter, 1);
  EXPECT_EQ(list.Kind(), TValueListKind::Items);
  EXPECT_EQ(Shown(list), QStringList({"PDIP (1)", "SOIC (2)"}));
}

// What checking writes, and that the written input starts its entries checked again.
TEST(PartValueList, CheckedEntriesWriteItemOrNameFormsThatKeepThemChecked) {
  struct TCase {
    const char *Title;
    QStringList Cells;
    QStringList Checked;  // entries as shown
    const char *Input;
  };
  const std::vector<TCase> cases = {
      {"Packages", {"PDIP, SOIC, QFN", "TQFP, QFN", "SOIC", ""}, {"QFN", "TQFP"}, "=QFN|=TQFP"},
      {"Packages", {"PDIP, SOIC (.150\"), DFN", "DFN", ""}, {"(empty)", "SOIC (.150\")"}, "=\"\"|=\"SOIC (.150\"\")\""},
      {"UART/SPI/I2C",
       {"1-EUSART, 1-MSSP (SPI/I2C)", "2-UART", "USB, 1-EUSART"},
       {"EUSART", "MSSP (SPI/I2C)"},
       "EUSART>=1|MSSP (SPI/I2C)>=1"},
      {"Timers", {"1 x 8-bit, 3 x 16-bit", "2 x a|b", "3 x *x"}, {"*x", "a|b"}, "\"*x\">=1|\"a|b\">=1"},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Input);
    const TStringGrid grid = ColumnGrid(c.Title, c.Cells);
    TGridFilter filter;
    TValuePicker picker(TValueList(grid, filter, 1));
    picker.CheckShown(false);
    for (size_t i = 0; i < picker.List().Entries().size(); ++i)
      picker.SetChecked(i, c.Checked.contains(picker.Entry(i).Shown()));
    ASSERT_EQ(picker.CheckedCount(), size_t(c.Checked.size()));
    EXPECT_EQ(picker.InputText(), c.Input);

    filter.SetColumnFilter(grid, 1, picker.InputText());
    const TValuePicker again(TValueList(grid, filter, 1));
    QStringList checked;
    for (size_t i = 0; i < again.List().Entries().size(); ++i)
      if (again.IsChecked(i)) checked << again.Entry(i).Shown();
    EXPECT_EQ(checked, c.Checked);
  }
}

// Inputs typed by hand keep items and names as the filter's forms do: "=x" any case, trimmed;
// "name>=1" by a part of the name, wildcards too; a whole-cell text filter as before.
TEST(PartValueList, TheEntriesAnInputKeepsStartChecked) {
  struct TCase {
    const char *Title;
    const char *Input;
    QStringList Checked;
  };
  const QStringList packages = {"PDIP, SOIC, QFN", "TQFP, QFN", "UQFN", "SOIC"};
  const QStringList comms = {"1-EUSART, 1-SPI", "2-USART", "1-UART"};
  const std::vector<TCase> cases = {
      {"Packages", "= qfn ", {"QFN"}},
      {"Packages", "=QFN|=soic", {"QFN", "SOIC"}},
      {"Packages", "QFN", {"QFN", "UQFN"}},  // the items that hold the text
      {"Packages", "", {"PDIP", "QFN", "SOIC", "TQFP", "UQFN"}},
      {"UART/SPI/I2C", "USART>=1", {"EUSART", "USART"}},
      {"UART/SPI/I2C", "*ART>=1", {"EUSART", "UART", "USART"}},
      {"UART/SPI/I2C", "=1-UART", {}},  // a whole cell: no name on its own is that
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Input);
    const TStringGrid grid = ColumnGrid(c.Title, QString(c.Title) == "Packages" ? packages : comms);
    TGridFilter filter;
    filter.SetColumnFilter(grid, 1, c.Input);
    const TValuePicker picker(TValueList(grid, filter, 1));
    QStringList checked;
    for (size_t i = 0; i < picker.List().Entries().size(); ++i)
      if (picker.IsChecked(i)) checked << picker.Entry(i).Shown();
    EXPECT_EQ(checked, c.Checked);
  }
}

}  // namespace
