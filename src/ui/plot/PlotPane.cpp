/*
 * Plots the shown grid rows in a dock pane, with one column on each axis. What the user does goes
 * through FRun into the window's state, and Show brings the pane in line with that state. Show
 * does as little as the change needs: TakeColumns refills the choosers and drops the values read,
 * Replot places the points, and ShowMarks renews only the marks; each of these relies on the
 * results of the one before. The view speaks of devices by their index in FPoints, which is turned
 * into a grid row before the state is asked or changed.
 */
#include "PlotPane.h"

#include "AxisChooser.h"
#include "PlotBrush.h"
#include "PlotPicture.h"
#include "PlotText.h"
#include "PlotView.h"
#include "TitleUnion.h"
#include "main.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QSet>

TPlotPane::TPlotPane(TWindowState &state, QMainWindow *window, TGuard run)
    : QDockWidget(QStringLiteral("Plot"), window),
      FState(state),
      FRun(std::move(run)),
      FShow(new QAction(QStringLiteral("&Plot"), this)),
      FX(new TAxisChooser),
      FY(new TAxisChooser),
      FLogX(new QCheckBox(QStringLiteral("Log scale"))),
      FLogY(new QCheckBox(QStringLiteral("Log scale"))),
      FView(new TPlotView([this](int device) { return LineOf(device); }, nullptr)) {
  setObjectName(QStringLiteral("PlotPane"));
  setAllowedAreas(Qt::AllDockWidgetAreas);
  auto *client = new QWidget;
  auto *layout = new QVBoxLayout(client);
  layout->setContentsMargins(4, 2, 4, 4);
  auto *choosers = new QHBoxLayout;
  // One label yields the names for both controls: "&X:" loses its ampersand and colon and becomes
  // "X axis" for the chooser and "X axis log scale" for its check box. The buddy lets the label's
  // mnemonic, Alt+X, reach the chooser.
  const auto addChooser = [&](const QString &label, QComboBox *chooser, QCheckBox *log, const QString &name) {
    auto *title = new QLabel(label);
    title->setBuddy(chooser);
    chooser->setObjectName(name);
    const QString axis = QString(label).remove(u'&').remove(u':') + QStringLiteral(" axis");
    chooser->setAccessibleName(axis);
    chooser->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    log->setObjectName(name + QStringLiteral("Log"));
    log->setAccessibleName(axis + QStringLiteral(" log scale"));
    choosers->addWidget(title);
    choosers->addWidget(chooser);
    choosers->addWidget(log);
    choosers->addSpacing(12);
  };
  addChooser(QStringLiteral("&X:"), FX, FLogX, QStringLiteral("PlotX"));
  addChooser(QStringLiteral("&Y:"), FY, FLogY, QStringLiteral("PlotY"));
  choosers->addStretch();
  layout->addLayout(choosers);
  layout->addWidget(FView, 1);
  setWidget(client);
  setMinimumHeight(200);
  hide();
  window->addDockWidget(Qt::BottomDockWidgetArea, this);

  FShow->setObjectName(QStringLiteral("ShowPlot"));
  FShow->setCheckable(true);
  FShow->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
  FShow->setShortcutContext(Qt::WindowShortcut);
  window->addAction(FShow);
  connect(FShow, &QAction::triggered, this, [this](bool shown) {
    TPlotChoice choice = FState.PlotChoice();
    choice.Shown = shown;
    Choose(choice);
  });
  // Another axis or scale: the columns stay as read, the points are placed again.
  const auto chosen = [this] {
    // toggled also fires when TakeColumns sets the check boxes, so without this test filling the
    // pane would write a half-filled choice back to the state.
    if (FShowing) return;
    TPlotChoice choice = FState.PlotChoice();
    choice.X = FX->currentText();
    choice.Y = FY->currentText();
    choice.LogX = FLogX->isChecked();
    choice.LogY = FLogY->isChecked();
    // The state takes the choice first, because Replot reads the scales from there and not from
    // the check boxes.
    FRun([this, &choice] { FState.ChoosePlot(choice); });
    // The item's data is the grid column, which differs from the index in the list when columns
    // before it are hidden or cannot be plotted.
    FXColumn = FX->currentIndex() < 0 ? -1 : FX->currentData().toInt();
    FYColumn = FY->currentIndex() < 0 ? -1 : FY->currentData().toInt();
    Guarded(this, [this] { Replot(); });
  };
  connect(FX, &QComboBox::activated, this, chosen);
  connect(FY, &QComboBox::activated, this, chosen);
  connect(FLogX, &QCheckBox::toggled, this, chosen);
  connect(FLogY, &QCheckBox::toggled, this, chosen);

  connect(FView, &TPlotView::DeviceChosen, this,
          [this](int device) { FRun([this, device] { FState.SelectRow(FPoints.Rows()[size_t(device)]); }); });
  connect(FView, &TPlotView::MarkRequested, this,
          [this](int device) { FRun([this, device] { FState.MarkDevice(FPoints.Rows()[size_t(device)]); }); });
  connect(FView, &TPlotView::RectangleDragged, this, &TPlotPane::WriteRanges);
  connect(FView, &TPlotView::SaveRequested, this, &TPlotPane::Save);
}

