#pragma once
// Shows the plain grid model in a QTableView: grid row 0 is the horizontal header, grid
// column 0 the vertical header, and grid cell (c, r) with c, r >= 1 is view cell (r-1, c-1).
#include "TStringGrid.h"

#include <QAbstractTableModel>

class TGridTableModel : public QAbstractTableModel {
  Q_OBJECT
public:
  TGridTableModel(const TStringGrid &grid, QObject *parent);

  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;

  // Takes over what the grid model holds now: a new size resets the view, otherwise every
  // cell and header is redrawn.
  void Refresh();

private:
  const TStringGrid &FGrid;
  int FRows = 0;
  int FCols = 0;
};
