// The alternatives to a device: its class against each other device (a table of cases), and the
// whole list over random small tables against a plain reading of their cells.
#include "Alternatives.h"
#include "FamilyDevices.h"
#include "GridOfRows.h"
#include "QtPrinters.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <map>

#include <random>
#include <tuple>

namespace {

// ---- Two devices under the same titles, classed

struct TClassCase {
  const char *Name;
  QStringList Titles;
  QStringList Device, Other;  // their cells under the titles
  TAlternativeClass Class;
  const char *Differences;
};

void PrintTo(const TClassCase &c, std::ostream *out) { *out << c.Name; }

class ClassCases : public ::testing::TestWithParam<TClassCase> {};

TEST_P(ClassCases, ClassAndDifferences) {
  const TClassCase &c = GetParam();
  TTitleKeys keys;
  const TStringGrid grid =
      GridOfRows({QStringList{"Device"} + c.Titles, QStringList{"A"} + c.Device, QStringList{"B"} + c.Other});
  TStatedTable table(grid, keys);
  TStatement device, other;
  table.Read(1, device);
  table.Read(2, other);
  const TClassing classing = ClassAgainst(device, other);
  EXPECT_EQ(ClassName(classing.Class), ClassName(c.Class));
  EXPECT_EQ(DifferencesText(classing, keys), QString::fromUtf8(c.Differences));
}

const TAlternativeClass Same = TAlternativeClass::Same, Upgrade = TAlternativeClass::Upgrade,
                        Downgrade = TAlternativeClass::Downgrade, Mixed = TAlternativeClass::Mixed;

INSTANTIATE_TEST_SUITE_P(
    Alternatives, ClassCases,
    ::testing::Values(
        TClassCase{"AllEqual", {"Progr (Kb)", "RAM (B)"}, {"32", "1536"}, {"32", "1536"}, Same, ""},
        TClassCase{"EqualWrittenOtherwise", {"RAM (B)", "MHZ"}, {"4 KB", "40"}, {"4096", " 40.0 "}, Same, ""},
        TClassCase{
            "OneBetter", {"Progr (Kb)", "RAM (B)"}, {"32", "1536"}, {"64", "1536"}, Upgrade, "Progr (Kb) 32 → 64"},
        TClassCase{"TwoBetterInTitleOrder",
                   {"RAM (B)", "Progr (Kb)"},
                   {"1536", "32"},
                   {"3968", "64"},
                   Upgrade,
                   "RAM (B) 1536 → 3968, Progr (Kb) 32 → 64"},
        TClassCase{"OneWorse", {"EEPROM", "A/D Chan."}, {"256", "13"}, {"256", "10"}, Downgrade, "A/D Chan. 13 → 10"},
        TClassCase{
            "BetterAndWorse", {"Progr (Kb)", "DMA"}, {"32", "4"}, {"64", "2"}, Mixed, "Progr (Kb) 32 → 64, DMA 4 → 2"},
        TClassCase{"TheOtherLacksATitle",
                   {"Progr (Kb)", "EEPROM"},
                   {"32", "256"},
                   {"64", ""},
                   Upgrade,
                   "Progr (Kb) 32 → 64; not stated: EEPROM"},
        TClassCase{"TheDeviceLacksATitleOnly", {"EEPROM"}, {""}, {"256"}, Same, "not stated: EEPROM"},
        TClassCase{"NoNumberIsNotStated", {"CAN", "MIPS"}, {"N/A", "16"}, {"1", "16"}, Same, "not stated: CAN"},
        TClassCase{"PinsAndOtherTitlesAreNotCompared",
                   {"Pins", "USB", "Progr (KWord)", "Packages"},
                   {"28", "No", "4", "SOIC"},
                   {"40", "Yes", "8", "PDIP"},
                   Same,
                   ""},
        TClassCase{"CountedItems", {"Capt/Comp/PWM"}, {"2 CCP"}, {"1 CCP"}, Downgrade, "CCP 2 → 1"},
        TClassCase{"ACountedItemTheOtherListLacksIsNone",
                   {"UART/SPI/I2C"},
                   {"2-UART"},
                   {"1-UART, 1-SPI"},
                   Mixed,
                   "UART 2 → 1, SPI 0 → 1"},
        TClassCase{"CountedItemsByNameWithoutCase",
                   {"Timers"},
                   {"1 x 8-bit, 3 x 16-bit"},
                   {"3 x 16-BIT, 1 x 8-bit"},
                   Same,
                   ""},
        TClassCase{"TimersCountedPerKind",
                   {"Timers"},
                   {"1 x 8-bit, 3 x 16-bit"},
                   {"5 x 16-bit"},
                   Mixed,
                   "8-bit 1 → 0, 16-bit 3 → 5"},
        TClassCase{"AnEmptyListIsNotStated",
                   {"UART/SPI/I2C", "RAM (B)"},
                   {"2-UART", "256"},
                   {"", "512"},
                   Upgrade,
                   "RAM (B) 256 → 512; not stated: UART/SPI/I2C"},
        TClassCase{"ALowerPriceIsBetter",
                   {"Volume Pricing", "RAM (B)"},
                   {"$0.50", "256"},
                   {"$0.39", "256"},
                   Upgrade,
                   "Volume Pricing 0.5 → 0.39"},
        TClassCase{"AHigherPriceIsWorse",
                   {"Volume Pricing", "RAM (B)"},
                   {"$0.39", "256"},
                   {"$0.50", "512"},
                   Mixed,
                   "Volume Pricing 0.39 → 0.5, RAM (B) 256 → 512"}),
    [](const ::testing::TestParamInfo<TClassCase> &info) { return std::string(info.param.Name); });

// ---- The list over random small tables against a plain reading

const QStringList kTitles = {"Device", "Family",       "Pins",   "Packages",      "RAM (B)",
                             "EEPROM", "UART/SPI/I2C", "Timers", "Volume Pricing"};
const QStringList kPackages = {"PDIP", "SOIC", "QFN", "TQFP"};
const QStringList kCommunication = {"1-UART", "2-UART", "1-SPI", "2-I2C"};

// A random cell of each column, in the forms the files write.
QString RandomCell(std::mt19937 &random, int col) {
  const auto pick = [&](const QStringList &from) { return from[int(random() % from.size())]; };
  const auto some = [&](const QStringList &from) {
    QStringList chosen;
    for (const QString &item : from)
      if (random() % 3 == 0) chosen << item;
    return chosen.join(", ");
  };
  switch (col) {
  case 2:
    return pick({"8", "28", "28", "28.0", ""});
  case 3:
    return some(kPackages);
  case 4:
    return pick({"256", "512", "512", ""});
  case 5:
    return pick({"0", "128", ""});
  case 6:
    return some(kCommunication);
  case 7:
    return pick({"1 x 8-bit", "2 x 16-bit", "1 x 8-bit, 2 x 16-bit", ""});
  case 8:
    return pick({"$1.00", "$1.50", ""});
  default:
    return {};
  }
}

// What a cell says, read plainly: a number, the items of a list, the counts of a list.
bool PlainNumber(const QString &cell, double &value) {
  bool ok = false;
  value = cell.trimmed().remove(u'$').toDouble(&ok);
  return ok;
}

QStringList PlainItems(const QString &cell) {
  QStringList items;
  for (const QString &item : cell.split(u','))
    if (!item.trimmed().isEmpty()) items << item.trimmed();
  return items;
}

std::map<QString, int> PlainCounts(const QString &cell) {
  std::map<QString, int> counts;
  for (const QString &item : PlainItems(cell)) {
    const qsizetype split = item.indexOf(QRegularExpression("[- ]"));
    QString name = item.mid(split + 1).trimmed();
    if (name.startsWith("x ")) name = name.mid(2);
    counts[name.toUpper()] += item.left(split).toInt();
  }
  return counts;
}

struct TPlainDevice {
  QString Name, Family;
  QStringList Cells;  // under kTitles
};

struct TPlainResult {
  QString Name, Family, Class, Packages;
  int Better = 0, Worse = 0;
  size_t Order = 0;
};

TPlainResult PlainClass(const TPlainDevice &a, const TPlainDevice &b) {
  TPlainResult result;
  const auto compare = [&](double from, double to, bool less) {
    if (from == to) return;
    ++((less ? to < from : to > from) ? result.Better : result.Worse);
  };
  for (const int col : {4, 5, 8}) {
    double x = 0, y = 0;
    if (PlainNumber(a.Cells[col], x) && PlainNumber(b.Cells[col], y)) compare(x, y, col == 8);
  }
  for (const int col : {6, 7}) {
    const std::map<QString, int> x = PlainCounts(a.Cells[col]), y = PlainCounts(b.Cells[col]);
    if (x.empty() || y.empty()) continue;
    std::map<QString, int> both = x;
    both.insert(y.begin(), y.end());
    for (const auto &[name, unused] : both) {
      const auto at = [&](const std::map<QString, int> &counts) {
        const auto found = counts.find(name);
        return found == counts.end() ? 0 : found->second;
      };
      compare(at(x), at(y), false);
    }
  }
  result.Class = result.Better ? (result.Worse ? "Mixed" : "Upgrade") : (result.Worse ? "Downgrade" : "Same");
  return result;
}

std::vector<TPlainResult> PlainAlternatives(const TPlainDevice &device, const std::vector<TPlainDevice> &all) {
  std::vector<TPlainResult> results;
  double pins = 0, otherPins = 0;
  if (!PlainNumber(device.Cells[2], pins)) return results;
  for (size_t k = 0; k < all.size(); ++k) {
    const TPlainDevice &other = all[k];
    if ((other.Name == device.Name && other.Family == device.Family) || !PlainNumber(other.Cells[2], otherPins) ||
        otherPins != pins)
      continue;
    QStringList common;
    for (const QString &package : PlainItems(device.Cells[3]))
      if (PlainItems(other.Cells[3]).contains(package)) common << package;
    if (common.isEmpty()) continue;
    TPlainResult result = PlainClass(device, other);
    result.Name = other.Name;
    result.Family = other.Family;
    result.Packages = common.join(", ");
    result.Order = k;
    results.push_back(result);
  }
  const QStringList rank = {"Upgrade", "Same", "Mixed", "Downgrade"};
  std::sort(results.begin(), results.end(), [&](const TPlainResult &x, const TPlainResult &y) {
    return std::tuple(rank.indexOf(x.Class), -x.Better, x.Worse, x.Order) <
           std::tuple(rank.indexOf(y.Class), -y.Better, y.Worse, y.Order);
  });
  return results;
}

QString Text(const TPlainResult &r) {
  return QStringLiteral("%1 (%2) %3 [%4] +%5 -%6")
      .arg(r.Name, r.Family, r.Class, r.Packages)
      .arg(r.Better)
      .arg(r.Worse);
}

TEST(Alternatives, RandomTablesListWhatAPlainReadingLists) {
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    // A table of families joined (with a family column) and a file of one family (without).
    std::vector<QStringList> joined{kTitles}, file{QStringList(kTitles).mid(0, 1) + kTitles.mid(2)};
    std::vector<TPlainDevice> all;
    const int rows = 1 + int(random() % 12);
    for (int r = 0; r < rows; ++r) {
      TPlainDevice device{QStringLiteral("D%1").arg(r % 9), r % 2 ? "PIC16 MCU" : "PIC18 MCU", {}};
      for (int col = 0; col < kTitles.size(); ++col) device.Cells << RandomCell(random, col);
      device.Cells[0] = device.Name;
      device.Cells[1] = device.Family;
      const bool inFile = r >= rows - 3;
      if (inFile) {
        device.Family = "Mine";
        file.push_back(QStringList(device.Cells[0]) + device.Cells.mid(2));
      } else {
        joined.push_back(device.Cells);
      }
      all.push_back(device);
    }
    // The devices of the file come after those of the families, as the sources are given.
    std::stable_partition(all.begin(), all.end(), [](const TPlainDevice &d) { return d.Family != "Mine"; });
    const TStringGrid families = GridOfRows(joined), mine = GridOfRows(file);
    TTitleKeys keys;
    TStatedTable familyTable(families, keys), fileTable(mine, keys);
    const std::vector<TAlternativeSource> sources{{&familyTable, 1, {}}, {&fileTable, -1, "Mine"}};
    for (size_t d = 0; d < all.size(); ++d) {
      const TPlainDevice &device = all[d];
      const bool inFile = device.Family == "Mine";
      const int row = inFile ? int(d - (joined.size() - 1)) + 1 : int(d) + 1;
      TStatement statement;
      (inFile ? fileTable : familyTable).Read(row, statement);
      QStringList expected, found;
      for (const TPlainResult &r : PlainAlternatives(device, all)) expected << Text(r);
      for (const TAlternativeDevice &a : FindAlternatives(statement, {device.Family, device.Name}, sources, keys))
        found << Text({a.Device.Name, a.Device.Family, ClassName(a.Classing.Class), a.CommonPackages.join(", "),
                       a.Classing.Better, a.Classing.Worse});
      ASSERT_EQ(found, expected) << "round " << round << ", device " << device.Name.toStdString() << " of "
                                 << device.Family.toStdString();
    }
  }
}

