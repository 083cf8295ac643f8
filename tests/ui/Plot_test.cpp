// The plot pane through the real window on a sample family: View → Plot with its keys, the
// points against the grid's rows, a click on a point, a rectangle dragged across it, the
// keyboard's cursor as a screen reader hears it, and Save plot.
#include "AccessibleTree.h"
#include "AllFamiliesControls.h"
#include "FamilyWindow.h"
#include "GridView.h"
#include "MainWindow.h"
#include "PlotPane.h"
#include "PlotPointsItem.h"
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
#include <QImage>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLogValueAxis>
#include <QPushButton>
#include <QTest>
#include <QValueAxis>

#include <set>

namespace {

class PlotTest : public TFamilyWindowTest {
protected:
  void SetUp() override {
    Work.Write(QStringLiteral("Partscope.ini"), SettingsFileBytes(PARTSCOPE_SAMPLE_DATA "/", "3"));
    ShowActive();
    // From wherever the keyboard is: the grid's filter input.
    Input(Column("Pins"))->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(Pane()->isVisible());
    QApplication::processEvents();
  }
  TPlotPane *Pane() { return Window.Plot(); }
  TPlotView *Plot() { return Pane()->View(); }
  int Column(const QString &title) {
    for (int col = 1; col < Cells().ColCount(); ++col)
      if (Cells().Cells(col, 0) == title) return col;
    ADD_FAILURE() << "no column " << title.toStdString();
    return -1;
  }
  // A plain reading: the cell is a decimal number, blanks around.
  static bool Number(const QString &cell, double &value) {
    bool ok = false;
    value = cell.trimmed().toDouble(&ok);
    return ok;
  }
  // The rows the grid shows whose Pins and Progr (Kb) are numbers, each with its two values.
  std::vector<std::tuple<QString, double, double>> RowsWithNumbers() {
    std::vector<std::tuple<QString, double, double>> rows;
    const int pins = Column("Pins"), progr = Column("Progr (Kb)");
    for (const QString &name : Shown()) {
      for (int row = 1; row < Cells().RowCount(); ++row) {
        if (Cells().Cells(0, row) != name) continue;
        double x = 0, y = 0;
        if (Number(Cells().Cells(pins, row), x) && Number(Cells().Cells(progr, row), y)) rows.emplace_back(name, x, y);
        break;
      }
    }
    return rows;
  }
  QPoint PlaceCentre(int place) { return Plot()->PlacePosition(place); }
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
  ASSERT_GT(rows.size(), 20u);
  EXPECT_EQ(Pane()->Points().DeviceCount(), qsizetype(rows.size()));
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
  for (size_t i = 0; i < points.Places().size() && place < 0; ++i)
    if (points.Places()[i].Count >= 2) place = int(i);
  ASSERT_GE(place, 0);
  const TPlotPlace &where = points.Places()[size_t(place)];
  for (int k = 0; k < 2; ++k) {
    QTest::mouseClick(Plot()->viewport(), Qt::LeftButton, {}, PlaceCentre(place));
    const int row = points.Rows()[size_t(where.First + k)];
    EXPECT_EQ(Grid()->ShownHighlightedRow(), row) << k;
    const auto rows = RowsWithNumbers();
    double x = 0, y = 0;
    ASSERT_TRUE(Number(Cells().Cells(Column("Pins"), row), x) && Number(Cells().Cells(Column("Progr (Kb)"), row), y));
    EXPECT_EQ(x, where.X);
    EXPECT_EQ(y, where.Y);
  }
}

TEST_F(PlotTest, AHighlightedRowRingsItsPointAndCtrlDInThePlotMarksTheCursorsDevice) {
  ClickRowHeader(3);
  const int row = Grid()->ShownHighlightedRow();
  const int device = Pane()->Points().DeviceOfRow(row);
  ASSERT_GE(device, 0);
  EXPECT_EQ(Plot()->Points()->HighlightedPlace(), Pane()->Points().PlaceOfDevice(device));

  Plot()->setFocus();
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
  const double min = x->min(), max = x->max();
  const QRect area = Plot()->chart()->plotArea().toRect();
  const QPoint from = Plot()->mapFromScene(area.topLeft() + QPoint(area.width() / 4, 4));
  const QPoint to = Plot()->mapFromScene(area.topLeft() + QPoint(area.width() / 2, area.height() - 4));
  QTest::mousePress(Plot()->viewport(), Qt::LeftButton, Qt::ShiftModifier, from);
  QMouseEvent move(QEvent::MouseMove, to, Plot()->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                   Qt::ShiftModifier);
  QApplication::sendEvent(Plot()->viewport(), &move);
  QTest::mouseRelease(Plot()->viewport(), Qt::LeftButton, Qt::ShiftModifier, to);
  EXPECT_EQ(Input(Column("Pins"))->text(), "");
  EXPECT_EQ(Input(Column("Progr (Kb)"))->text(), "");
  x = qobject_cast<QValueAxis *>(Plot()->chart()->axes(Qt::Horizontal).value(0));
  EXPECT_GT(x->min(), min);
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
  for (size_t i = 0; i < points.Places().size(); ++i) {
    if (points.Places()[i].X + points.Places()[i].Y < points.Places()[size_t(low)].X + points.Places()[size_t(low)].Y)
      low = int(i);
  }
  for (size_t i = 0; i < points.Places().size(); ++i) {
    const TPlotPlace &p = points.Places()[i];
    if (p.X > points.Places()[size_t(low)].X && p.Y > points.Places()[size_t(low)].Y && p.X <= 44 && p.Y <= 64)
      high = int(i);
  }
  ASSERT_NE(low, high);
  const QPoint from = PlaceCentre(low) + QPoint(-6, 6), to = PlaceCentre(high) + QPoint(6, -6);
  QTest::mousePress(Plot()->viewport(), Qt::LeftButton, {}, from);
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
  const double pinsLow = pins.section(u'~', 0, 0).toDouble(), pinsHigh = pins.section(u'~', 1).toDouble();
  const double progrLow = progr.section(u'~', 0, 0).toDouble(), progrHigh = progr.section(u'~', 1).toDouble();
  EXPECT_LE(pinsLow, points.Places()[size_t(low)].X);
  EXPECT_GE(pinsHigh, points.Places()[size_t(high)].X);
  // The count is that of the rows whose two numbers lie in both ranges.
  qsizetype inside = 0;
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
  qsizetype underProgr = 0;
  for (int row = 1; row < Cells().RowCount(); ++row) {
    double x = 0, y = 0;
    if (Number(Cells().Cells(Column("Pins"), row), x) && Number(Cells().Cells(Column("Progr (Kb)"), row), y) &&
        y >= progrLow && y <= progrHigh)
      ++underProgr;
  }
  EXPECT_EQ(Pane()->Points().DeviceCount(), underProgr);
  QTest::keyClick(pinsInput, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(pinsInput->text(), pins);
  EXPECT_EQ(Pane()->Points().DeviceCount(), inside);
}

TEST_F(PlotTest, TheKeyboardCursorReachesEveryDeviceAndTheDescriptionFollows) {
  // Tab from the grid (Ctrl+Tab leaves it) comes round to the plot.
  Grid()->setFocus();
  QTest::keyClick(Grid(), Qt::Key_Tab, Qt::ControlModifier);
  for (int i = 0; i < 400 && QApplication::focusWidget() != Plot(); ++i)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), Plot());
  QTest::keyClick(Plot(), Qt::Key_Home);
  const auto rows = RowsWithNumbers();
  std::set<QString> heard;
  for (size_t i = 0; i < rows.size(); ++i) {
    const QString description = Description();
    ASSERT_TRUE(description.startsWith(QStringLiteral("%1 devices; ").arg(rows.size()))) << description.toStdString();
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
  ASSERT_GE(row, 1);
  EXPECT_TRUE(Description().contains(Cells().Cells(0, row) + u':')) << Description().toStdString();
}

TEST_F(PlotTest, SavePlotWritesAPictureThatOpens) {
  const QString file = Work.Path() + QStringLiteral("/plot.png");
  WhenFileDialog(QStringLiteral("SavePlotDialog"), file, QStringLiteral("PNG picture (*.png)"));
  RightClickAndPick(Plot()->viewport(), Plot()->viewport()->rect().center(), QStringLiteral("Save plot…"));
  QImage picture(file);
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), Plot()->size() * Plot()->devicePixelRatio());
}

