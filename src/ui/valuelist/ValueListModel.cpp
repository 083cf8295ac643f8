/*
 * Adapts a TValuePicker to Qt's list views. The picker holds the entries, the checks and the
 * search result; the model keeps no copy and translates each row through Shown() into an entry
 * number. Changes run inside the error guard and are then announced by signals.
 */
#include "ValueListModel.h"

#include "ErrorGuard.h"

#include <QWidget>

namespace {
// A value longer than this is cut in its name and tooltip: they are for reading, not for a file.
constexpr qsizetype kLongestNamedValue = 256;

// A text of 300 characters becomes its first 256 and an ellipsis, 257 in all.
QString Cut(const QString &text) {
  return text.size() <= kLongestNamedValue ? text : text.left(kLongestNamedValue) + QChar(0x2026);
}
}  // namespace

QString EntryName(const TValueEntry &entry) {
  return QStringLiteral("%1 (%2)").arg(Cut(entry.Shown())).arg(entry.Count);
}

TValueListModel::TValueListModel(TValuePicker &picker, QWidget *guardParent)
    : QAbstractListModel(guardParent), FPicker(picker), FGuardParent(guardParent) {}

int TValueListModel::rowCount(const QModelIndex &parent) const {
  // A flat list: entries have no children of their own.
  return parent.isValid() ? 0 : int(FPicker.Shown().size());
}

QVariant TValueListModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  // Shown() maps rows to entries: if the search leaves entries 4 and 9, row 1 is entry 9.
  const size_t entry = FPicker.Shown()[size_t(index.row())];
  const TValueEntry &value = FPicker.Entry(entry);
  switch (role) {
  case Qt::DisplayRole:
  case Qt::AccessibleTextRole:
    return EntryName(value);
  case Qt::CheckStateRole:
    return FPicker.IsChecked(entry) ? Qt::Checked : Qt::Unchecked;
  case Qt::ToolTipRole: {
    if (value.Merged.isEmpty()) return value.Shown().size() > kLongestNamedValue ? Cut(value.Shown()) : QVariant();
    QStringList texts;
    for (const QString &text : value.Merged) texts << Cut(text);
    return QStringLiteral("Cells: %1").arg(texts.join(QStringLiteral(", ")));
  }
  default:
    return {};
  }
}

bool TValueListModel::setData(const QModelIndex &index, const QVariant &value, int role) {
  if (role != Qt::CheckStateRole || !index.isValid() || index.row() >= rowCount()) return false;
  const size_t entry = FPicker.Shown()[size_t(index.row())];
  const bool checked = value.value<Qt::CheckState>() == Qt::Checked;
  // When the guard reports failure no signal goes out, and the view keeps what it shows.
  if (!Guarded(FGuardParent, [&] { FPicker.SetChecked(entry, checked); })) return false;
  emit dataChanged(index, index, {Qt::CheckStateRole});
  emit CheckedCountChanged();
  return true;
}

Qt::ItemFlags TValueListModel::flags(const QModelIndex &index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren;
}

void TValueListModel::SetSearch(const QString &text) {
  // A search can change any row, so views are reset rather than told of single rows. The end call
  // follows even when the guard reports failure, because the two must stay paired.
  beginResetModel();
  Guarded(FGuardParent, [&] { FPicker.SetSearch(text); });
  endResetModel();
}

void TValueListModel::CheckShown(bool checked) {
  Guarded(FGuardParent, [&] { FPicker.CheckShown(checked); });
  // With no rows shown there is no valid index to report.
  if (rowCount() > 0) emit dataChanged(index(0), index(rowCount() - 1), {Qt::CheckStateRole});
  emit CheckedCountChanged();
}
