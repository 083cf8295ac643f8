/*
 * Presents a value list to assistive tools as a list of check boxes. The factory wraps a
 * TValueListView in a TValueListAccessible, which makes a TEntryAccessible for a row on first
 * request and remembers its id. A toggle goes through the model's setData, and the model's
 * dataChanged comes back as a state change event for the entries already made. A model reset
 * discards them all, since a row may then stand for another value.
 */
#include "ValueListAccessible.h"

#include "ValueListView.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QListView>
#include <QPointer>
#include <QScrollBar>

namespace {

// An entry holds only the view and a row number, and reads the rest from the model at each call.
// Tools may keep an interface after the view is gone or the rows have become fewer, so the methods
// that use the index check isValid first.
class TEntryAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
  TEntryAccessible(QListView *view, int row) : FView(view), FRow(row) {}

  bool isValid() const override { return FView && FView->model() && FRow < FView->model()->rowCount(); }
  // An entry has no QObject of its own; Qt finds it by the id it was registered under.
  QObject *object() const override { return nullptr; }
  QWindow *window() const override { return FView ? FView->window()->windowHandle() : nullptr; }
  QAccessibleInterface *childAt(int, int) const override { return nullptr; }
  QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(FView); }
  QAccessibleInterface *child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface *) const override { return -1; }

  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    if (t == QAccessible::Name) return Index().data(Qt::DisplayRole).toString();
    if (t == QAccessible::Description) return Index().data(Qt::ToolTipRole).toString();
    return {};
  }
  void setText(QAccessible::Text, const QString &) override {}
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect cell = FView->visualRect(Index());
    // visualRect is in viewport coordinates, while accessibility wants screen coordinates.
    return QRect(FView->viewport()->mapToGlobal(cell.topLeft()), cell.size());
  }
  QAccessible::Role role() const override { return QAccessible::CheckBox; }
  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) {
      state.invalid = true;
      return state;
    }
    const QModelIndex index = Index();
    state.focusable = state.selectable = state.checkable = true;
    state.checked = index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
    state.selected = FView->selectionModel() && FView->selectionModel()->isSelected(index);
    state.focused = FView->hasFocus() && FView->currentIndex() == index;
    // A row scrolled out of the viewport still exists as a child but is reported as invisible and
    // offscreen.
    state.invisible = !FView->viewport()->rect().intersects(FView->visualRect(index));
    state.offscreen = state.invisible;
    return state;
  }

  // Without this cast Qt would not find the toggle action, although the class implements it.
  void *interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
  }
  QStringList actionNames() const override { return {toggleAction()}; }
  QStringList keyBindingsForAction(const QString &action) const override {
    return action == toggleAction() ? QStringList{QStringLiteral("Space")} : QStringList();
  }
  void doAction(const QString &action) override {
    if (action != toggleAction() || !isValid()) return;
    const QModelIndex index = Index();
    const bool checked = index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
    // Going through the model keeps the guard and its signals in play, so OK's state and the
    // change event follow as they do after a click.
    FView->model()->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
  }

private:
  QModelIndex Index() const { return FView->model()->index(FRow, 0); }

  QPointer<QListView> FView;
  int FRow;
};

// The list: its entries are its children, child i being row i (the row the view's own focus
// events name). An entry's interface is made when it is first asked for and kept until the rows
// change.
class TValueListAccessible : public QAccessibleWidget {
public:
  explicit TValueListAccessible(QListView *view) : QAccessibleWidget(view, QAccessible::List) {
    // The search resets the model, and after that row 3 may hold a different value than the entry
    // made for row 3.
    QObject::connect(view->model(), &QAbstractItemModel::modelReset, view, [this] { Forget(); });
    QObject::connect(
        view->model(), &QAbstractItemModel::dataChanged, view,
        [this](const QModelIndex &top, const QModelIndex &bottom) { TellChecks(top.row(), bottom.row()); });
  }
  ~TValueListAccessible() override { Forget(); }

  int childCount() const override { return View()->model() ? View()->model()->rowCount() : 0; }
  // Registering passes ownership to Qt's accessibility cache, so the hash keeps ids rather than
  // pointers, and Forget deletes through the cache. Asking twice for the same row gives the same
  // interface, which indexOfChild relies on when it compares pointers.
  QAccessibleInterface *child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    auto made = FEntries.constFind(index);
    if (made != FEntries.constEnd()) return QAccessible::accessibleInterface(*made);
    auto *entry = new TEntryAccessible(View(), index);
    FEntries.insert(index, QAccessible::registerAccessibleInterface(entry));
    return entry;
  }
  int indexOfChild(const QAccessibleInterface *child) const override {
    for (auto made = FEntries.constBegin(); made != FEntries.constEnd(); ++made)
      if (QAccessible::accessibleInterface(made.value()) == child) return made.key();
    return -1;
  }
  QAccessibleInterface *childAt(int x, int y) const override {
    const QModelIndex index = View()->indexAt(View()->viewport()->mapFromGlobal(QPoint(x, y)));
    return index.isValid() ? child(index.row()) : nullptr;
  }
  QAccessibleInterface *focusChild() const override {
    return View()->hasFocus() && View()->currentIndex().isValid() ? child(View()->currentIndex().row()) : nullptr;
  }

private:
  QListView *View() const { return static_cast<QListView *>(widget()); }

  void Forget() {
    for (const QAccessible::Id id : std::as_const(FEntries)) QAccessible::deleteAccessibleInterface(id);
    FEntries.clear();
  }
  // Only entries already made get an event; no tool holds an interface for the others. "Select
  // all" reports the whole range of rows, yet with 3 entries made out of 500, 3 events go out.
  void TellChecks(int top, int bottom) {
    for (auto made = FEntries.constBegin(); made != FEntries.constEnd(); ++made) {
      if (made.key() < top || made.key() > bottom) continue;
      QAccessible::State changed;
      // In a state change event this bit says which state changed, not its new value; the tool
      // reads that from state().
      changed.checked = true;
      QAccessibleStateChangeEvent event(QAccessible::accessibleInterface(made.value()), changed);
      QAccessible::updateAccessibility(&event);
    }
  }

  // Mutable because child() is const in Qt's interface but fills this on demand.
  mutable QHash<int, QAccessible::Id> FEntries;
};

// Null for other objects lets Qt go on to its other factories. A view without a model is declined
// as well, since the constructor connects to the model's signals.
QAccessibleInterface *Factory(const QString &, QObject *object) {
  auto *view = qobject_cast<TValueListView *>(object);
  return view && view->model() ? new TValueListAccessible(view) : nullptr;
}

}  // namespace

void InstallValueListAccessibility() {
  // The initialiser of a local static runs once, so repeated calls do not install the factory
  // again.
  static const bool installed = [] {
    QAccessible::installFactory(&Factory);
    return true;
  }();
  Q_UNUSED(installed);
}