class PlotRestartTest : public TWindowTest {
protected:
  TMainWindow &Main() override { return *Window; }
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
  for (int i = 0; i < y->count() && y->currentText() != "RAM (B)"; ++i) QTest::keyClick(y, Qt::Key_Down);
  ASSERT_EQ(y->currentText(), "RAM (B)");
  QTest::mouseClick(Pane()->LogY(), Qt::LeftButton, {}, QPoint(8, Pane()->LogY()->height() / 2));
  ASSERT_TRUE(Pane()->LogY()->isChecked());
  EXPECT_TRUE(qobject_cast<QLogValueAxis *>(Pane()->View()->chart()->axes(Qt::Vertical).value(0)));

  QCheckBox *all = Window->AllFamilies()->CheckBox();
  QTest::mouseClick(all, Qt::LeftButton, {}, QPoint(8, all->height() / 2));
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
    if (okPins && okRam && bytes > 0) ++counts[grid.Cells(1, row)];
  }
  QStringList expected, legend;
  for (const auto &[family, count] : counts) expected << QStringLiteral("%1 (%2)").arg(family).arg(count);
  for (QLegendMarker *marker : Pane()->View()->chart()->legend()->markers()) legend << marker->label();
  legend.sort();
  EXPECT_EQ(legend, expected);
  EXPECT_EQ(counts.size(), 9u);

  Window->close();
  const QByteArray settings = Settings();
  EXPECT_TRUE(settings.contains("Plot=1\r\n")) << settings.toStdString();
  EXPECT_TRUE(settings.contains("PlotY=RAM (B)\r\n")) << settings.toStdString();
  EXPECT_TRUE(settings.contains("PlotLogY=1\r\n")) << settings.toStdString();
  EXPECT_FALSE(settings.contains("PlotX=")) << "Pins is the first choice";

  Start();
  ASSERT_TRUE(Pane()->isVisible());
  EXPECT_EQ(Pane()->YChooser()->currentText(), "RAM (B)");
  EXPECT_TRUE(Pane()->LogY()->isChecked());
  EXPECT_EQ(Pane()->View()->chart()->legend()->markers().size(), 9);
  Pane()->close();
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
  TypeReplacing(Input(progr), ">=32");
  TValueListPopup *popup = OpenValueList(pins);
  ASSERT_TRUE(popup);
  auto *histogram = popup->findChild<TValueHistogramView *>();
  ASSERT_TRUE(histogram);
  EXPECT_TRUE(histogram->isVisible());
  qsizetype counted = 0, expected = 0;
  for (const THistogramBin &bin : histogram->Histogram().Bins) counted += bin.Count;
  for (int row = 1; row < Cells().RowCount(); ++row) {
    bool pinsNumber = false, progrNumber = false;
    Cells().Cells(pins, row).trimmed().toDouble(&pinsNumber);
    const double kb = Cells().Cells(progr, row).trimmed().toDouble(&progrNumber);
    if (pinsNumber && progrNumber && kb >= 32 && !Cells().Cells(0, row).trimmed().isEmpty()) ++expected;
  }
  EXPECT_EQ(counted, expected);
  const int y = histogram->height() / 2;
  QTest::mousePress(histogram, Qt::LeftButton, {}, QPoint(int(histogram->XOf(28.5)), y));
  QTest::mouseMove(histogram, QPoint(int(histogram->XOf(34)), y));
  QTest::mouseRelease(histogram, Qt::LeftButton, {}, QPoint(int(histogram->XOf(39.5)), y));
  EXPECT_FALSE(popup->isVisible());
  const QString written = Input(pins)->text();
  ASSERT_TRUE(written.contains(u'~')) << written.toStdString();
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

}  // namespace
