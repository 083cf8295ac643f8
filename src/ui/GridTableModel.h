#pragma once
// Shows the plain grid model in a QTableView: grid row 0 is the horizontal header, grid
// column 0 the vertical header, and the data rows that the filters let through are the view's
// rows, top to bottom (grid cell (c, r) with c >= 1 is view cell (ViewRow(r), ViewColumn(c))).
#include "TStringGrid.h"

#include <QAbstractTableModel>
#include <QIcon>

#include <functional>
#include <vector>

class TGridTableModel : public QAbstractTableModel {
  Q_OBJECT
public:
  // `fullTitleOf` gives the title a column had in its file before it was shortened, or nothing.
  TGridTableModel(const TStringGrid &grid, std::function<QString(int col)> fullTitleOf, QObject *parent);

  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;

  // Takes over what the grid model holds now, showing the given data rows (ascending): a new
  // size resets the view, otherwise every cell and header is redrawn.
  void Refresh(std::vector<int> shownRows);

  // Grid column 0 is the row header, so the view's column (and the title row's section) v shows
  // grid column v + 1. These two name that rule wherever a view column meets a grid column.
  static constexpr int GridColumn(int viewColumn) { return viewColumn + 1; }
  static constexpr int ViewColumn(int gridColumn) { return gridColumn - 1; }

  // The grid row of a view row, and the view row of a grid row (-1 when it is not shown).
  int GridRow(int viewRow) const { return FShown[size_t(viewRow)]; }
  int ViewRow(int gridRow) const;
  const std::vector<int> &ShownRows() const { return FShown; }

  // Marks the rows for which `isMarked` holds (by grid row): their row header shows the icon, and
  // the header and cells carry the description for a screen reader. Their texts stay as they are.
  void SetRowMark(std::function<bool(int gridRow)> isMarked, QIcon icon, QString description);

private:
  // The row mark's icon or description for the role, or nothing for a row without it.
  QVariant MarkOf(int gridRow, int role) const;

  const TStringGrid &FGrid;
  std::function<QString(int)> FFullTitleOf;
  std::vector<int> FShown;
  int FCols = 0;
  std::function<bool(int)> FIsMarked;
  QIcon FMarkIcon;
  QString FMarkDescription;
};