TEST(Alternatives, NoPinCountOrNoPackageGivesNone) {
  TTitleKeys keys;
  const TStringGrid grid = GridOfRows(
      {{"Device", "Pins", "Packages"}, {"A", "28", ""}, {"B", "", "SOIC"}, {"C", "28", "SOIC"}, {"D", "28", "SOIC"}});
  TStatedTable table(grid, keys);
  const std::vector<TAlternativeSource> sources{{&table, -1, "F"}};
  for (const int row : {1, 2}) {
    TStatement statement;
    table.Read(row, statement);
    EXPECT_TRUE(FindAlternatives(statement, {"F", grid.Cells(0, row)}, sources, keys).empty()) << row;
  }
  TStatement c;
  table.Read(3, c);
  const std::vector<TAlternativeDevice> found = FindAlternatives(c, {"F", "C"}, sources, keys);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Device.Name, "D");
}

// ---- The families' devices, read once

QStringList Names(const TStringGrid &grid) {
  QStringList names;
  for (int row = 1; row < grid.RowCount(); ++row) names << grid.Cells(0, row) + "/" + grid.Cells(1, row);
  return names;
}

TEST(FamilyDevices, AreReadAgainOnlyWhenAFileOrWhatIsReadChanged) {
  TTempDir dir;
  dir.Write("PIC18 MCU.csv", "Product,Pin Count,Packages,Volume Pricing\r\nA>PIC18F2520,28,SOIC,$3.00\r\n");
  const QString pic16 = dir.Write("PIC16 MCU.csv", "Product,Pin Count,Packages\r\nB>PIC16F886,28,SOIC\r\n");
  const QStringList families = {"PIC18 MCU", "PIC16 MCU"};
  TTitleKeys keys;
  TFamilyDevices devices;
  const auto read = [&](bool leftOut = false) {
    return Names(devices.Read(dir.Path(), families, leftOut, keys).Grid());
  };
  EXPECT_EQ(read(), QStringList({"PIC18F2520/PIC18 MCU", "PIC16F886/PIC16 MCU"}));

  // Another text of the same size and time is not seen: nothing told that the file changed.
  const QDateTime written = QFileInfo(pic16).lastModified();
  const auto rewrite = [&](const QByteArray &bytes, const QDateTime &time) {
    QFile file(dir.Write("PIC16 MCU.csv", bytes));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
  };
  rewrite("Product,Pin Count,Packages\r\nB>PIC16F887,28,SOIC\r\n", written);
  EXPECT_EQ(read(), QStringList({"PIC18F2520/PIC18 MCU", "PIC16F886/PIC16 MCU"}));
  // A new time is.
  rewrite("Product,Pin Count,Packages\r\nB>PIC16F887,28,SOIC\r\n", written.addSecs(5));
  EXPECT_EQ(read(), QStringList({"PIC18F2520/PIC18 MCU", "PIC16F887/PIC16 MCU"}));
  // So is another size, and a file that is gone, which is left out as all families leave it out.
  rewrite("Product,Pin Count,Packages\r\nB>PIC16F887,28,SOIC\r\nB>PIC16F882,28,SOIC\r\n", written.addSecs(5));
  EXPECT_EQ(read().size(), 3);
  ASSERT_TRUE(QFile::remove(pic16));
  EXPECT_EQ(read(), QStringList({"PIC18F2520/PIC18 MCU"}));

  // The left-out columns bring the price, which the devices then state.
  const auto values = [&](bool leftOut) {
    TStatement statement;
    devices.Read(dir.Path(), families, leftOut, keys).Read(1, statement);
    return statement.Values.size();
  };
  EXPECT_EQ(values(false), 0u);
  EXPECT_EQ(values(true), 1u);
}

}  // namespace
