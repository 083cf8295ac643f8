/*
 * Serves a table view from the one list it was last given. Show swaps that list as a whole, and
 * cells, tooltips and screen reader texts are all read through Text, so they agree with each
 * other. The differences are not kept here but asked of the finder at each call, so the finder
 * must outlive the model.
 */
#include "AlternativesModel.h"

TAlternativesModel::TAlternativesModel(const TAlternativesFinder &finder, QObject *parent)
    : QAbstractTableModel(parent), FFinder(finder) {}

void TAlternativesModel::Show(TAlternativeList list) {
  // The reset makes the views drop their indexes and current row, which would otherwise point into
  // the old list; the caller has to select a row anew.
  beginResetModel();
  FList = std::move(list);
  endResetModel();
}

QString TAlternativesModel::Text(int row, int col) const {
  // Needs a row from 0 to rowCount() - 1; an unknown column gives an empty text.
  const TAlternativeDevice &alternative = FList.Alternatives[size_t(row)];
  switch (col) {
  case Name:
    return alternative.Device.Name;
  case Family:
    return alternative.Device.Family;
  case Class:
    return ClassName(alternative.Classing.Class);
  case Packages:
    return alternative.CommonPackages.join(QStringLiteral(", "));
  case Differences:
    return FFinder.Differences(alternative);
  default:
    return {};
  }
}

int TAlternativesModel::rowCount(const QModelIndex &parent) const {
  // Only the root has rows: Qt expects 0 for a valid parent in a table model.
  return parent.isValid() ? 0 : int(FList.Alternatives.size());
}

int TAlternativesModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant TAlternativesModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return Text(index.row(), index.column());
  // The differences can be longer than their column is wide, so the tooltip gives them in full.
  if (role == Qt::ToolTipRole && index.column() == Differences) return Text(index.row(), index.column());
  if (role == Qt::AccessibleDescriptionRole) {
    const QString differences = Text(index.row(), Differences);
    // The colon appears only when differences follow; otherwise the class stands alone.
    return Text(index.row(), Class) + (differences.isEmpty() ? QString() : QStringLiteral(": ") + differences);
  }
  return {};
}

QVariant TAlternativesModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) return {};
  switch (section) {
  case Name:
    return QStringLiteral("Device");
  case Family:
    return QStringLiteral("Family");
  case Class:
    return QStringLiteral("Class");
  case Packages:
    return QStringLiteral("Packages in common");
  case Differences:
    return QStringLiteral("Differences");
  default:
    return {};
  }
}

Qt::ItemFlags TAlternativesModel::flags(const QModelIndex &index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
