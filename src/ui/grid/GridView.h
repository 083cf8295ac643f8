#pragma once
// The grid on screen: a QTableView over the plain grid model, whose fixed title row and
// first column are the view's headers (and the top-left cell its corner), so they stay in
// place while the cells scroll and a screen reader announces them as headers. Under the titles
// is a row of filter inputs; the view shows the data rows the filters let through, and the
// columns that are not out of sight.
//
// Tab and Shift+Tab move between cells, as the grid's design has it; Ctrl+Tab and
// Ctrl+Shift+Tab leave the grid for the next or previous control. The view reads the window's
// state and tells what the user did; the window changes the state and has the view show it.
#include "GridTableModel.h"
#include "WindowState.h"

#include <QKeySequence>
#include <QTableView>

#include <functional>

class QMenu;
class TFilterHeader;

class TGridView : public QTableView {
  Q_OBJECT
public:
  // `onFixedCellClick` receives the column and row of a left click on a fixed cell (row 0 sorts
  // by the column) and tells whether it was carried out. The row of filter inputs lies over the
  // view in `parent`.
  //
  // The title of the column the rows were last sorted by shows the sort indicator, ascending as
  // the title click's sort is or in the direction of the sort by value, until the rows are
  // sorted again or another table comes into the grid.
  TGridView(const TWindowState &state, std::function<bool(int, int)> onFixedCellClick, QWidget *parent);

  // Shows what an action changed in the window's state: the rows and columns shown, texts,
  // widths, the inputs' texts and the selection.
  void Show(const TStateChanges &changes);

  TFilterHeader *FilterHeader() const { return FHeader; }
  // The top-left fixed cell's text: the device names' title.
  QString CornerTitle() const { return FGrid.Cells(0, 0); }
  // The data rows shown, top to bottom, as grid rows.
  const std::vector<int> &ShownRows() const { return FModel->ShownRows(); }
  // The highlighted data row if it is shown, else -1.
  int ShownHighlightedRow() const;
  // The grid columns shown, in view order: the device names, then the others left to right,
  // without those out of sight.
  std::vector<int> ShownColumns() const;
  // Marks the rows for which `isMarked` holds (by grid row) with the icon beside the name and
  // the description for a screen reader. While marks are in use, the first column is widened
  // by the icon, so that the names keep their room.
  void SetRowMark(std::function<bool(int gridRow)> isMarked, const QIcon &icon, const QString &description);
  void SetRowMarksInUse(bool inUse);
  // Gives the keyboard to the filter input of the current cell's column, or of the device
  // names when no cell is current: what Ctrl+F does in the window.
  void FocusCurrentColumnFilter();
  static QKeySequence FilterShortcut() { return QKeySequence(Qt::CTRL | Qt::Key_F); }
signals:
  // What the user did: typed into a column's filter input, dragged a column's edge, selected a
  // row.
  void ColumnInputEdited(int col, const QString &text);
  void ColumnWidthDragged(int col, int width);
  void RowSelected(int row);
  // The context menu's commands and Ctrl+C; the window carries them out.
  void CopyRowRequested();
  void CopyShownRowsRequested();
  void ClearFiltersRequested();
  // The title's context menu: columns out of sight and back.
  void HideColumnRequested(int col);
  void ChooseColumnsRequested();
  void ShowAllColumnsRequested();
  // The title's context menu: the rows sorted by what the column's cells state.
  void SortByValueRequested(int col, TValueOrder order);
  // The context menu is about to open: others add their commands at its end.
  void ContextMenuOpening(QMenu *menu);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  bool viewportEvent(QEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;
  void updateGeometries() override;
  void moveEvent(QMoveEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  void ShapeHeaders();
  void ReportFixedCellClicks();
  void FollowColumnWidths();
  void OfferHeaderMenus();
  void ConnectFilterRow();
  void MakeCornerTheFirstCell();
  void PlaceFilterRow();
  void RevealSection(int section);
  void TakeColumnWidths();
  void ShowSelection();
  void TakeUserSelection();
  void ReportFixedClick(int col, int row);
  void ClickFixedCell(int col, int row);
  void SortByValue(int col, TValueOrder order);
  void ShowSortIndicator();
  // Column -1 (no column) turns the commands for a column off; a title's menu also offers
  // hiding columns.
  void ShowContextMenu(int col, const QPoint &globalPos, bool onTitle = false);

  void ShowFirstColumnWidth();

  const TWindowState &FState;
  const TStringGrid &FGrid;
  TGridTableModel *FModel;
  TFilterHeader *FHeader;
  std::function<bool(int, int)> FOnFixedCellClick;
  uint64_t FShownRowsCount = 0;  // the state's count when the model took its rows
  bool FAnyColumnHidden = false;
  QWidget *FCorner = nullptr;
  int FRowMarkWidth = 0;  // the icon and its gap
  int FRowMarkSpace = 0;  // the same while marks are in use, else 0
  bool FLeftPressed = false;
  bool FSyncing = false;
};
