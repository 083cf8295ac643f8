#pragma once
// The grid on screen: a QTableView over the plain grid model, whose fixed title row and
// first column are the view's headers (and the top-left cell its corner), so they stay in
// place while the cells scroll and a screen reader announces them as headers.
#include "GridTableModel.h"

#include <QTableView>

#include <functional>

class TGridView : public QTableView {
  Q_OBJECT
public:
  // `onFixedCellClick` receives the column and row of a left click on a fixed cell.
  TGridView(TStringGrid &grid, std::function<void(int, int)> onFixedCellClick, QWidget *parent);

  // Takes over counts, texts, column widths and the selection from the grid model.
  void Sync();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void ShowSelection();
  void TakeUserSelection();
  void ReportFixedClick(int col, int row);

  TStringGrid &FGrid;
  TGridTableModel *FModel;
  std::function<void(int, int)> FOnFixedCellClick;
  QWidget *FCorner = nullptr;
  bool FLeftPressed = false;
  bool FSyncing = false;
};
