// The filters that read what a cell states, typed into the real window over the sample families:
// each keeps the devices that a plain reading of the family's file keeps.
#include "AllFamiliesControls.h"
#include "FamilyWindow.h"
#include "SampleFamilyFile.h"
#include "SettingsBytes.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTest>

#include <functional>
#include <vector>

namespace {

// What a plain reading of each form keeps.
bool HoldsThreePointThree(const QString &cell) {
  const QRegularExpressionMatch m = QRegularExpression("^([0-9.]+)-([0-9.]+)$").match(cell);
  return m.hasMatch() && m.captured(1).toDouble() <= 3.3 && 3.3 <= m.captured(2).toDouble();
}
bool TwoOrMoreArt(const QString &cell) {
  int sum = 0;
  for (const QString &item : Items(cell)) {
    const QRegularExpressionMatch m = QRegularExpression("^([0-9]+)-(.*)$").match(item);
    if (m.hasMatch() && m.captured(2).contains("ART", Qt::CaseInsensitive)) sum += m.captured(1).toInt();
  }
  return sum >= 2;
}
bool HasQfn(const QString &cell) { return Items(cell).contains("QFN", Qt::CaseInsensitive); }
bool SixteenMegahertzOrMore(const QString &cell) {
  auto found = QRegularExpression("([0-9.]+)(/[0-9.]+)? ?(kHz|MHz)").globalMatch(cell);
  while (found.hasNext()) {
    const QRegularExpressionMatch m = found.next();
    const double scale = m.captured(3) == "MHz" ? 1e6 : 1e3;
    if (m.captured(1).toDouble() * scale >= 16e6) return true;
    if (!m.captured(2).isEmpty() && m.captured(2).mid(1).toDouble() * scale >= 16e6) return true;
  }
  return false;
}

struct TCase {
  const char *Title;      // in the grid
  const char *FileTitle;  // in the family's file
  const char *Input;
  std::function<bool(const QString &)> Keeps;
};

class QuantityFiltersTest : public TFamilyWindowTest {
protected:
  // Each case typed into its column in each of the nine sample families that has the column;
  // the devices shown are those the plain reading of the file keeps. How many cases kept any.
  int CheckInEveryFamily(const std::vector<TCase> &cases) {
    int checked = 0;
    for (int family = 0; family < 9; ++family) {
      Choose(family);
      const QString name = Main().FamilyButton(family)->text().remove(u'&');
      const TFamilyFile file = ReadFamily(name);
      for (const TCase &c : cases) {
        int col = -1;
        for (int k = 1; k < Cells().ColCount(); ++k)
          if (Cells().Cells(k, 0) == c.Title) col = k;
        const qsizetype fileCol = file.Titles.indexOf(c.FileTitle);
        if (col < 0 || fileCol < 0) continue;
        QStringList expected;
        for (const QStringList &row : file.Rows)
          if (!row[0].trimmed().isEmpty() && fileCol < row.size() && c.Keeps(row[fileCol]))
            expected << row[0].section(u'>', -1).trimmed();
        TypeReplacing(Input(col), QString::fromUtf8(c.Input));
        EXPECT_TRUE(Input(col)->styleSheet().isEmpty()) << c.Input << ": " << Input(col)->toolTip().toStdString();
        QStringList shown = Shown();
        shown.sort();
        expected.sort();
        EXPECT_EQ(shown, expected) << name.toStdString() << ": " << c.Input;
        checked += expected.isEmpty() ? 0 : 1;
        TypeReplacing(Input(col), QString());
      }
    }
    return checked;
  }
};

TEST_F(QuantityFiltersTest, EachFormKeepsTheDevicesAPlainReadingOfTheFileKeeps) {
  Work.Write(QStringLiteral("Partscope.ini"), SettingsFileBytes(PARTSCOPE_SAMPLE_DATA "/", "3"));
  ShowActive();
  const std::vector<TCase> cases = {
      {"Supply", "Operation Voltage Range", "@3.3", HoldsThreePointThree},
      {"UART/SPI/I2C", "Digital Communication", "*ART>=2", TwoOrMoreArt},
      {"Packages", "Packages", "=QFN", HasQfn},
      {"Int OSC", "Internal Oscillator", ">=16MHz", SixteenMegahertzOrMore},
  };
  const int checked = CheckInEveryFamily(cases);
  EXPECT_GE(checked, 6);  // the forms kept devices in several families
}

// With the columns the files left out shown (View, then the command, with the keys): the
// temperature range and the price are read as quantities too.
bool HoldsOneHundredTwentyFive(const QString &cell) {
  auto found = QRegularExpression("(-?[0-9.]+) to (-?[0-9.]+)").globalMatch(cell);
  while (found.hasNext()) {
    const QRegularExpressionMatch m = found.next();
    if (m.captured(1).toDouble() <= 125 && 125 <= m.captured(2).toDouble()) return true;
  }
  return false;
}
bool UnderADollar(const QString &cell) {
  auto found = QRegularExpression("\\$([0-9.]+)").globalMatch(cell);
  while (found.hasNext())
    if (found.next().captured(1).toDouble() < 1) return true;
  return false;
}

TEST_F(QuantityFiltersTest, TheLeftOutColumnsAreReadAsQuantitiesToo) {
  Work.Write(QStringLiteral("Partscope.ini"), SettingsFileBytes(PARTSCOPE_SAMPLE_DATA "/", "3"));
  ShowActive();
  QStringList seen;
  WhenMenuAppears(QStringLiteral("Columns the files left out"), &seen);
  QTest::keyClick(&Window, Qt::Key_V, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !seen.isEmpty() && !QApplication::activePopupWidget(); }));
  ASSERT_TRUE(Window.AllFamilies()->LeftOutAction()->isChecked());
  const int checked = CheckInEveryFamily({
      {"Temperature Range", "Temperature Range", "@125", HoldsOneHundredTwentyFive},
      {"Volume Pricing", "Volume Pricing", "<$1", UnderADollar},
  });
  EXPECT_GE(checked, 3);  // both columns kept devices somewhere
}

// An input that starts as one of the forms and is none gets the red frame, says why in its
// tooltip, and filters nothing.
TEST_F(QuantityFiltersTest, AFormThatIsNoneIsRedWithTheReason) {
  Work.Write(QStringLiteral("Partscope.ini"), SettingsFileBytes(PARTSCOPE_SAMPLE_DATA "/", "3"));
  ShowActive();
  int supply = -1;
  for (int k = 1; k < Cells().ColCount(); ++k)
    if (Cells().Cells(k, 0) == "Supply") supply = k;
  ASSERT_GT(supply, 0);
  const int all = int(Shown().size());
  const struct {
    const char *Input, *Reason;
  } cases[] = {{"@", "A value is missing"}, {"@abc", "is not a quantity"}, {"UART>=x", "is not a count"}};
  for (const auto &c : cases) {
    TypeReplacing(Input(supply), QString::fromUtf8(c.Input));
    EXPECT_FALSE(Input(supply)->styleSheet().isEmpty()) << c.Input;
    EXPECT_TRUE(Input(supply)->toolTip().contains(c.Reason)) << Input(supply)->toolTip().toStdString();
    EXPECT_EQ(int(Shown().size()), all) << c.Input;
  }
}

}  // namespace