void TPlotPane::AddCommand(QMenu *viewMenu) { viewMenu->addAction(FShow); }

void TPlotPane::PutInTabOrder(QWidget *before) {
  // Each control follows the one before it, so the order runs from the given widget through X, Y
  // and their scales to the plot.
  for (QWidget *next : std::initializer_list<QWidget *>{FX, FLogX, FY, FLogY, FView}) {
    setTabOrder(before, next);
    before = next;
  }
}

// Marking the pane stale makes Show read the columns anew although the changes passed are empty.
// Showing the plot also gives it the keyboard.
void TPlotPane::Choose(const TPlotChoice &choice) {
  FRun([this, &choice] { FState.ChoosePlot(choice); });
  FStale = true;
  Show(TStateChanges{});
  if (choice.Shown) FView->setFocus(Qt::OtherFocusReason);
}

// Closing the pane by its own button goes the same way as the menu command, so the state and the
// check mark of the action follow.
void TPlotPane::closeEvent(QCloseEvent *event) {
  QDockWidget::closeEvent(event);
  TPlotChoice choice = FState.PlotChoice();
  choice.Shown = false;
  Choose(choice);
}

void TPlotPane::Show(const TStateChanges &changes) {
  const TPlotChoice &choice = FState.PlotChoice();
  FShow->setChecked(choice.Shown);
  // Noted before the return for a hidden pane: the flag then stays set, and the columns are read
  // when the pane is next shown.
  if (changes.Table || changes.Columns) FStale = true;
  if (!choice.Shown) {
    if (isVisible()) hide();
    return;
  }
  if (!isVisible()) {
    show();
    // Under the grid, with room for the plot: a third of the window.
    if (auto *window = qobject_cast<QMainWindow *>(parentWidget()); window && !isFloating())
      window->resizeDocks({this}, {window->height() / 3}, Qt::Vertical);
  }
  // Inside the window's own showing of changes: guarded, not run as an action.
  Guarded(this, [&] {
    // The widest change comes first, since it includes the narrower ones: Replot ends with
    // ShowMarks, so new rows need no separate step for the selection or the shortlist.
    if (FStale) {
      TakeColumns();
      Replot();
    } else if (changes.Rows) {
      Replot();
    } else if (changes.Selection || changes.Shortlist) {
      ShowMarks();
    }
  });
  FStale = false;
}

// The choosers list the columns in sight that can be axes; the choice names them by title.
void TPlotPane::TakeColumns() {
  const TStringGrid &grid = FState.Grid();
  // The values read belong to the table as it was; Column reads them again when an axis asks.
  FValues.clear();
  FColumns.clear();
  for (const int col : FState.ShownColumns())
    if (IsPlottableColumn(grid, col)) FColumns.push_back(col);
  const TPlotChoice &choice = FState.PlotChoice();
  FShowing = true;
  FX->clear();
  FY->clear();
  int x = -1, y = -1;
  for (size_t i = 0; i < FColumns.size(); ++i) {
    const QString title = grid.Cells(FColumns[i], 0);
    FX->addItem(title, FColumns[i]);
    FY->addItem(title, FColumns[i]);
    // Of several columns with the same title, the first is taken.
    if (x < 0 && title == choice.X) x = int(i);
    if (y < 0 && title == choice.Y) y = int(i);
  }
  // A table without a chosen title takes its first column of numbers the other axis does not
  // show; one column alone goes on both.
  const auto other = [this](int taken) {
    for (int i = 0; i < int(FColumns.size()); ++i)
      if (i != taken) return i;
    return taken;
  };
  // With three columns and neither title found, x becomes 0 and y becomes other(0) = 1. If only Y
  // is found, at 0, x becomes 1. With no columns both stay -1, as other(-1) returns -1. The
  // substitutes are not written to the state here, so the titles chosen before still count for the
  // next table.
  if (x < 0 && y < 0) x = FColumns.empty() ? -1 : 0;
  if (x < 0) x = other(y);
  if (y < 0) y = other(x);
  FX->setCurrentIndex(x);
  FY->setCurrentIndex(y);
  FLogX->setChecked(choice.LogX);
  FLogY->setChecked(choice.LogY);
  FShowing = false;
  FXColumn = x < 0 ? -1 : FColumns[size_t(x)];
  FYColumn = y < 0 ? -1 : FColumns[size_t(y)];
}

