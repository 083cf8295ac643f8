// The plot pane through the real window on a sample family: View → Plot with its keys, the
// points against the grid's rows, a click on a point, a rectangle dragged across it, the
// keyboard's cursor as a screen reader hears it, and Save plot.
#include "AccessibleTree.h"
#include "AllFamiliesControls.h"
#include "FamilyWindow.h"
#include "GridView.h"
#include "MainWindow.h"
#include "NearMissControls.h"
#include "PlotPane.h"
#include "PlotPointsItem.h"
#include "PlotText.h"
#include "PlotView.h"
#include "SettingsBytes.h"
#include "ShortlistControls.h"
#include "TextRules.h"
#include "UiSupport.h"
#include "ValueHistogramView.h"
#include "ValueListPopup.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QHelpEvent>
#include <QImage>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLogValueAxis>
#include <QPushButton>
#include <QScatterSeries>
#include <QTest>
#include <QToolTip>
#include <QValueAxis>

#include <set>

namespace {

// Fixture for tests that need a sample family loaded and the plot already showing. Its helpers
// read the table's cells directly, so the expected numbers come from the data and not from the
// plot under test. Tests use them together: Shown() gives the names, the cells give the values,
// and Pane()->Points() is compared with both.
class PlotTest : public TFamilyWindowTest {
protected:
  // The settings file has to be in the work folder before the window is shown, so that it comes up
  // on the sample data. A fatal failure in SetUp makes GoogleTest skip the test's body, so no test
  // runs against a hidden pane.
  void SetUp() override {
    Work.Write(QStringLiteral("Partscope.ini"), SettingsFileBytes(PARTSCOPE_SAMPLE_DATA "/", "3"));
    ShowActive();
    // From wherever the keyboard is: the grid's filter input.
    Input(Column("Pins"))->setFocus();
    // Sent to the widget with the focus, not to the window, so the shortcut is proved to work
    // while a line edit is taking the keys.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(Pane()->isVisible());
    // Lets the pending layout and paint events run, since the tests go on to ask for positions in
    // the view.
    QApplication::processEvents();
  }
  TPlotPane *Pane() { return Window.Plot(); }
  TPlotView *Plot() { return Pane()->View(); }
  // Looks for the title in header row 0, starting at column 1 because column 0 holds the device
  // names. An ASSERT cannot be used in a function that returns a value, so a missing title is
  // recorded as a failure and -1 is returned.
  int Column(const QString &title) {
    for (int col = 1; col < Cells().ColCount(); ++col)
      if (Cells().Cells(col, 0) == title) return col;
    ADD_FAILURE() << "no column " << title.toStdString();
    return -1;
  }
  // A plain reading: the cell is a decimal number, blanks around.
  static bool Number(const QString &cell, double &value) {
    // The conversion takes the whole cell or nothing: "28" is read as 28, while an empty cell or
    // "31 kHz-8 MHz" gives false and leaves 0 in value.
    bool ok = false;
    value = cell.trimmed().toDouble(&ok);
    return ok;
  }
  // The rows the grid shows whose Pins and Progr (Kb) are numbers, each with its two values.
  std::vector<std::tuple<QString, double, double>> RowsWithNumbers() {
    // For each name the grid shows, the table is searched for its row, so the result follows the
    // filters in force at the time of the call. Call it again after typing a filter; an earlier
    // result keeps the earlier rows.
    std::vector<std::tuple<QString, double, double>> rows;
    const int pins = Column("Pins"), progr = Column("Progr (Kb)");
    for (const QString &name : Shown()) {
      for (int row = 1; row < Cells().RowCount(); ++row) {
        if (Cells().Cells(0, row) != name) continue;
        double x = 0, y = 0;
        if (Number(Cells().Cells(pins, row), x) && Number(Cells().Cells(progr, row), y)) rows.emplace_back(name, x, y);
        // The search ends at the first row of that name whether or not its cells are numbers, so a
        // name shown adds one entry at most.
        break;
      }
    }
    return rows;
  }
  // A place is an index into Points().Places(): one spot of the plot, shared by the devices with
  // equal values. The point returned is in the viewport's coordinates, ready for a mouse event
  // sent there.
  QPoint PlaceCentre(int place) { return Plot()->PlacePosition(place); }
  // The accessibility tree is walked afresh at each call, so the text is the one a screen reader
  // would get now, after the latest key or filter.
  QString Description() {
    for (const TAccessibleNode &node : AccessibleTreeOf(&Window))
      if (node.Name.startsWith(QStringLiteral("Plot: "))) return node.Description;
    ADD_FAILURE() << "no plot in the accessibility tree";
    return QString();
  }
};

TEST_F(PlotTest, ShowsAPointForEveryRowWithNumbersInBothColumns) {
  EXPECT_EQ(Pane()->XChooser()->currentText(), "Pins");
  EXPECT_EQ(Pane()->YChooser()->currentText(), "Progr (Kb)");
  const auto rows = RowsWithNumbers();
  // Keeps the comparisons below from passing on an empty or nearly empty plot.
  ASSERT_GT(rows.size(), 20u);
  EXPECT_EQ(Pane()->Points().DeviceCount(), qsizetype(rows.size()));
  // Devices and places are counted apart: three devices with 28 pins and 32 Kb add three to the
  // device count but only one place. The set of pairs drops the repeats in the same way.
  std::set<std::pair<double, double>> places;
  for (const auto &[name, x, y] : rows) places.insert({x, y});
  EXPECT_EQ(Pane()->Points().Places().size(), places.size());
  // The legend names the family with its count.
  const QList<QLegendMarker *> markers = Plot()->chart()->legend()->markers();
  ASSERT_EQ(markers.size(), 1);
  EXPECT_EQ(markers[0]->label(), QStringLiteral("PIC18 MCU (%1)").arg(rows.size()));
  // A filter redraws it.
  TypeReplacing(Input(Column("Pins")), ">=40");
  EXPECT_EQ(Pane()->Points().DeviceCount(), qsizetype(RowsWithNumbers().size()));
  // Shows that the filter took rows away; without this the equality above would also hold if
  // nothing had been filtered.
  EXPECT_LT(RowsWithNumbers().size(), rows.size());
  TypeReplacing(Input(Column("Pins")), "");
  Window.resize(1400, 900);
  Window.resizeDocks({Pane()}, {360}, Qt::Vertical);
  QApplication::processEvents();
  SaveScreenshot(&Window, QStringLiteral("plot"));
}

TEST_F(PlotTest, AClickOnAPointHighlightsItsDeviceAndEachClickTheNextThere) {
  const TPlotPoints &points = Pane()->Points();
  int place = -1;
  // Stops at the first place that holds at least two devices, since a second click can only move
  // on to another device where there is one.
  for (size_t i = 0; i < points.Places().size() && place < 0; ++i)
    if (points.Places()[i].Count >= 2) place = int(i);
  ASSERT_GE(place, 0);
  const TPlotPlace &where = points.Places()[size_t(place)];
  // The devices of a place lie side by side in Rows(), from First on, each entry being a table
  // row. With First 7 and Count 2, the first click must highlight the row in Rows()[7] and the
  // second the row in Rows()[8].
  for (int k = 0; k < 2; ++k) {
    QTest::mouseClick(Plot()->viewport(), Qt::LeftButton, {}, PlaceCentre(place));
    const int row = points.Rows()[size_t(where.First + k)];
    EXPECT_EQ(Grid()->ShownHighlightedRow(), row) << k;
    const auto rows = RowsWithNumbers();
    double x = 0, y = 0;
    // The highlighted row's own cells must hold the values of the place clicked, which ties the
    // plot's indexes back to the table.
    ASSERT_TRUE(Number(Cells().Cells(Column("Pins"), row), x) && Number(Cells().Cells(Column("Progr (Kb)"), row), y));
    EXPECT_EQ(x, where.X);
    EXPECT_EQ(y, where.Y);
  }
}

TEST_F(PlotTest, AHighlightedRowRingsItsPointAndCtrlDInThePlotMarksTheCursorsDevice) {
  ClickRowHeader(3);
  const int row = Grid()->ShownHighlightedRow();
  // Two steps lead from the grid to the plot: table row to device, then device to place. The
  // device is negative if the row is not plotted, so that is checked before it is used as an
  // index.
  const int device = Pane()->Points().DeviceOfRow(row);
  ASSERT_GE(device, 0);
  EXPECT_EQ(Plot()->Points()->HighlightedPlace(), Pane()->Points().PlaceOfDevice(device));

  Plot()->setFocus();
  // End puts the plot's cursor on the last device, which is why the shortlist is then compared
  // with the entry at DeviceCount() - 1 and not with the row highlighted before.
  QTest::keyClick(Plot(), Qt::Key_End);
  QTest::keyClick(Plot(), Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(Window.Shortlist()->CompareButton()->text(), "Compare (1)");
  const int last = int(Pane()->Points().DeviceCount()) - 1;
  EXPECT_EQ(Window.State().Shortlist().Devices().at(0).Key.Name,
            Cells().Cells(0, Pane()->Points().Rows()[size_t(last)]));
  EXPECT_TRUE(Plot()->Points()->Marked(Pane()->Points().PlaceOfDevice(last)));
}

TEST_F(PlotTest, AShiftDragZoomsWithoutFilteringAndADoubleClickShowsAll) {
  auto *x = qobject_cast<QValueAxis *>(Plot()->chart()->axes(Qt::Horizontal).value(0));
  ASSERT_TRUE(x);
  // The full ranges are kept to show that the drag narrows the axis and that the double click
  // brings back exactly the same ends.
  const double min = x->min(), max = x->max();
  const QRect area = Plot()->chart()->plotArea().toRect();
  // The drag runs from a quarter to half of the area's width and nearly its whole height, 4 pixels
  // short of the top and bottom edges.
  const QPoint from = Plot()->mapFromScene(area.topLeft() + QPoint(area.width() / 4, 4));
  const QPoint to = Plot()->mapFromScene(area.topLeft() + QPoint(area.width() / 2, area.height() - 4));
  QTest::mousePress(Plot()->viewport(), Qt::LeftButton, Qt::ShiftModifier, from);
  // QTest::mouseMove takes no keyboard modifiers, so the move is built by hand, with the left
  // button held and Shift down as in the press and the release.
  QMouseEvent move(QEvent::MouseMove, to, Plot()->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                   Qt::ShiftModifier);
  QApplication::sendEvent(Plot()->viewport(), &move);
  QTest::mouseRelease(Plot()->viewport(), Qt::LeftButton, Qt::ShiftModifier, to);
  // Both filter inputs must still be empty: with Shift held the rectangle changes the view only.
  EXPECT_EQ(Input(Column("Pins"))->text(), "");
  EXPECT_EQ(Input(Column("Progr (Kb)"))->text(), "");
  // The axis is asked of the chart again after each change of view, so the test does not depend on
  // the chart keeping the same axis object.
  x = qobject_cast<QValueAxis *>(Plot()->chart()->axes(Qt::Horizontal).value(0));
  EXPECT_GT(x->min(), min);
  // The drag ended at the middle of the area, and an eighth of the range is allowed on top. For an
  // axis from 0 to 80 the new upper end must lie under 40 + 10 = 50.
  EXPECT_LT(x->max(), (min + max) / 2 + (max - min) / 8);
  QTest::mouseDClick(Plot()->viewport(), Qt::LeftButton, {}, from);
  x = qobject_cast<QValueAxis *>(Plot()->chart()->axes(Qt::Horizontal).value(0));
  EXPECT_EQ(x->min(), min);
  EXPECT_EQ(x->max(), max);
}

TEST_F(PlotTest, ADragWritesBothRangesAndTheCountFollows) {
  const TPlotPoints points = Pane()->Points();  // the plot follows the filter
  // From the smallest pair of values to a place up and to the right of it.
  int low = 0, high = 0;
  // The lowest place is the one with the smallest sum of its two values; on a tie the earlier one
  // stays.
  for (size_t i = 0; i < points.Places().size(); ++i) {
    if (points.Places()[i].X + points.Places()[i].Y < points.Places()[size_t(low)].X + points.Places()[size_t(low)].Y)
      low = int(i);
  }
  // Takes the last place in the list that is above the lowest one in both values and within 44 and
  // 64. It need not be the largest such place; it only has to span a real rectangle.
  for (size_t i = 0; i < points.Places().size(); ++i) {
    const TPlotPlace &p = points.Places()[i];
    if (p.X > points.Places()[size_t(low)].X && p.Y > points.Places()[size_t(low)].Y && p.X <= 44 && p.Y <= 64)
      high = int(i);
  }
  ASSERT_NE(low, high);
  // Each end is moved 6 pixels outwards so that both points lie inside the rectangle. Screen y
  // grows downwards, so a lowest point at (100, 300) gives a start at (94, 306), to its left and
  // below it.
  const QPoint from = PlaceCentre(low) + QPoint(-6, 6), to = PlaceCentre(high) + QPoint(6, -6);
  QTest::mousePress(Plot()->viewport(), Qt::LeftButton, {}, from);
  // The way is cut into five moves so that the view sees a drag and not a jump. From x 94 to 194
  // they fall at 114, 134, 154, 174 and 194, the last one on the end point itself.
  for (int step = 1; step <= 5; ++step) {
    QMouseEvent move(QEvent::MouseMove, from + (to - from) * step / 5,
                     Plot()->viewport()->mapToGlobal(from + (to - from) * step / 5), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(Plot()->viewport(), &move);
  }
  QTest::mouseRelease(Plot()->viewport(), Qt::LeftButton, {}, to);
  const QString pins = Input(Column("Pins"))->text(), progr = Input(Column("Progr (Kb)"))->text();
  ASSERT_TRUE(pins.contains(u'~')) << pins.toStdString();
  ASSERT_TRUE(progr.contains(u'~')) << progr.toStdString();
  // The input holds the range as low~high: "28~44" splits at the tilde into 28 and 44.
  const double pinsLow = pins.section(u'~', 0, 0).toDouble(), pinsHigh = pins.section(u'~', 1).toDouble();
  const double progrLow = progr.section(u'~', 0, 0).toDouble(), progrHigh = progr.section(u'~', 1).toDouble();
  // Compared with "at most" and "at least", because the ends written may lie a little outside the
  // points that the rectangle encloses.
  EXPECT_LE(pinsLow, points.Places()[size_t(low)].X);
  EXPECT_GE(pinsHigh, points.Places()[size_t(high)].X);
  // The count is that of the rows whose two numbers lie in both ranges.
  qsizetype inside = 0;
  // Counts over the whole table and not over the rows shown, so the expected number does not
  // depend on the filter being tested.
  for (int row = 1; row < Cells().RowCount(); ++row) {
    double x = 0, y = 0;
    if (Number(Cells().Cells(Column("Pins"), row), x) && Number(Cells().Cells(Column("Progr (Kb)"), row), y) &&
        x >= pinsLow && x <= pinsHigh && y >= progrLow && y <= progrHigh)
      ++inside;
  }
  EXPECT_EQ(Grid()->model()->rowCount(), inside);
  EXPECT_TRUE(Count().startsWith(QString::number(inside) + QStringLiteral(" of "))) << Count().toStdString();
  EXPECT_EQ(Pane()->Points().DeviceCount(), inside);
  // Undone as any input is: Escape clears it, Ctrl+Z brings it back.
  QLineEdit *pinsInput = Input(Column("Pins"));
  pinsInput->setFocus();
  QTest::keyClick(pinsInput, Qt::Key_Escape);
  EXPECT_EQ(pinsInput->text(), "");
  // With Pins cleared only the other range still filters. Pins must still be a number here, since
  // a row without one has no point in the plot even if the grid shows it.
  qsizetype underProgr = 0;
  for (int row = 1; row < Cells().RowCount(); ++row) {
    double x = 0, y = 0;
    if (Number(Cells().Cells(Column("Pins"), row), x) && Number(Cells().Cells(Column("Progr (Kb)"), row), y) &&
        y >= progrLow && y <= progrHigh)
      ++underProgr;
  }
  EXPECT_EQ(Pane()->Points().DeviceCount(), underProgr);
  // The undo goes to the same input that was cleared, and the plot must come back with it, not
  // only the text.
  QTest::keyClick(pinsInput, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(pinsInput->text(), pins);
  EXPECT_EQ(Pane()->Points().DeviceCount(), inside);
}

TEST_F(PlotTest, TheKeyboardCursorReachesEveryDeviceAndTheDescriptionFollows) {
  // Tab from the grid (Ctrl+Tab leaves it) comes round to the plot.
  Grid()->setFocus();
  QTest::keyClick(Grid(), Qt::Key_Tab, Qt::ControlModifier);
  // The limit of 400 steps ends the loop if the focus never comes round to the plot; the assertion
  // after it then reports that instead of the test hanging.
  for (int i = 0; i < 400 && QApplication::focusWidget() != Plot(); ++i)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), Plot());
  QTest::keyClick(Plot(), Qt::Key_Home);
  const auto rows = RowsWithNumbers();
  std::set<QString> heard;
  // The description is read before each Page Down, so the device that Home chose is heard as well.
  // As many readings as there are devices reach the last one.
  for (size_t i = 0; i < rows.size(); ++i) {
    const QString description = Description();
    ASSERT_TRUE(description.startsWith(QStringLiteral("%1 devices; ").arg(rows.size()))) << description.toStdString();
    // Cuts the device's name out of the text: from "150 devices; PIC18F2550: ..." the part after
    // the first semicolon is trimmed and then ended at the first colon, which leaves "PIC18F2550".
    heard.insert(description.section(u';', 1).trimmed().section(u':', 0, 0));
    QTest::keyClick(Plot(), Qt::Key_PageDown);
  }
  std::set<QString> names;
  for (const auto &[name, x, y] : rows) names.insert(name);
  EXPECT_EQ(heard, names);
  // An arrow moves to another place, and Enter highlights the device the cursor is on.
  QTest::keyClick(Plot(), Qt::Key_Home);
  const QString first = Description();
  QTest::keyClick(Plot(), Qt::Key_Right);
  EXPECT_NE(Description(), first);
  QTest::keyClick(Plot(), Qt::Key_Return);
  const int row = Grid()->ShownHighlightedRow();
  // Row 0 is the header, so a device's row is 1 or more.
  ASSERT_GE(row, 1);
  // The colon is part of the text looked for, so a name that is only the beginning of a longer one
  // does not match.
  EXPECT_TRUE(Description().contains(Cells().Cells(0, row) + u':')) << Description().toStdString();
}

TEST_F(PlotTest, SavePlotWritesAPictureThatOpens) {
  const QString file = Work.Path() + QStringLiteral("/plot.png");
  // The answer is set up before the menu is used, because it has to be waiting when the dialog
  // appears.
  WhenFileDialog(QStringLiteral("SavePlotDialog"), file, QStringLiteral("PNG picture (*.png)"));
  RightClickAndPick(Plot()->viewport(), Plot()->viewport()->rect().center(), QStringLiteral("Save plot…"));
  // QImage is null when the file is missing or cannot be decoded, so this one check covers both
  // the writing and the format.
  QImage picture(file);
  ASSERT_FALSE(picture.isNull());
  // The picture is measured in device pixels: a view of 800 by 360 on a screen with ratio 2 gives
  // 1600 by 720.
  EXPECT_EQ(picture.size(), Plot()->size() * Plot()->devicePixelRatio());
}

// Holds the window through a pointer so that one test can close it and build a second one over the
// same work folder, as a restart of the program does.
class PlotRestartTest : public TWindowTest {
protected:
  TMainWindow &Main() override { return *Window; }
  // The new window is built before the assignment destroys the old one. A test must therefore
  // close the old window first, so that its settings are in the file by the time the new one needs
  // them.
  void Start() {
    Window = std::make_unique<TMainWindow>();
    ShowActive();
  }
  TPlotPane *Pane() { return Window->Plot(); }
  std::unique_ptr<TMainWindow> Window;
};

// The axes chosen with the keys, a log scale, all families in their colours with their counts,
// and all of it again after a restart; the pane's close box hides it.
TEST_F(PlotRestartTest, TheChoicesAndAllFamiliesComeBackAfterARestart) {
  Work.Write(QStringLiteral("Partscope.ini"), SettingsFileBytes(PARTSCOPE_SAMPLE_DATA "/", "3"));
  Start();
  QTest::keyClick(Grid(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(Pane()->isVisible());
  QComboBox *y = Pane()->YChooser();
  y->setFocus();
  // Steps down until the wanted column is chosen, and at most as many times as there are entries,
  // so a missing column ends in the assertion below.
  for (int i = 0; i < y->count() && y->currentText() != "RAM (B)"; ++i) QTest::keyClick(y, Qt::Key_Down);
  ASSERT_EQ(y->currentText(), "RAM (B)");
  // A click 8 pixels from the left edge lands on the check box's own square. The centre of a
  // widget stretched wide can lie beyond its text, where a click does not toggle it.
  QTest::mouseClick(Pane()->LogY(), Qt::LeftButton, {}, QPoint(8, Pane()->LogY()->height() / 2));
  ASSERT_TRUE(Pane()->LogY()->isChecked());
  EXPECT_TRUE(qobject_cast<QLogValueAxis *>(Pane()->View()->chart()->axes(Qt::Vertical).value(0)));

  QCheckBox *all = Window->AllFamilies()->CheckBox();
  QTest::mouseClick(all, Qt::LeftButton, {}, QPoint(8, all->height() / 2));
  // The families are read after the click, so the view's kind and the table may only be looked at
  // once this returns.
  WaitForReadingIn(*Window);
  ASSERT_EQ(Window->Views().Kind(), TGridViewKind::AllFamilies);
  // Each family's count, read plainly: rows of the family whose Pins and RAM (B) are numbers,
  // RAM above 0 on the log axis.
  const TStringGrid &grid = Window->Form().StringGrid1;
  int pins = -1, ram = -1;
  for (int col = 1; col < grid.ColCount(); ++col) {
    if (grid.Cells(col, 0) == "Pins") pins = col;
    if (grid.Cells(col, 0) == "RAM (B)") ram = col;
  }
  std::map<QString, int> counts;
  for (int row = 1; row < grid.RowCount(); ++row) {
    bool okPins = false, okRam = false;
    grid.Cells(pins, row).trimmed().toDouble(&okPins);
    const double bytes = grid.Cells(ram, row).trimmed().toDouble(&okRam);
    // In the view of all families column 1 holds the family's name. Zero has no place on a
    // logarithmic axis, so such rows are left out of the expected count.
    if (okPins && okRam && bytes > 0) ++counts[grid.Cells(1, row)];
  }
  QStringList expected, legend;
  for (const auto &[family, count] : counts) expected << QStringLiteral("%1 (%2)").arg(family).arg(count);
  for (QLegendMarker *marker : Pane()->View()->chart()->legend()->markers()) legend << marker->label();
  // The map gives its families in order of name, while the legend has an order of its own, so the
  // legend is sorted before the two are compared.
  legend.sort();
  EXPECT_EQ(legend, expected);
  EXPECT_EQ(counts.size(), 9u);

  // Closing comes before the settings are read, as the checks below look for what the window
  // leaves behind in the file.
  Window->close();
  const QByteArray settings = Settings();
  // The line end is part of the text looked for, so that a longer value beginning with the same
  // characters would not pass.
  EXPECT_TRUE(settings.contains("Plot=1\r\n")) << settings.toStdString();
  EXPECT_TRUE(settings.contains("PlotY=RAM (B)\r\n")) << settings.toStdString();
  EXPECT_TRUE(settings.contains("PlotLogY=1\r\n")) << settings.toStdString();
  EXPECT_FALSE(settings.contains("PlotX=")) << "Pins is the first choice";

  Start();
  ASSERT_TRUE(Pane()->isVisible());
  EXPECT_EQ(Pane()->YChooser()->currentText(), "RAM (B)");
  EXPECT_TRUE(Pane()->LogY()->isChecked());
  // Nine markers show that the view of all families came back too, and not only the choices of the
  // plot.
  EXPECT_EQ(Pane()->View()->chart()->legend()->markers().size(), 9);
  Pane()->close();
  // The close box must have the same effect as the menu command: the stored choice and the
  // command's check mark both go off.
  EXPECT_FALSE(Window->State().PlotChoice().Shown);
  EXPECT_FALSE(Pane()->ShowAction()->isChecked());
}

class HistogramTest : public TFamilyWindowTest {};

// The Pins value list of a sample family: its histogram counts the rows with numbers under the
// other filters, and a drag across it writes the range into the input.
TEST_F(HistogramTest, CountsTheValuesAndADragWritesTheRange) {
  Work.Write(QStringLiteral("Partscope.ini"), SettingsFileBytes(PARTSCOPE_SAMPLE_DATA "/", "3"));
  ShowActive();
  int pins = -1, progr = -1;
  for (int col = 1; col < Cells().ColCount(); ++col) {
    if (Cells().Cells(col, 0) == "Pins") pins = col;
    if (Cells().Cells(col, 0) == "Progr (Kb)") progr = col;
  }
  // The filter on the other column is set before the list is opened, so the histogram has to leave
  // out the rows which that filter hides.
  TypeReplacing(Input(progr), ">=32");
  TValueListPopup *popup = OpenValueList(pins);
  ASSERT_TRUE(popup);
  auto *histogram = popup->findChild<TValueHistogramView *>();
  ASSERT_TRUE(histogram);
  EXPECT_TRUE(histogram->isVisible());
  qsizetype counted = 0, expected = 0;
  // Every counted row falls in one bin, so the sum over the bins can be compared with a plain
  // count of rows, however the bins are cut.
  for (const THistogramBin &bin : histogram->Histogram().Bins) counted += bin.Count;
  for (int row = 1; row < Cells().RowCount(); ++row) {
    bool pinsNumber = false, progrNumber = false;
    Cells().Cells(pins, row).trimmed().toDouble(&pinsNumber);
    const double kb = Cells().Cells(progr, row).trimmed().toDouble(&progrNumber);
    if (pinsNumber && progrNumber && kb >= 32 && !Cells().Cells(0, row).trimmed().isEmpty()) ++expected;
  }
  EXPECT_EQ(counted, expected);
  const int y = histogram->height() / 2;
  // The ends 28.5 and 39.5 lie between whole pin counts, so neither end of the drag falls on a
  // value of the column.
  QTest::mousePress(histogram, Qt::LeftButton, {}, QPoint(int(histogram->XOf(28.5)), y));
  QTest::mouseMove(histogram, QPoint(int(histogram->XOf(34)), y));
  QTest::mouseRelease(histogram, Qt::LeftButton, {}, QPoint(int(histogram->XOf(39.5)), y));
  // Releasing the button finishes the choice: the list closes by itself, and the range is then
  // found in the input.
  EXPECT_FALSE(popup->isVisible());
  const QString written = Input(pins)->text();
  ASSERT_TRUE(written.contains(u'~')) << written.toStdString();
  // The written range has to cover the span dragged, so it may begin below 28.5. Its upper end
  // must reach at least 39, the last whole count under 39.5.
  EXPECT_LE(written.section(u'~', 0, 0).toDouble(), 28.5);
  EXPECT_GE(written.section(u'~', 1).toDouble(), 39);
  qsizetype inside = 0;
  for (int row = 1; row < Cells().RowCount(); ++row) {
    bool ok = false, okKb = false;
    const double value = Cells().Cells(pins, row).trimmed().toDouble(&ok);
    const double kb = Cells().Cells(progr, row).trimmed().toDouble(&okKb);
    if (ok && okKb && kb >= 32 && value >= written.section(u'~', 0, 0).toDouble() &&
        value <= written.section(u'~', 1).toDouble() && !Cells().Cells(0, row).trimmed().isEmpty())
      ++inside;
  }
  EXPECT_EQ(Grid()->model()->rowCount(), inside);
}

// What a person finds in the picture: the texts the chart's scene draws (titles, labels, the
// legend's entries) with where they lie in the view, and the window at a desktop's size with the
// pane shown again there.
class PlotSightTest : public PlotTest {
protected:
  struct TDrawnText {
    QString Text;
    QRectF At;
  };
  // The chart's texts are found as items of its scene, of either text class, since neither derives
  // from the other. Each rectangle is taken in scene coordinates, which also covers a rotated axis
  // title, and then mapped to the view so that it can be compared with what is visible.
  std::vector<TDrawnText> DrawnTexts() {
    std::vector<TDrawnText> texts;
    for (QGraphicsItem *item : Plot()->scene()->items()) {
      if (!item->isVisible()) continue;
      if (auto *text = dynamic_cast<QGraphicsTextItem *>(item))
        texts.push_back({text->toPlainText(), Plot()->mapFromScene(text->sceneBoundingRect()).boundingRect()});
      else if (auto *simple = dynamic_cast<QGraphicsSimpleTextItem *>(item))
        texts.push_back({simple->text(), Plot()->mapFromScene(simple->sceneBoundingRect()).boundingRect()});
    }
    return texts;
  }
  // Whether a text is drawn whole, inside the view (and inside `within` where given).
  bool DrawnWhole(const QString &wanted, const QRectF &within = QRectF()) {
    // The whole text must match, so a label shortened with dots counts as not drawn. A null
    // rectangle for the second limit means that only the view's own edges count.
    for (const TDrawnText &text : DrawnTexts())
      if (text.Text == wanted && QRectF(Plot()->rect()).contains(text.At) &&
          (within.isNull() || within.contains(text.At)))
        return true;
    return false;
  }
  void AtDesktopSize(const QSize &size) {
    Window.resize(size);
    QApplication::processEvents();
    // Pressed twice: the first hides the pane and the second shows it again, so it is laid out
    // anew in the resized window. An odd number of presses would leave it hidden.
    for (int k = 0; k < 2; ++k)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(Pane()->isVisible());
    QApplication::processEvents();
  }
  void ShowAllFamilies() {
    QCheckBox *all = Window.AllFamilies()->CheckBox();
    QTest::mouseClick(all, Qt::LeftButton, {}, QPoint(8, all->height() / 2));
    WaitForReadingIn(Window);
    // A failed ASSERT in a helper leaves only the helper; the test that called it runs on with the
    // failure recorded.
    ASSERT_EQ(Window.Views().Kind(), TGridViewKind::AllFamilies);
    QApplication::processEvents();
  }
  // Chooses a column as an axis with the keys, as a user does.
  void ChooseAxis(QComboBox *chooser, const QString &title) {
    chooser->setFocus();
    // Home goes to the first entry, so that stepping down can reach any column, including one
    // above the current choice.
    QTest::keyClick(chooser, Qt::Key_Home);
    for (int i = 0; i < chooser->count() && chooser->currentText() != title; ++i)
      QTest::keyClick(chooser, Qt::Key_Down);
    ASSERT_EQ(chooser->currentText(), title);
  }
  // The mouse moved onto a point and resting there: the platform then asks for the tooltip.
  QString TooltipAt(const QPoint &at) {
    QTest::mouseMove(Plot()->viewport(), at);
    // The tooltip event is sent directly, so the test does not have to wait out the platform's
    // delay before a tooltip appears.
    QHelpEvent help(QEvent::ToolTip, at, Plot()->viewport()->mapToGlobal(at));
    QApplication::sendEvent(Plot()->viewport(), &help);
    QTest::qWait(500);  // a tooltip hidden fades out after a while
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  }
  // Turns fractions of the plot area into a point of the view: (0, 0) is the top left and (1, 1)
  // the bottom right, so a larger fy means a smaller value on the vertical axis. With the area's
  // left at 50 and a width of 400, fx 0.25 gives 150 in the chart's coordinates, which are then
  // mapped through the scene.
  QPoint InArea(double fx, double fy) {
    const QRectF area = Plot()->chart()->plotArea();
    return Plot()->mapFromScene(
        Plot()->chart()->mapToScene(QPointF(area.left() + fx * area.width(), area.top() + fy * area.height())));
  }
  // A whole drag: press, five moves and release, all with the same modifiers. The moves are built
  // by hand because QTest's own cannot carry modifiers. The end may lie outside the view.
  void Drag(const QPoint &from, const QPoint &to, Qt::KeyboardModifiers modifiers) {
    QTest::mousePress(Plot()->viewport(), Qt::LeftButton, modifiers, from);
    for (int step = 1; step <= 5; ++step) {
      const QPoint at = from + (to - from) * step / 5;
      QMouseEvent move(QEvent::MouseMove, at, Plot()->viewport()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                       modifiers);
      QApplication::sendEvent(Plot()->viewport(), &move);
    }
    QTest::mouseRelease(Plot()->viewport(), Qt::LeftButton, modifiers, to);
  }
  // The first axis in that direction, or null if the chart has none. Ask again after a redraw and
  // do not keep the pointer.
  QAbstractAxis *Axis(Qt::Orientation orientation) { return Plot()->chart()->axes(orientation).value(0); }
};

TEST_F(PlotSightTest, RestingTheMouseOnAMarkerTellsOfItsDevices) {
  ShowAllFamilies();
  // Memory sizes apart, so that crowded places stand alone.
  QTest::mouseClick(Pane()->LogY(), Qt::LeftButton, {}, QPoint(8, Pane()->LogY()->height() / 2));
  const TPlotPoints &points = Pane()->Points();
  // Holds one position for each place, under the same index as Places(), in the chart's
  // coordinates.
  const std::vector<QPointF> &screen = Plot()->Points()->Screen();
  // A marker no other marker lies near.
  const auto alone = [&](size_t i, double distance) {
    for (size_t k = 0; k < screen.size(); ++k)
      if (k != i && QLineF(screen[k], screen[i]).length() < distance) return false;
    return true;
  };
  // The single marker needs 20 free pixels around it so that the mouse can mean no other. The
  // crowded one is the fullest place with nothing within 1.5 pixels, a weaker demand because full
  // places often have close neighbours.
  int single = -1, crowded = -1;
  for (size_t i = 0; i < points.Places().size(); ++i) {
    if (single < 0 && points.Places()[i].Count == 1 && alone(i, 20)) single = int(i);
    if (!alone(i, 1.5)) continue;
    if (crowded < 0 || points.Places()[i].Count > points.Places()[size_t(crowded)].Count) crowded = int(i);
  }
  ASSERT_GE(single, 0);
  // More than ten devices are needed, or the closing line that counts the rest would go untested.
  ASSERT_GT(points.Places()[size_t(crowded)].Count, 10);
  for (const int place : {single, crowded}) {
    const TPlotPlace &where = points.Places()[size_t(place)];
    const QStringList lines = TooltipAt(PlaceCentre(place)).split(u'\n');
    // Up to ten devices get a line each, and one more line stands for the rest: 1 device gives 1
    // line, 10 give 10, and 14 give 11, the last reading "and 4 more".
    ASSERT_EQ(lines.size(), std::min(where.Count, 10) + (where.Count > 10 ? 1 : 0)) << lines.join(u'|').toStdString();
    for (int k = 0; k < std::min(where.Count, 10); ++k)
      EXPECT_TRUE(lines[k].startsWith(Cells().Cells(0, points.Rows()[size_t(where.First + k)]) + u' '))
          << lines[k].toStdString();
    if (where.Count > 10) {
      EXPECT_EQ(lines.back(), QStringLiteral("and %1 more").arg(where.Count - 10));
    }
  }
  // Away from the points, none.
  EXPECT_EQ(TooltipAt(InArea(0.999, 0.001)), QString());
}

TEST_F(PlotSightTest, TheLegendNamesEveryFamilyAtADesktopsSize) {
  ShowAllFamilies();
  for (const QSize size : {QSize(1280, 800), QSize(1024, 768)}) {
    AtDesktopSize(size);
    // And with the pane as small as it lets the user make it.
    Window.resizeDocks({Pane()}, {1}, Qt::Vertical);
    QApplication::processEvents();
    // Widened by a pixel on each side, since mapping to the view rounds to whole pixels and a
    // label at the legend's edge could otherwise seem to stick out.
    const QRectF legend =
        Plot()->mapFromScene(Plot()->chart()->legend()->sceneBoundingRect()).boundingRect().adjusted(-1, -1, 1, 1);
    ASSERT_EQ(Pane()->Points().Families().size(), 9u);
    for (const TPlotFamily &family : Pane()->Points().Families()) {
      const QString entry = QStringLiteral("%1 (%2)").arg(family.Name).arg(family.Count);
      EXPECT_TRUE(DrawnWhole(entry, legend)) << entry.toStdString() << " at " << size.width();
    }
  }
}

TEST_F(PlotSightTest, TheAxisTitlesAreDrawnWholeAtThePanesFirstSize) {
  ShowAllFamilies();
  AtDesktopSize(QSize(1024, 768));
  Window.resizeDocks({Pane()}, {1}, Qt::Vertical);
  QApplication::processEvents();
  EXPECT_TRUE(DrawnWhole(QStringLiteral("Progr (Kb)")));
  EXPECT_TRUE(DrawnWhole(QStringLiteral("Pins")));
  for (const QString &title : {QStringLiteral("RAM (B)"), QStringLiteral("Int OSC")}) {
    ChooseAxis(Pane()->YChooser(), title);
    // The title is read from the axis and not taken from the column's name, because a column of
    // quantities adds its unit to it, as in "Int OSC (MHz)".
    const QString axisTitle = qobject_cast<QAbstractAxis *>(Axis(Qt::Vertical))->titleText();
    EXPECT_TRUE(DrawnWhole(axisTitle)) << axisTitle.toStdString();
  }
  // In the picture saved, as on screen.
  const QImage picture = Plot()->grab().toImage();
  EXPECT_EQ(picture.size(), Plot()->size() * Plot()->devicePixelRatio());
}

TEST_F(PlotSightTest, TheHighlightedRowStaysRingedThroughADoubleClickEscapeAndAZoom) {
  ClickRowHeader(3);
  const int row = Grid()->ShownHighlightedRow();
  const int place = Pane()->Points().PlaceOfDevice(Pane()->Points().DeviceOfRow(row));
  ASSERT_GE(place, 0);
  ASSERT_EQ(Plot()->Points()->HighlightedPlace(), place);
  // The double click falls near the top right corner, away from the highlighted point. The ring
  // must outlast it and each of the steps after it.
  QTest::mouseDClick(Plot()->viewport(), Qt::LeftButton, {}, InArea(0.99, 0.01));
  EXPECT_EQ(Plot()->Points()->HighlightedPlace(), place) << "double click";
  QTest::keyClick(Plot(), Qt::Key_Escape);
  EXPECT_EQ(Plot()->Points()->HighlightedPlace(), place) << "Escape";
  // A zoom over nearly the whole area redraws the plot while the highlighted device should still
  // be in view.
  Drag(InArea(0.01, 0.01), InArea(0.99, 0.99), Qt::ShiftModifier);
  EXPECT_EQ(Plot()->Points()->HighlightedPlace(), place) << "zoom";
  EXPECT_EQ(Grid()->ShownHighlightedRow(), row);
}

TEST_F(PlotSightTest, AShiftDragPartlyOutsideZoomsIntoTheAxesShown) {
  // Gives the axis's two ends, or 0 and 0 when it is not a linear axis; the assertion that yMin is
  // below yMax catches that second case.
  const auto range = [this](Qt::Orientation orientation) {
    auto *axis = qobject_cast<QValueAxis *>(Axis(orientation));
    return axis ? std::pair{axis->min(), axis->max()} : std::pair{0.0, 0.0};
  };
  const auto [xMin, xMax] = range(Qt::Horizontal);
  const auto [yMin, yMax] = range(Qt::Vertical);
  ASSERT_LT(yMin, yMax);
  // From inside the area to below and left of it.
  const QRectF area = Plot()->chart()->plotArea();
  // Ends 30 pixels to the left of the area and more than half its height below it, so the
  // rectangle has to be cut to the area before it becomes a range.
  Drag(InArea(0.5, 0.5), InArea(0, 1) + QPoint(-30, int(area.height() / 2) + 20), Qt::ShiftModifier);
  const auto [xMin2, xMax2] = range(Qt::Horizontal);
  const auto [yMin2, yMax2] = range(Qt::Vertical);
  // The lower left quarter was dragged over: on an axis from 0 to 80 the upper end falls to about
  // 40, while the lower end must not go under 0 although the mouse went past it.
  EXPECT_GE(xMin2, xMin);
  EXPECT_LT(xMax2, xMax);
  EXPECT_GE(yMin2, yMin);
  EXPECT_LT(yMax2, yMax);
  EXPECT_LT(yMax2 - yMin2, yMax - yMin);
}

TEST_F(PlotSightTest, AQuantityAxisAndTheDescriptionWriteValuesWithTheUnitsPrefix) {
  ChooseAxis(Pane()->YChooser(), QStringLiteral("Int OSC"));
  ASSERT_GT(Pane()->Points().DeviceCount(), 0);
  EXPECT_TRUE(DrawnWhole(QStringLiteral("Int OSC (MHz)")));
  // All the drawn texts are joined and searched for "e+", which would mean a large frequency was
  // written with an exponent.
  QStringList labels;
  for (const TDrawnText &text : DrawnTexts()) labels << text.Text;
  EXPECT_FALSE(labels.join(u'|').contains(QStringLiteral("e+"))) << labels.join(u'|').toStdString();
  // The cursor through every device: each value in Hz with its prefix, as the cells write them.
  Plot()->setFocus();
  QTest::keyClick(Plot(), Qt::Key_Home);
  bool range = false;
  for (qsizetype i = 0; i < Pane()->Points().DeviceCount(); ++i) {
    // Takes what follows the column's title in the description, which is the value as it is
    // spoken.
    const QString heard = Description().section(QStringLiteral("Int OSC "), 1);
    // Three zeros in a row would betray a value without a fitting prefix, such as 8000 kHz in
    // place of 8 MHz.
    EXPECT_FALSE(heard.contains(QStringLiteral("e+")) || heard.contains(QStringLiteral("000"))) << heard.toStdString();
    EXPECT_TRUE(heard.contains(QStringLiteral("Hz"))) << heard.toStdString();
    // Remembers whether any device so far was heard with this range, since a cell may hold two
    // frequencies and both ends should then be told.
    range = range || heard.contains(QStringLiteral(" (31 kHz to 8 MHz)"));
    QTest::keyClick(Plot(), Qt::Key_PageDown);
  }
  EXPECT_TRUE(range);
}

// A rectangle over an axis of quantities writes their range into its input: the devices inside
// stay, the others go.
TEST_F(PlotSightTest, ADragOnAQuantityAxisWritesItsRange) {
  ChooseAxis(Pane()->YChooser(), QStringLiteral("Int OSC"));
  // The points and their positions are both copied before the drag, as the filter it writes
  // redraws the plot and the two lists must keep matching by index.
  const TPlotPoints before = Pane()->Points();
  const std::vector<QPointF> screen = Plot()->Points()->Screen();
  ASSERT_GT(before.DeviceCount(), 5);
  const QPoint from = InArea(0.02, 0.3), to = InArea(0.98, 0.98);
  // The rectangle is taken back from the view to the chart's coordinates, those of the positions
  // it is compared with. Normalizing gives it a positive width and height, which contains() relies
  // on.
  const QRectF box = QRectF(Plot()->chart()->mapFromScene(Plot()->mapToScene(from)),
                            Plot()->chart()->mapFromScene(Plot()->mapToScene(to)))
                         .normalized();
  std::set<int> inside, outside;
  for (size_t place = 0; place < before.Places().size(); ++place) {
    const TPlotPlace &where = before.Places()[place];
    // The devices of a place run from First up to, but not including, First + Count. They are
    // noted as table rows, which stay the same after the filter, while device indexes are dealt
    // out anew.
    for (int device = where.First; device < where.First + where.Count; ++device)
      (box.contains(screen[place]) ? inside : outside).insert(before.Rows()[size_t(device)]);
  }
  ASSERT_FALSE(inside.empty());
  ASSERT_FALSE(outside.empty());
  Drag(from, to, {});
  const QString written = Input(Column("Int OSC"))->text();
  EXPECT_TRUE(written.contains(QStringLiteral("Hz~"))) << written.toStdString();
  std::set<int> after(Pane()->Points().Rows().begin(), Pane()->Points().Rows().end());
  for (const int row : inside) EXPECT_TRUE(after.count(row)) << Cells().Cells(0, row).toStdString();
  // Those outside in the Int OSC direction go (the Pins range is rounded outwards).
  qsizetype gone = 0;
  // Adds 1 for each outside row that is no longer plotted. Only some have to go, because the range
  // written may reach a little beyond the rectangle.
  for (const int row : outside) gone += after.count(row) == 0;
  EXPECT_GT(gone, 0);
  EXPECT_TRUE(Count().startsWith(QString::number(Grid()->model()->rowCount()) + QStringLiteral(" of ")));
}

// The value list of a column of quantities: its histogram takes a drag, writes the range with
// the unit, and shades what the input keeps.
TEST_F(PlotSightTest, TheHistogramOfAQuantityColumnWritesAndShadesItsRange) {
  const int col = Column("Int OSC");
  TValueListPopup *popup = OpenValueList(col);
  ASSERT_TRUE(popup);
  auto *histogram = popup->findChild<TValueHistogramView *>();
  ASSERT_TRUE(histogram);
  const TValueHistogram &bins = histogram->Histogram();
  const double low = bins.Bins.front().Low, high = bins.Bins.back().High;
  const int y = histogram->height() / 2;
  // The drag leaves out a tenth of the span at each end: over bins from 0 to 100 it runs from 10
  // to 90.
  const QPoint from(int(histogram->XOf(low + (high - low) * 0.1)), y),
      to(int(histogram->XOf(high - (high - low) * 0.1)), y);
  QTest::mousePress(histogram, Qt::LeftButton, {}, from);
  QTest::mouseMove(histogram, (from + to) / 2);
  QTest::mouseRelease(histogram, Qt::LeftButton, {}, to);
  const QString written = Input(col)->text();
  ASSERT_TRUE(written.contains(QStringLiteral("Hz~"))) << written.toStdString();
  // The table's row count includes the header, hence the 1 taken off. Fewer rows shown means that
  // the range really filters.
  EXPECT_LT(Grid()->model()->rowCount(), Cells().RowCount() - 1);
  // Opened a second time to see the histogram with the range in force; the pointers from the first
  // opening are replaced and not used again.
  popup = OpenValueList(col);
  ASSERT_TRUE(popup);
  histogram = popup->findChild<TValueHistogramView *>();
  ASSERT_TRUE(histogram);
  qsizetype kept = 0, count = 0;
  for (const THistogramBin &bin : histogram->Histogram().Bins) kept += bin.Kept, count += bin.Count;
  // Some values must be kept and some not, which is what the shading has to tell apart.
  EXPECT_GT(kept, 0);
  EXPECT_LT(kept, count);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
}

// Each family keeps its colour whatever the view shows: after a filter that removes others, and
// in its own family's view.
TEST_F(PlotSightTest, EachFamilyKeepsItsColour) {
  const auto colours = [this] {
    // The series are keyed by family alone: "PIC18 MCU (150)" is cut before the bracket, because
    // the count changes with every filter and the keys would no longer match.
    std::map<QString, QColor> byFamily;
    for (QAbstractSeries *series : Plot()->chart()->series())
      if (auto *scatter = qobject_cast<QScatterSeries *>(series))
        byFamily[scatter->name().section(QStringLiteral(" ("), 0, 0)] = scatter->color();
    return byFamily;
  };
  ShowAllFamilies();
  const std::map<QString, QColor> all = colours();
  ASSERT_EQ(all.size(), 9u);
  // Compared as plain RGB numbers, since QColor has no ordering that a set could use.
  std::set<QRgb> distinct;
  for (const auto &[family, colour] : all) distinct.insert(colour.rgb());
  EXPECT_EQ(distinct.size(), all.size());
  TypeReplacing(Input(Column("Pins")), ">=20");
  const std::map<QString, QColor> filtered = colours();
  // The filter must take away at least one whole family, or colours given out by position would
  // pass as well.
  ASSERT_LT(filtered.size(), all.size());
  for (const auto &[family, colour] : filtered) EXPECT_EQ(colour, all.at(family)) << family.toStdString();
  // A second click on the same box leaves the view of all families, so that a single one can be
  // chosen next.
  QCheckBox *allBox = Window.AllFamilies()->CheckBox();
  QTest::mouseClick(allBox, Qt::LeftButton, {}, QPoint(8, allBox->height() / 2));
  Choose(2);
  const std::map<QString, QColor> one = colours();
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one.begin()->second, all.at(one.begin()->first)) << one.begin()->first.toStdString();
}

// With near misses shown the plot tells them apart: drawn muted in places of their own, and
// counted apart in what a screen reader hears.
TEST_F(PlotSightTest, NearMissesAreMutedAndCountedApart) {
  TypeReplacing(Input(Column("Pins")), ">=40");
  QCheckBox *box = Window.NearMisses()->CheckBox();
  QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
  ASSERT_TRUE(box->isChecked());
  // Plainly: the rows with numbers in both columns; Pins under 40 fail the one filter.
  qsizetype passing = 0, missed = 0;
  // With near misses shown the grid also lists rows that fail the filter. Each row adds to one of
  // the two counters: 44 pins to passing, 28 to missed.
  for (const auto &[name, pins, progr] : RowsWithNumbers()) ++(pins >= 40 ? passing : missed);
  ASSERT_GT(passing, 0);
  ASSERT_GT(missed, 0);
  EXPECT_TRUE(Description().startsWith(QStringLiteral("%1 devices, %2 near misses; ").arg(passing).arg(missed)))
      << Description().toStdString();
  const TPlotPoints &points = Pane()->Points();
  // The near-miss flag belongs to the place, so each device in it must agree. Devices that pass
  // and devices that miss may therefore never share a place.
  for (const TPlotPlace &place : points.Places())
    for (int device = place.First; device < place.First + place.Count; ++device) {
      double pins = 0;
      ASSERT_TRUE(Number(Cells().Cells(Column("Pins"), points.Rows()[size_t(device)]), pins));
      EXPECT_EQ(place.NearMiss, pins < 40) << pins;
    }
  // A near miss's marker is paler than a passing one's.
  const QImage picture = Plot()->grab().toImage();
  // Reads the pixel at the middle of the first marker of the wanted kind. The position goes from
  // chart to scene to view and is then scaled to the picture's device pixels. The -1 cannot be
  // reached unless a kind is missing, and both were counted above.
  const auto lightness = [&](bool nearMiss) {
    for (size_t i = 0; i < points.Places().size(); ++i)
      if (points.Places()[i].NearMiss == nearMiss)
        return picture
            .pixelColor(Plot()->mapFromScene(Plot()->chart()->mapToScene(Plot()->Points()->Screen()[i])) *
                        Plot()->devicePixelRatio())
            .lightness();
    return -1;
  };
  EXPECT_GT(lightness(true), lightness(false));
}

// The menu key, Shift+F10 and the platform's keyboard menu event open the context menu at the
// cursor's device: a corner of the menu there.
TEST_F(PlotSightTest, TheKeysOpenTheContextMenuAtTheCursor) {
  // The cursor on the device nearest the screen's top left, so that the menu fits below it.
  const TPlotPoints &points = Pane()->Points();
  int device = 0;
  // The sum of the screen's x and y is smallest towards the top left, so it serves as the distance
  // from that corner.
  const auto reach = [&](int d) {
    const QPoint at = Plot()->viewport()->mapToGlobal(PlaceCentre(points.PlaceOfDevice(d)));
    return at.x() + at.y();
  };
  for (int d = 0; d < points.DeviceCount(); ++d)
    if (reach(d) < reach(device)) device = d;
  Plot()->setFocus();
  QTest::keyClick(Plot(), Qt::Key_Home);
  // Home stands on device 0 and each Page Down goes one further, so device 3 takes three presses.
  for (int d = 0; d < device; ++d) QTest::keyClick(Plot(), Qt::Key_PageDown);
  ASSERT_EQ(Plot()->CursorDevice(), device);
  const int place = points.PlaceOfDevice(device);
  const QPoint cursor = Plot()->viewport()->mapToGlobal(PlaceCentre(place));
  // Where the screen ends the menu turns up or left, a little off the point.
  const auto corner = [&cursor](const QRect &menu) {
    // Starts larger than any distance on a screen, so that the first corner measured replaces it.
    int nearest = 1 << 20;
    for (const QPoint &p : {menu.topLeft(), menu.topRight(), menu.bottomLeft(), menu.bottomRight()})
      nearest = std::min(nearest, (p - cursor).manhattanLength());
    return nearest;
  };
  // An open menu runs its own event loop, so open() does not return until the menu is closed. The
  // timer is started before it, finds the popup from inside that loop, notes its place and
  // commands, and closes it. If no menu is seen the rectangle stays far off the screen, and the
  // distance check fails.
  const auto menuAt = [](std::function<void()> open) {
    QRect at(-1000, -1000, 1, 1);
    QStringList commands;
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, &at, &commands] {
      auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
      if (!menu) return;
      timer->stop();
      timer->deleteLater();
      at = menu->geometry();
      // The ampersand that marks a menu's shortcut letter is taken out, so the plain command text
      // is compared.
      for (QAction *action : menu->actions()) commands << QString(action->text()).remove(u'&');
      // Closes the menu, which lets open() return; the notes have to be taken before this.
      QTest::keyClick(menu, Qt::Key_Escape);
    });
    timer->start();
    open();
    EXPECT_EQ(commands, QStringList{QStringLiteral("Save plot…")});
    return at;
  };
  const QRect byShiftF10 = menuAt([this] { QTest::keyClick(Plot(), Qt::Key_F10, Qt::ShiftModifier); });
  EXPECT_LE(corner(byShiftF10), 12) << byShiftF10.x() << "," << byShiftF10.y();
  const QRect byMenuKey = menuAt([this] { QTest::keyClick(Plot(), Qt::Key_Menu); });
  EXPECT_LE(corner(byMenuKey), 12) << byMenuKey.x() << "," << byMenuKey.y();
  const QRect byEvent = menuAt([this] {
    // The event carries the view's corner as its position, so the menu can only appear at the
    // cursor if that position is disregarded for a keyboard event.
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(0, 0), Plot()->viewport()->mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(Plot()->viewport(), &menu);
  });
  EXPECT_LE(corner(byEvent), 12) << byEvent.x() << "," << byEvent.y();
}

// A screen reader meets a chart named for its axes, and the choosers named for the axis they
// choose, their value the column.
TEST_F(PlotSightTest, AScreenReaderMeetsAChartAndTheAxisChoosers) {
  // Each stays false if no node has the name, so a missing node and a wrong role both fail below.
  bool chart = false, x = false, y = false;
  for (const TAccessibleNode &node : AccessibleTreeOf(&Window)) {
    if (node.Name == QStringLiteral("Plot: Progr (Kb) against Pins")) chart = node.Role == QAccessible::Chart;
    if (node.Name == QStringLiteral("X axis")) x = node.Role == QAccessible::ComboBox;
    if (node.Name == QStringLiteral("Y axis")) y = node.Role == QAccessible::ComboBox;
  }
  EXPECT_TRUE(chart);
  EXPECT_TRUE(x);
  EXPECT_TRUE(y);
  // The chooser's interface is also asked directly, to check the value it reports beside its name.
  QAccessibleInterface *chooser = QAccessible::queryAccessibleInterface(Pane()->XChooser());
  ASSERT_TRUE(chooser);
  EXPECT_EQ(chooser->text(QAccessible::Name), "X axis");
  EXPECT_EQ(chooser->text(QAccessible::Value), "Pins");
}

// On a log scale the axis spans the devices to the nearest round values beyond them.
TEST_F(PlotSightTest, ALogAxisEndsAtTheNearestRoundValues) {
  QTest::mouseClick(Pane()->LogX(), Qt::LeftButton, {}, QPoint(8, Pane()->LogX()->height() / 2));
  auto *axis = qobject_cast<QLogValueAxis *>(Axis(Qt::Horizontal));
  ASSERT_TRUE(axis);
  // Start values that any real pin count replaces. Counts of 0 are passed over, as a logarithm has
  // no place for them.
  double least = 1e300, most = 0;
  for (const auto &[name, pins, progr] : RowsWithNumbers())
    if (pins > 0) least = std::min(least, pins), most = std::max(most, pins);
  std::vector<double> round;
  // Builds 0.1, 0.2, 0.5, 1, 2, 5 and so on up to 50000, in rising order, which the search below
  // depends on.
  for (int decade = -1; decade <= 4; ++decade)
    for (const double factor : {1.0, 2.0, 5.0}) round.push_back(factor * std::pow(10.0, decade));
  double below = 0, above = 0;
  // Keeps the last round value under the least count and the first one over the greatest. For
  // counts from 18 to 80 that gives 10 and 100.
  for (const double value : round) {
    if (value < least) below = value;
    if (value > most && above == 0) above = value;
  }
  EXPECT_DOUBLE_EQ(axis->min(), below);
  EXPECT_DOUBLE_EQ(axis->max(), above);
  // The axis must end less than a factor of ten beyond the greatest count, so the points are not
  // squeezed into a part of it.
  EXPECT_LT(axis->max() / most, 10);
}

// The histogram writes the values of its bins' ends under the bars, apart, from the first end to
// the last.
TEST_F(PlotSightTest, TheHistogramWritesItsBinsEnds) {
  for (const QString &title : {QStringLiteral("Pins"), QStringLiteral("Int OSC")}) {
    TValueListPopup *popup = OpenValueList(Column(title));
    ASSERT_TRUE(popup);
    auto *histogram = popup->findChild<TValueHistogramView *>();
    ASSERT_TRUE(histogram);
    const TValueHistogram &bins = histogram->Histogram();
    const auto labels = histogram->Labels();
    ASSERT_GE(labels.size(), 2u) << title.toStdString();
    EXPECT_EQ(labels.front().Value, bins.Bins.front().Low);
    EXPECT_EQ(labels.back().Value, bins.Bins.back().High);
    // The allowed label values are each bin's lower end and the last bin's upper end: three bins
    // that join give four edges.
    std::set<double> edges{bins.Bins.back().High};
    for (const THistogramBin &bin : bins.Bins) edges.insert(bin.Low);
    const QImage picture = histogram->grab().toImage();
    for (size_t i = 0; i < labels.size(); ++i) {
      EXPECT_TRUE(edges.count(labels[i].Value)) << labels[i].Text.toStdString();
      EXPECT_EQ(labels[i].Text, EngineeringText(labels[i].Value, bins.Unit));
      EXPECT_TRUE(QRectF(histogram->rect()).contains(labels[i].At)) << labels[i].Text.toStdString();
      // Each label must begin to the right of where the one before it ends, so the texts do not
      // run into each other.
      if (i > 0) {
        EXPECT_GT(labels[i].At.left(), labels[i - 1].At.right()) << labels[i].Text.toStdString();
      }
      // Written there: pixels of the text's colour inside its place.
      const QRect at = QRectF(labels[i].At.topLeft() * histogram->devicePixelRatio(),
                              labels[i].At.size() * histogram->devicePixelRatio())
                           .toRect()
                           .intersected(picture.rect());
      int dark = 0;
      // QRect's bottom() and right() are the last row and column inside it, hence the "at most" in
      // both loops.
      for (int y = at.top(); y <= at.bottom(); ++y)
        for (int x = at.left(); x <= at.right(); ++x) dark += picture.pixelColor(x, y).lightness() < 128;
      EXPECT_GT(dark, 0) << labels[i].Text.toStdString();
    }
    if (title == QStringLiteral("Int OSC")) {
      EXPECT_TRUE(labels.back().Text.endsWith(QStringLiteral("Hz")));
    }
    // The list is closed before the next column's is opened.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  }
}

// A table without Progr (Kb) plots Pins against another column of numbers, not against itself.
class PlotOtherColumnsTest : public TFamilyWindowTest {};

// The table has two columns that can be plotted, and its "Pin Count" appears in the choosers as
// Pins. With Pins already on the X axis, the Y axis must take Int OSC. The device whose cell is a
// range, 31 kHz-8 MHz, still gets its point, so three devices are counted.
TEST_F(PlotOtherColumnsTest, AMissingFirstChoiceTakesAnotherColumn) {
  ShowPic18(
      "Product,Int OSC,Pin Count\r\n"
      "A>PIC18F2550,8 MHz,28\r\n"
      "A>PIC18F4550,31 kHz-8 MHz,40\r\n"
      "A>PIC18F2580,16 MHz,28\r\n");
  QTest::keyClick(Grid(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
  TPlotPane *pane = Window.Plot();
  ASSERT_TRUE(pane->isVisible());
  ASSERT_EQ(pane->XChooser()->count(), 2);
  EXPECT_EQ(pane->XChooser()->currentText(), "Pins");
  EXPECT_EQ(pane->YChooser()->currentText(), "Int OSC");
  EXPECT_EQ(pane->View()->accessibleName(), "Plot: Int OSC (Hz) against Pins");
  EXPECT_EQ(pane->Points().DeviceCount(), 3);
}
}  // namespace
