// The sort by value through the real window on a sample family: a right click on a title's
// middle and the command picked from its menu put the devices in the order of what the column's
// cells state, smallest or largest value first and the cells without a value last, as a plain
// reading of each cell gives; the title shows the direction, "Selection" is not written, and a
// title click afterwards still sorts by its own rule.
#include "CellReading.h"
#include "FamilyWindow.h"
#include "SettingsBytes.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <QHeaderView>
#include <QTest>

#include <algorithm>
#include <numeric>
#include <optional>

namespace {

class SortByValueWindowTest : public TFamilyWindowTest {
protected:
  void SetUp() override {
    Work.Write(QStringLiteral("Partscope.ini"), SettingsFileBytes(PARTSCOPE_SAMPLE_DATA "/", "3"));
    ShowActive();
    ASSERT_GT(Cells().RowCount(), 20);
  }
  int Section(const QString &title) {
    for (int s = 0; s < Grid()->model()->columnCount(); ++s)
      if (Grid()->model()->headerData(s, Qt::Horizontal).toString() == title) return s;
    ADD_FAILURE() << title.toStdString();
    return 0;
  }
  // A right click on the middle of the title of a view column, and the command picked.
  QStringList PickOnTitle(int section, const QString &command) {
    Grid()->scrollTo(Grid()->model()->index(0, section));
    QHeaderView *titles = Grid()->horizontalHeader();
    const QPoint middle(titles->sectionViewportPosition(section) + titles->sectionSize(section) / 2,
                        Grid()->FilterHeader()->TitleHeight() / 2);
    return RightClickAndPick(titles->viewport(), middle, command);
  }
  // The devices in view sorted plainly: each shown cell of the column read on its own, the
  // smallest or largest of its quantities and range ends, the rows without one last, ties
  // in the order they were.
  QStringList PlainlySorted(int section, bool ascending) {
    struct TRow {
      QString Name;
      std::optional<double> Value;
    };
    std::vector<TRow> rows;
    for (int r = 0; r < Grid()->model()->rowCount(); ++r) {
      const TCellReading reading = ReadCell(Grid()->model()->index(r, section).data().toString());
      std::vector<double> all;
      for (const TQuantity &q : reading.Quantities) all.push_back(q.Value);
      for (const TRange &range : reading.Ranges) all.insert(all.end(), {range.Low.Value, range.High.Value});
      std::optional<double> value;
      if (!all.empty())
        value = ascending ? *std::min_element(all.begin(), all.end()) : *std::max_element(all.begin(), all.end());
      rows.push_back({Grid()->model()->headerData(r, Qt::Vertical).toString(), value});
    }
    std::stable_sort(rows.begin(), rows.end(), [&](const TRow &a, const TRow &b) {
      if (!a.Value || !b.Value) return a.Value && !b.Value;
      return ascending ? *a.Value < *b.Value : *a.Value > *b.Value;
    });
    QStringList names;
    for (const TRow &row : rows) names << row.Name;
    return names;
  }
};

TEST_F(SortByValueWindowTest, TheTitlesMenuSortsTheDevicesByWhatTheirCellsState) {
  struct TCase {
    const char *Title;
    const char *Command;
    bool Ascending;
  } const cases[] = {
      {"Int OSC", "Sort by value, descending", false},
      {"Supply", "Sort by value, descending", false},
      {"Supply", "Sort by value, ascending", true},
      {"MHZ", "Sort by value, descending", false},
  };
  const QByteArray settings = Settings();
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Title);
    const int section = Section(QString::fromUtf8(c.Title));
    const QStringList expected = PlainlySorted(section, c.Ascending);
    ASSERT_NE(Shown().join(u' '), expected.join(u' '));  // the command has something to do
    const QStringList menu = PickOnTitle(section, QString::fromUtf8(c.Command));
    EXPECT_TRUE(menu.contains("Sort by value, ascending") && menu.contains("Sort by value, descending"))
        << menu.join(", ").toStdString();
    EXPECT_EQ(Shown().join(u' '), expected.join(u' '));
    EXPECT_EQ(Grid()->horizontalHeader()->sortIndicatorSection(), section);
    EXPECT_EQ(Grid()->horizontalHeader()->sortIndicatorOrder(), c.Ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
  }
  EXPECT_EQ(Settings(), settings);

  // The title click keeps its own rule: by the text, ascending.
  const int supply = Section(QStringLiteral("Supply"));
  ClickTitle(supply);
  QStringList supplies;
  for (int r = 0; r < Grid()->model()->rowCount(); ++r) supplies << Grid()->model()->index(r, supply).data().toString();
  EXPECT_TRUE(std::is_sorted(supplies.begin(), supplies.end(),
                             [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; }));
  EXPECT_EQ(Grid()->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
}

}  // namespace
