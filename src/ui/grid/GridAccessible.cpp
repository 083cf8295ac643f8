/*
 * Presents the grid to assistive tools as a table whose titles, device names and corner are cells
 * as well. The factory builds a table interface for a grid view; that makes a cell interface when
 * a child is first asked for and keeps its id under the child's index. Cells store only the view,
 * a row and a column, and read text, place and state from the view at each call. Since an index
 * depends on the column count, a model change drops the kept cells.
 */
#include "GridAccessible.h"

#include "GridView.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QPointer>

namespace {

// A cell, a title (row -1), a device name (column -1) or the corner (both -1), by view row and
// column.
class TGridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
  TGridCellAccessible(TGridView *view, int row, int col) : FView(view), FRow(row), FCol(col) {}

  // False once the view or its model is gone, or the model has shrunk past this cell; a header's
  // -1 passes both range checks. The text, rect and state methods ask this first.
  bool isValid() const override {
    return FView && FView->model() && FRow < FView->model()->rowCount() && FCol < FView->model()->columnCount();
  }
  QObject *object() const override { return nullptr; }
  QWindow *window() const override { return FView ? FView->window()->windowHandle() : nullptr; }
  QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(FView); }
  QAccessibleInterface *child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface *) const override { return -1; }
  QAccessibleInterface *childAt(int, int) const override { return nullptr; }

  QAccessible::Role role() const override {
    if (FRow < 0) return QAccessible::ColumnHeader;
    return FCol < 0 ? QAccessible::RowHeader : QAccessible::Cell;
  }
  QString text(QAccessible::Text t) const override {
    if (!isValid() || (t != QAccessible::Name && t != QAccessible::Description)) return {};
    const int role = t == QAccessible::Name ? Qt::AccessibleTextRole : Qt::AccessibleDescriptionRole;
    const QAbstractItemModel *model = FView->model();
    // The corner is tested first, as its row of -1 would otherwise make it a title with column -1.
    if (FRow < 0 && FCol < 0) return t == QAccessible::Name ? FView->CornerTitle() : QString();
    if (FRow < 0) return model->headerData(FCol, Qt::Horizontal, role).toString();
    if (FCol < 0) return model->headerData(FRow, Qt::Vertical, role).toString();
    return model->index(FRow, FCol).data(role).toString();
  }
  void setText(QAccessible::Text, const QString &) override {}
  QRect rect() const override {
    if (!isValid()) return {};
    const auto on = [](const QWidget *widget, const QRect &rect) {
      return QRect(widget->mapToGlobal(rect.topLeft()), rect.size());
    };
    QHeaderView *top = FView->horizontalHeader(), *left = FView->verticalHeader();
    if (FRow < 0 && FCol < 0) {
      const QWidget *corner = FView->findChild<QAbstractButton *>();
      return corner ? on(corner, corner->rect()) : QRect();
    }
    // Section positions are relative to the header's viewport and already count the scroll, so
    // they are mapped from there.
    if (FRow < 0)
      return on(top->viewport(), QRect(top->sectionViewportPosition(FCol), 0, top->sectionSize(FCol), top->height()));
    if (FCol < 0)
      return on(left->viewport(),
                QRect(0, left->sectionViewportPosition(FRow), left->width(), left->sectionSize(FRow)));
    return on(FView->viewport(), FView->visualRect(Index()));
  }
  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) {
      state.invalid = true;
      return state;
    }
    const QRect shown = rect();
    // Judged against the whole view and not its viewport, since titles, device names and the
    // corner lie outside the viewport.
    state.invisible = state.offscreen = !shown.isValid() || !Visible(shown);
    if (FRow < 0 || FCol < 0) return state;
    state.focusable = state.selectable = true;
    state.selected = isSelected();
    state.focused = FView->hasFocus() && FView->currentIndex() == Index();
    return state;
  }
  // Only data cells offer the cell interface; a title, a device name or the corner is told by role
  // and text alone.
  void *interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TableCellInterface && FRow >= 0 && FCol >= 0
               ? static_cast<QAccessibleTableCellInterface *>(this)
               : nullptr;
  }

  bool isSelected() const override { return FView->selectionModel()->isSelected(Index()); }
  // Made for the asker, who gives them back, as Qt's own cells do.
  QList<QAccessibleInterface *> columnHeaderCells() const override {
    return {new TGridCellAccessible(FView, -1, FCol)};
  }
  QList<QAccessibleInterface *> rowHeaderCells() const override { return {new TGridCellAccessible(FView, FRow, -1)}; }
  int columnIndex() const override { return FCol; }
  int rowIndex() const override { return FRow; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface *table() const override { return parent(); }

private:
  QModelIndex Index() const { return FView->model()->index(FRow, FCol); }
  bool Visible(const QRect &global) const {
    return QRect(FView->mapToGlobal(QPoint(0, 0)), FView->size()).intersects(global);
  }

  // Becomes null when the view is destroyed, which a cell already handed out may outlast.
  QPointer<TGridView> FView;
  int FRow, FCol;
};

class TGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
  explicit TGridAccessible(TGridView *view) : QAccessibleWidget(view, QAccessible::Table) {}
  ~TGridAccessible() override { Forget(); }

  void *interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // The header row and column count too: 3 rows and 4 columns give 4 * 5 = 20 children, and
  // without a model the corner alone is left.
  int childCount() const override { return (rowCount() + 1) * (columnCount() + 1); }
  // Splits the index back into row and column: with 4 columns the width is 5, so index 7 is row 7
  // / 5 - 1 = 0 and column 7 % 5 - 1 = 1, while index 0 is the corner. Asking again for an index
  // returns the same object, so a cell keeps its identity until Forget.
  QAccessibleInterface *child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    if (const auto made = FChildren.constFind(index); made != FChildren.constEnd())
      return QAccessible::accessibleInterface(*made);
    const int width = columnCount() + 1;
    auto *cell = new TGridCellAccessible(View(), index / width - 1, index % width - 1);
    // Registering hands the cell to Qt's accessibility cache, which owns it from here; only the id
    // is kept, and Forget deletes by it.
    FChildren.insert(index, QAccessible::registerAccessibleInterface(cell));
    return cell;
  }
  // Searches the cells made so far one by one; an interface that child() did not make yields -1.
  int indexOfChild(const QAccessibleInterface *child) const override {
    for (auto made = FChildren.constBegin(); made != FChildren.constEnd(); ++made)
      if (QAccessible::accessibleInterface(made.value()) == child) return made.key();
    return -1;
  }
  QAccessibleInterface *childAt(int x, int y) const override {
    const QPoint point(x, y);
    const auto over = [&](const QWidget *widget) { return widget->rect().contains(widget->mapFromGlobal(point)); };
    QHeaderView *top = View()->horizontalHeader(), *left = View()->verticalHeader();
    if (over(View()->viewport())) {
      const QModelIndex cell = View()->indexAt(View()->viewport()->mapFromGlobal(point));
      return cell.isValid() ? cellAt(cell.row(), cell.column()) : nullptr;
    }
    if (over(top->viewport())) {
      const int section = top->logicalIndexAt(top->viewport()->mapFromGlobal(point));
      // Titles are the first row of children, so section 2 is child 3.
      return section >= 0 ? child(section + 1) : nullptr;
    }
    if (over(left->viewport())) {
      const int section = left->logicalIndexAt(left->viewport()->mapFromGlobal(point));
      // A device name is the first child of its row: with 4 columns, section 2 is child 3 * 5 =
      // 15.
      return section >= 0 ? child((section + 1) * (columnCount() + 1)) : nullptr;
    }
    const QWidget *corner = View()->findChild<QAbstractButton *>();
    return corner && over(corner) ? child(0) : nullptr;
  }
  QAccessibleInterface *focusChild() const override {
    const QModelIndex current = View()->currentIndex();
    return View()->hasFocus() && current.isValid() ? cellAt(current.row(), current.column()) : nullptr;
  }

  QAccessibleInterface *caption() const override { return nullptr; }
  QAccessibleInterface *summary() const override { return nullptr; }
  QAccessibleInterface *cellAt(int row, int column) const override {
    // The inverse of the split in child(): with 4 columns, row 0 and column 1 give 1 * 5 + 1 + 1 =
    // 7. A row or column of -1 reaches the headers.
    return child((row + 1) * (columnCount() + 1) + column + 1);
  }
  int columnCount() const override { return View()->model() ? View()->model()->columnCount() : 0; }
  int rowCount() const override { return View()->model() ? View()->model()->rowCount() : 0; }
  int selectedCellCount() const override { return int(View()->selectionModel()->selectedIndexes().size()); }
  QList<QAccessibleInterface *> selectedCells() const override {
    QList<QAccessibleInterface *> cells;
    for (const QModelIndex &index : View()->selectionModel()->selectedIndexes())
      cells << cellAt(index.row(), index.column());
    return cells;
  }
  QString columnDescription(int column) const override {
    return View()->model()->headerData(column, Qt::Horizontal, Qt::AccessibleTextRole).toString();
  }
  QString rowDescription(int row) const override {
    return View()->model()->headerData(row, Qt::Vertical, Qt::AccessibleTextRole).toString();
  }
  // Qt counts a column here only when all its rows are selected, so one highlighted row in a
  // longer table gives 0.
  int selectedColumnCount() const override { return int(View()->selectionModel()->selectedColumns().size()); }
  int selectedRowCount() const override { return int(View()->selectionModel()->selectedRows().size()); }
  QList<int> selectedColumns() const override {
    QList<int> columns;
    for (const QModelIndex &index : View()->selectionModel()->selectedColumns()) columns << index.column();
    return columns;
  }
  QList<int> selectedRows() const override {
    QList<int> rows;
    for (const QModelIndex &index : View()->selectionModel()->selectedRows()) rows << index.row();
    return rows;
  }
  bool isColumnSelected(int column) const override { return View()->selectionModel()->isColumnSelected(column, {}); }
  bool isRowSelected(int row) const override { return View()->selectionModel()->isRowSelected(row, {}); }
  // A row is highlighted as a click on it does; the grid highlights rows, not columns.
  bool selectRow(int row) override {
    if (row < 0 || row >= rowCount()) return false;
    // Goes through the view, whose selection signal then reports the row to the program as it does
    // for a click.
    View()->selectRow(row);
    return true;
  }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  // The kind of change is not looked at, as it may shift what an index means: with 4 columns index
  // 7 is cell (0, 1), with 6 it is the device name of row 0.
  void modelChange(QAccessibleTableModelChangeEvent *) override { Forget(); }

private:
  TGridView *View() const { return static_cast<TGridView *>(widget()); }
  // Deletes the cells through Qt's cache, then clears the ids, so that child() makes new cells
  // instead of looking up deleted ones.
  void Forget() {
    for (const QAccessible::Id id : std::as_const(FChildren)) QAccessible::deleteAccessibleInterface(id);
    FChildren.clear();
  }

  // Child index to the cell's id in Qt's cache; mutable because the const child() fills it.
  mutable QHash<int, QAccessible::Id> FChildren;
};

// Null for any other object leaves it to Qt's other factories.
QAccessibleInterface *Factory(const QString &, QObject *object) {
  auto *view = qobject_cast<TGridView *>(object);
  return view ? new TGridAccessible(view) : nullptr;
}

}  // namespace

void InstallGridAccessibility() {
  // A local static is initialised once, on the first call, so later grids install nothing more.
  static const bool installed = [] {
    QAccessible::installFactory(&Factory);
    return true;
  }();
  Q_UNUSED(installed);
}
