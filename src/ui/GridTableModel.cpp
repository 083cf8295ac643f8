/*
 * Offers the string grid to Qt's views without copying its texts: cells and headers are read from
 * FGrid on request, one past the fixed row and column, while Refresh compares the grid's size with
 * the counts last announced.
 */
#include "GridTableModel.h"

TGridTableModel::TGridTableModel(const TStringGrid &grid, QObject *parent)
    : QAbstractTableModel(parent), FGrid(grid), FRows(grid.RowCount() - 1), FCols(grid.ColCount() - 1) {}

// A valid parent is a cell, and cells of a table have no children.
int TGridTableModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : FRows; }
int TGridTableModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : FCols; }

QVariant TGridTableModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) return {};
  return FGrid.Cells(index.column() + 1, index.row() + 1);
}

QVariant TGridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
  if (orientation == Qt::Horizontal) return FGrid.Cells(section + 1, 0);
  return FGrid.Cells(0, section + 1);
}

Qt::ItemFlags TGridTableModel::flags(const QModelIndex &index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void TGridTableModel::Refresh() {
  const int rows = FGrid.RowCount() - 1, cols = FGrid.ColCount() - 1;
  if (rows != FRows || cols != FCols) {
    // The counts change between the two reset calls, so views drop their old indexes first.
    beginResetModel();
    FRows = rows;
    FCols = cols;
    endResetModel();
    return;
  }
  // An empty grid has no last cell to name, hence the tests.
  if (FRows > 0 && FCols > 0) emit dataChanged(index(0, 0), index(FRows - 1, FCols - 1));
  if (FCols > 0) emit headerDataChanged(Qt::Horizontal, 0, FCols - 1);
  if (FRows > 0) emit headerDataChanged(Qt::Vertical, 0, FRows - 1);
}
