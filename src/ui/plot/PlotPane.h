#pragma once
// The plot pane: a dock under the grid (the user may move it out, resize it, close it) with the
// choosers of the two columns, each with Log scale, over the plot of the rows the grid shows.
// View → Plot (Ctrl+Shift+P) shows and hides it. It reads the window's state and tells the
// window what the user did: a device taken (the grid highlights it), marked, a rectangle's
// ranges written into the two columns' inputs, the axes chosen.
#include "ErrorGuard.h"
#include "PlotChoice.h"
#include "PlotColumn.h"
#include "PlotPoints.h"
#include "WindowState.h"

#include <QDockWidget>

#include <map>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QMainWindow;
class QMenu;
class TPlotView;

class TPlotPane : public QDockWidget {
  Q_OBJECT
public:
  TPlotPane(TWindowState &state, QMainWindow *window, TGuard run);

  // "Plot" in the View menu.
  void AddCommand(QMenu *viewMenu);
  // The choosers and the plot after `before` in the Tab chain.
  void PutInTabOrder(QWidget *before);
  // Shows what the last action changed, when the pane is on screen.
  void Show(const TStateChanges &changes);

  TPlotView *View() const { return FView; }
  QComboBox *XChooser() const { return FX; }
  QComboBox *YChooser() const { return FY; }
  QCheckBox *LogX() const { return FLogX; }
  QCheckBox *LogY() const { return FLogY; }
  QAction *ShowAction() const { return FShow; }
  const TPlotPoints &Points() const { return FPoints; }

protected:
  void closeEvent(QCloseEvent *event) override;

private:
  void Choose(const TPlotChoice &choice);
  void TakeColumns();
  void Replot();
  void ShowMarks();
  const TPlotColumn &Column(int col);
  QString LineOf(int device) const;
  void WriteRanges(double x1, double x2, double y1, double y2);
  void Save();

  TWindowState &FState;
  TGuard FRun;
  QAction *FShow;
  QComboBox *FX, *FY;
  QCheckBox *FLogX, *FLogY;
  TPlotView *FView;
  std::vector<int> FColumns;                            // the grid columns that can be axes
  std::map<int, std::unique_ptr<TPlotColumn>> FValues;  // by grid column, read when first plotted
  TPlotPoints FPoints;
  int FXColumn = -1, FYColumn = -1;
  bool FStale = true;  // the table changed while the pane was out of sight
  bool FShowing = false;
};