// Reads a column on first use and keeps it until TakeColumns clears the map. The values are held
// by pointer, so a reference to one column stays valid while another is added.
const TPlotColumn &TPlotPane::Column(int col) {
  std::unique_ptr<TPlotColumn> &values = FValues[col];
  if (!values) values = std::make_unique<TPlotColumn>(FState.Grid(), col);
  return *values;
}

void TPlotPane::Replot() {
  TPlotShown shown;
  const TPlotChoice &choice = FState.PlotChoice();
  if (FXColumn >= 0 && FYColumn >= 0) {
    const TPlotColumn &x = Column(FXColumn), &y = Column(FYColumn);
    const bool all = FState.Views().Kind() == TGridViewKind::AllFamilies;
    const TNearMisses *nearMisses = FState.NearMisses();
    FPoints =
        TPlotPoints(FState.Grid(), FState.ShownRows(), {&x, choice.LogX}, {&y, choice.LogY},
                    all ? TTitleUnion::FamilyColumn : -1, all ? QString() : FState.Views().FamilyOfRow(1),
                    nearMisses ? std::function<bool(int)>([nearMisses](int row) { return nearMisses->IsNearMiss(row); })
                               : std::function<bool(int)>());
    shown = {&FPoints,    x.AxisTitle(), y.AxisTitle(),         choice.LogX,
             choice.LogY, all,           {x.Title(), x.Unit()}, {y.Title(), y.Unit()}};
  } else {
    // Without a column on both axes the view still gets a set of points, an empty one, which
    // replaces the former plot.
    FPoints = TPlotPoints();
    shown.Points = &FPoints;
  }
  shown.Families = FState.Form().RadioGroup1.Items();
  FView->Show(shown);
  ShowMarks();
}

void TPlotPane::ShowMarks() {
  const TStringGrid &grid = FState.Grid();
  // Stays empty while the shortlist is empty; otherwise it has one flag for each place. Devices
  // may share a place, and one shortlisted device is enough to mark it.
  std::vector<bool> marked;
  if (!FState.Shortlist().Devices().empty()) {
    marked.assign(FPoints.Places().size(), false);
    for (int device = 0; device < FPoints.DeviceCount(); ++device) {
      const std::optional<TDeviceKey> key = FState.DeviceOfRow(FPoints.Rows()[size_t(device)]);
      if (key && FState.Shortlist().Contains(*key)) marked[size_t(FPoints.PlaceOfDevice(device))] = true;
    }
  }
  // Only a selection of a single row counts as highlighted: rows 3 to 3 give 3, rows 3 to 5 give
  // -1. Row 0 holds the titles, so it is ruled out below.
  const int highlighted = grid.Selection().Top == grid.Selection().Bottom ? grid.Selection().Top : -1;
  FView->ShowMarks(std::move(marked), highlighted >= 1 ? FPoints.DeviceOfRow(highlighted) : -1);
}

// Expects a device of the current FPoints, with a value on both axes, and the two columns already
// read by Replot: being const, this looks them up with at() and does not read them itself.
QString TPlotPane::LineOf(int device) const {
  const TStringGrid &grid = FState.Grid();
  const int row = FPoints.Rows()[size_t(device)];
  const TPlotColumn &x = *FValues.at(FXColumn), &y = *FValues.at(FYColumn);
  const bool all = FState.Views().Kind() == TGridViewKind::AllFamilies;
  return DeviceLine(grid.Cells(0, row), all ? grid.Cells(TTitleUnion::FamilyColumn, row) : QString(),
                    {x.Title(), x.Unit()}, *x.ValueOf(grid.CellId(FXColumn, row)), {y.Title(), y.Unit()},
                    *y.ValueOf(grid.CellId(FYColumn, row)));
}

// A rectangle filters: its ranges go into the inputs of the columns that compare numbers.
void TPlotPane::WriteRanges(double x1, double x2, double y1, double y2) {
  if (FXColumn < 0 || FYColumn < 0) return;
  // A copy, so that setting the first input cannot change the scale used for the second range.
  const TPlotChoice choice = FState.PlotChoice();
  const TPlotColumn &x = Column(FXColumn), &y = Column(FYColumn);
  FRun([&] {
    if (x.TakesRanges()) FState.SetColumnInput(FXColumn, RangeInput(x1, x2, choice.LogX, x.Unit()));
    // With one column on both axes only the X range is written; the Y range would go into the same
    // input.
    if (y.TakesRanges() && FYColumn != FXColumn)
      FState.SetColumnInput(FYColumn, RangeInput(y1, y2, choice.LogY, y.Unit()));
  });
}

void TPlotPane::Save() {
  // An empty name means there is no file to record, so the state is left as it was.
  const QString file = SavePlotWithDialog(FView, FState.DialogFolder().Start(), FRun);
  if (!file.isEmpty()) FRun([&] { FState.UsedFile(file); });
}
