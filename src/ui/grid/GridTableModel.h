#pragma once
// Shows the plain grid model in a QTableView: grid row 0 is the horizontal header, grid
// column 0 the vertical header, the data rows that the filters let through are the view's
// rows, top to bottom, and the other grid columns in sight are the view's columns, left to right
// (grid cell (c, r) with c >= 1 is view cell (ViewRow(r), ViewColumn(c))). A column out of sight
// is not in the model at all, so a screen reader does not meet it either.
#include "TStringGrid.h"

#include <QAbstractTableModel>
#include <QIcon>

#include <functional>
#include <vector>

class TGridTableModel : public QAbstractTableModel {
  Q_OBJECT
public:
  // `titleNote` gives what a column's title tooltip says (TGridViews::TitleNote), or nothing.
  TGridTableModel(const TStringGrid &grid, std::function<QString(int col)> titleNote, QObject *parent);

  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;

  // Takes over what the grid model holds now, showing the given data rows and the given grid
  // columns after the device names (both ascending): a new size resets the view, otherwise every
  // cell and header is redrawn.
  void Refresh(std::vector<int> shownRows, std::vector<int> shownColumns);
  // Every cell and header redrawn, with the rows and columns shown as they are.
  void Repaint();

  // The grid column that the view's column (and the title row's section) shows, and the view
  // column of a grid column (-1 when it is out of sight). These two name that rule wherever a
  // view column meets a grid column.
  int GridColumn(int viewColumn) const { return FShownColumns[size_t(viewColumn)]; }
  int ViewColumn(int gridColumn) const;
  // How many view columns show grid columns left of `gridColumn`.
  int ViewColumnsBefore(int gridColumn) const;

  // The grid row of a view row, and the view row of a grid row (-1 when it is not shown).
  int GridRow(int viewRow) const { return FShown[size_t(viewRow)]; }
  int ViewRow(int gridRow) const;
  const std::vector<int> &ShownRows() const { return FShown; }

  // Marks the rows for which `isMarked` holds (by grid row): their row header shows the icon, and
  // the header and cells carry the description for a screen reader. Their texts stay as they are.
  void SetRowMark(std::function<bool(int gridRow)> isMarked, QIcon icon, QString description);

  // What a row shown fails, by grid row (empty for a row that passes): such a row is drawn muted
  // and italic, its cells and header tell the text as tooltip and as description.
  void SetNearMisses(std::function<bool(int gridRow)> isNearMiss, std::function<QString(int gridRow)> textOf) {
    FIsNearMiss = std::move(isNearMiss);
    FNearMissText = std::move(textOf);
  }

private:
  // The row mark's icon or description for the role, or nothing for a row without it.
  QVariant MarkOf(int gridRow, int role) const;
  // What a cell or header of the row shows for the role beyond its text.
  QVariant RowLook(int gridRow, int role) const;

  const TStringGrid &FGrid;
  std::function<QString(int)> FTitleNote;
  std::vector<int> FShown;
  std::vector<int> FShownColumns;
  std::function<bool(int)> FIsMarked;
  QIcon FMarkIcon;
  QString FMarkDescription;
  std::function<bool(int)> FIsNearMiss;
  std::function<QString(int)> FNearMissText;
};
