/*
 * Turns a comparison into table cells, with devices across and titles down. FShown maps each row
 * of the view to a row of the comparison, and cells and row headers both go through it by way of
 * Row. The two are replaced together in Show, inside one reset, so a view does not meet new rows
 * with old positions.
 */
#include "CompareTableModel.h"

#include <QBrush>
#include <QColor>

void TCompareTableModel::Show(TComparison comparison, bool onlyDifferences, const THiddenColumns &hidden) {
  beginResetModel();
  FComparison = std::move(comparison);
  // Worked out from the comparison just stored, as it holds positions in its Rows: if only rows 1
  // and 3 are to show, FShown is {1, 3} and view row 1 reads comparison row 3.
  FShown = ShownComparisonRows(FComparison, onlyDifferences, hidden);
  endResetModel();
}

int TCompareTableModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(FShown.size()); }

int TCompareTableModel::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : int(FComparison.Devices.size());
}

QVariant TCompareTableModel::DifferenceMark(const TComparisonRow &row, int role) const {
  // Cells and row headers share this, so a differing row is marked across its whole width.
  if (!row.Differs) return {};
  if (role == Qt::BackgroundRole) return QBrush(QColor(255, 232, 160));
  if (role == Qt::AccessibleDescriptionRole) return QStringLiteral("differs");
  return {};
}

QVariant TCompareTableModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid()) return {};
  const TComparisonRow &row = Row(index.row());
  // Relies on each row having one value per device, in the order of Devices.
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return row.Values[size_t(index.column())];
  return DifferenceMark(row, role);
}

QVariant TCompareTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal) {
    if (section < 0 || section >= columnCount()) return {};
    const TDeviceKey &device = FComparison.Devices[size_t(section)];
    // The line break puts the family under the name; the spoken text and the tooltip use a comma
    // instead.
    if (role == Qt::DisplayRole) return device.Name + u'\n' + device.Family;
    if (role == Qt::AccessibleTextRole || role == Qt::ToolTipRole)
      return device.Name + QStringLiteral(", ") + device.Family;
    return {};
  }
  if (section < 0 || section >= rowCount()) return {};
  const TComparisonRow &row = Row(section);
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return row.Title;
  // An empty QVariant rather than an empty string tells the view that there is no tooltip.
  if (role == Qt::ToolTipRole) return row.FullTitle.isEmpty() ? QVariant() : QVariant(row.FullTitle);
  return DifferenceMark(row, role);
}

Qt::ItemFlags TCompareTableModel::flags(const QModelIndex &index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
