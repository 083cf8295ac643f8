/*
 * Maps view rows and columns to grid rows and columns through two ascending lists, and answers the
 * view from the grid itself, keeping no copy of its texts. Text roles read the grid's cells; other
 * roles give a row's mark and near-miss look, worked out from callbacks at each call. The model
 * does not notice by itself that the grid or those answers changed, so its owner has to call
 * Refresh or Repaint afterwards.
 */
#include "GridTableModel.h"

#include "WindowLook.h"

#include <QBrush>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>

// The grid is held by reference and must outlive the model.
TGridTableModel::TGridTableModel(const TStringGrid &grid, std::function<QString(int)> titleNote, QObject *parent)
    : QAbstractTableModel(parent), FGrid(grid), FTitleNote(std::move(titleNote)) {}

// A valid parent is a cell, and a table's cells have no children.
int TGridTableModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(FShown.size()); }
int TGridTableModel::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : int(FShownColumns.size());
}

QVariant TGridTableModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid()) return {};
  if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return RowLook(GridRow(index.row()), role);
  return FGrid.Cells(GridColumn(index.column()), GridRow(index.row()));
}

QVariant TGridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::ToolTipRole) {
    const QString full = FTitleNote ? FTitleNote(GridColumn(section)) : QString();
    return full.isEmpty() ? QVariant() : QVariant(full);
  }
  // Decoration is taken out before RowLook, which has no case for it.
  if (orientation == Qt::Vertical && role == Qt::DecorationRole) return MarkOf(GridRow(section), role);
  if (orientation == Qt::Vertical && role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
    return RowLook(GridRow(section), role);
  if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
  if (orientation == Qt::Horizontal) return FGrid.Cells(GridColumn(section), 0);
  return FGrid.Cells(0, GridRow(section));
}

Qt::ItemFlags TGridTableModel::flags(const QModelIndex &index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void TGridTableModel::SetRowMark(std::function<bool(int)> isMarked, QIcon icon, QString description) {
  FIsMarked = std::move(isMarked);
  FMarkIcon = std::move(icon);
  FMarkDescription = std::move(description);
}

QVariant TGridTableModel::MarkOf(int gridRow, int role) const {
  if (!FIsMarked || !FIsMarked(gridRow)) return {};
  return role == Qt::DecorationRole ? QVariant(FMarkIcon) : QVariant(FMarkDescription);
}

QVariant TGridTableModel::RowLook(int gridRow, int role) const {
  const bool nearMiss = FIsNearMiss && FIsNearMiss(gridRow);
  switch (role) {
  case Qt::AccessibleDescriptionRole: {
    const QString mark = MarkOf(gridRow, role).toString();
    if (!nearMiss) return mark.isEmpty() ? QVariant() : QVariant(mark);
    return mark.isEmpty() ? FNearMissText(gridRow) : mark + QStringLiteral("; ") + FNearMissText(gridRow);
  }
  case Qt::ToolTipRole:
    return nearMiss ? QVariant(FNearMissText(gridRow)) : QVariant();
  case Qt::FontRole: {
    if (!nearMiss) return {};
    QFont font = GridFont();
    font.setItalic(true);
    return font;
  }
  case Qt::ForegroundRole: {
    if (!nearMiss) return {};
    // Two fifths of the way to the background: muted, and still readable in light and dark palettes.
    const QPalette palette = QGuiApplication::palette();
    const QColor text = palette.color(QPalette::Text), base = palette.color(QPalette::Base);
    // Black text (0) on a white base (255) gives (0 * 3 + 255 * 2) / 5 = 102 in each channel.
    return QBrush(QColor((text.red() * 3 + base.red() * 2) / 5, (text.green() * 3 + base.green() * 2) / 5,
                         (text.blue() * 3 + base.blue() * 2) / 5));
  }
  default:
    return {};
  }
}

// A binary search, so the list must be ascending: with 2, 5 and 9 shown, row 5 is view row 1,
// while 6 stops at 9, differs from it and gives -1.
int TGridTableModel::ViewRow(int gridRow) const {
  const auto at = std::lower_bound(FShown.begin(), FShown.end(), gridRow);
  return at != FShown.end() && *at == gridRow ? int(at - FShown.begin()) : -1;
}

int TGridTableModel::ViewColumn(int gridColumn) const {
  const auto at = std::lower_bound(FShownColumns.begin(), FShownColumns.end(), gridColumn);
  return at != FShownColumns.end() && *at == gridColumn ? int(at - FShownColumns.begin()) : -1;
}

// Unlike ViewColumn, this also answers for a column out of sight: with 1, 3 and 4 shown, both 2
// and 3 give 1.
int TGridTableModel::ViewColumnsBefore(int gridColumn) const {
  return int(std::lower_bound(FShownColumns.begin(), FShownColumns.end(), gridColumn) - FShownColumns.begin());
}

void TGridTableModel::Refresh(std::vector<int> shownRows, std::vector<int> shownColumns) {
  // Rows are compared by count alone, so three rows replaced by three others are only redrawn and
  // the view keeps its current cell's position; columns are compared one by one, so a swapped
  // column resets even at the same count.
  if (shownRows.size() != FShown.size() || shownColumns != FShownColumns) {
    beginResetModel();
    FShown = std::move(shownRows);
    FShownColumns = std::move(shownColumns);
    endResetModel();
    return;
  }
  FShown = std::move(shownRows);
  Repaint();
}

void TGridTableModel::Repaint() {
  const int rows = int(FShown.size()), cols = columnCount();
  // An empty table has no last cell: without these checks the ranges would end at -1.
  if (rows > 0 && cols > 0) emit dataChanged(index(0, 0), index(rows - 1, cols - 1));
  if (cols > 0) emit headerDataChanged(Qt::Horizontal, 0, cols - 1);
  if (rows > 0) emit headerDataChanged(Qt::Vertical, 0, rows - 1);
}
