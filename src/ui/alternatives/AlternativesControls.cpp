/*
 * Offers one command in two menus and keeps a single window in step with the highlighted device.
 * Open creates that window on first use and fills it through Follow; after that Show, told what
 * changed in the state, refills it when the highlighted device differs from FFollowed. The window
 * sets FFollowed itself, through OnShowingDevice, before it highlights a device, and so its list
 * stays.
 */
#include "AlternativesControls.h"

#include "AlternativesWindow.h"
#include "GridView.h"

#include <QAction>
#include <QMenu>

TAlternativesControls::TAlternativesControls(TWindowState &state, TGridView *grid, TGuard run, QMenu *viewMenu,
                                             QWidget *window)
    : QObject(window),
      FState(state),
      FGrid(grid),
      FRun(std::move(run)),
      FWindow(window),
      FAction(new QAction(QStringLiteral("Al&ternatives…"), window)) {
  FAction->setObjectName(QStringLiteral("AlternativesAction"));
  FAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
  FAction->setShortcutContext(Qt::WindowShortcut);
  FAction->setToolTip(QStringLiteral("Devices with the same pins and a package in common"));
  window->addAction(FAction);
  viewMenu->addSeparator();
  viewMenu->addAction(FAction);
  connect(FAction, &QAction::triggered, this, [this] { Open(); });
  connect(grid, &TGridView::ContextMenuOpening, this, [this](QMenu *menu) {
    menu->addSeparator();
    QAction *open = menu->addAction(FAction->text(), this, [this] { Open(); });
    open->setShortcut(FAction->shortcut());
    // Kept to the menu itself: with a window-wide context these keys would be ambiguous with
    // FAction's, and Qt would trigger neither.
    open->setShortcutContext(Qt::WidgetShortcut);
    open->setEnabled(FAction->isEnabled());
  });
}

void TAlternativesControls::Open() {
  const int row = FGrid->ShownHighlightedRow();
  if (!FState.DeviceOfRow(row)) return;
  if (!FAlternatives) {
    FAlternatives = new TAlternativesWindow(FState, FRun, FFinder, FGrid, FWindow);
    FAlternatives->OnShowingDevice = [this](const TDeviceKey &key) { FFollowed = key; };
  }
  Follow(row);
  FAlternatives->Open(FWindow);
}

void TAlternativesControls::Follow(int row) {
  // Set before the search, so that a search that fails is not repeated at each later change while
  // the same device is highlighted.
  FFollowed = FState.DeviceOfRow(row);
  TAlternativeList list;
  if (Guarded(FWindow, [&] { list = FFinder.Find(FState, row); })) FAlternatives->Show(std::move(list));
}

void TAlternativesControls::Show(const TStateChanges &changes) {
  if (!(changes.Selection || changes.Table || changes.Rows)) return;
  const int row = FGrid->ShownHighlightedRow();
  const std::optional<TDeviceKey> key = FState.DeviceOfRow(row);
  FAction->setEnabled(key.has_value());
  if (FAlternatives && FAlternatives->isVisible() && key && key != FFollowed) Follow(row);
}
