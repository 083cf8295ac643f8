/*
 * Brings the window's place and the state's view back from the settings, writes them out again,
 * and runs the column commands. Restore must come first: it records the default place and the
 * frame offset that the later steps rely on. Column requests from the grid and from the menu end
 * in the same methods, and changes to the state go through FRun.
 */
#include "ViewKeeper.h"

#include "ColumnChoice.h"
#include "ColumnsDialog.h"
#include "GridView.h"
#include "SimpleIniFile.h"
#include "ViewSection.h"
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

namespace {

QList<QRect> AvailableScreens() {
  QList<QRect> screens;
  for (const QScreen *screen : QGuiApplication::screens()) screens.append(screen->availableGeometry());
  return screens;
}

}  // namespace

TViewKeeper::TViewKeeper(TWindowState &state, QWidget *window, TGridView *grid, TGuard run)
    : QObject(window), FState(state), FWindow(window), FRun(std::move(run)) {
  connect(grid, &TGridView::HideColumnRequested, this, &TViewKeeper::HideColumn);
  connect(grid, &TGridView::ChooseColumnsRequested, this, &TViewKeeper::ChooseColumns);
  connect(grid, &TGridView::ShowAllColumnsRequested, this, &TViewKeeper::ShowAllColumns);
}

void TViewKeeper::AddCommands(QMenu *viewMenu) {
  viewMenu->addAction(QStringLiteral("&Columns…"), this, &TViewKeeper::ChooseColumns)
      ->setObjectName(QStringLiteral("ChooseColumns"));
  viewMenu->addAction(QStringLiteral("&Show all columns"), this, &TViewKeeper::ShowAllColumns)
      ->setObjectName(QStringLiteral("ShowAllColumns"));
  viewMenu->addSeparator();
  viewMenu->addAction(QStringLiteral("&Reset view"), this, &TViewKeeper::Reset)
      ->setObjectName(QStringLiteral("ResetView"));
}

void TViewKeeper::Restore() {
  // Taken outside the guard and before anything moves the window, so Store and Reset have their
  // values even when reading the settings fails.
  FDefaultPlace = Place();
  FFrameOffset = FWindow->geometry().topLeft() - FWindow->pos();
  FRun([this] {
    const TStoredView view = ReadStoredView(TSimpleIniFile());
    FState.ApplyStoredView(view);
    const TWindowGeometry place = PlaceWindow(view.Geometry, FDefaultPlace, AvailableScreens());
    // The normal place is set before maximizing, so that leaving the maximized state has it to
    // return to.
    ShowPlace(place.Normal);
    if (place.Maximized) FWindow->setWindowState(FWindow->windowState() | Qt::WindowMaximized);
  });
}

// The frame's top left with the window's inner size: as move() and resize() take them, the
// same on every platform whatever its frame.
QRect TViewKeeper::Place() const { return QRect(FWindow->pos(), FWindow->size()); }

void TViewKeeper::ShowPlace(const QRect &place) {
  FWindow->resize(place.size());
  FWindow->move(place.topLeft());
}

void TViewKeeper::Store() {
  FRun([this] {
    TStoredView view = FState.CapturedView();
    const bool maximized = FWindow->isMaximized();
    // normalGeometry is the inner area without the frame, while Place starts at the frame's
    // corner. With an offset of (8, 31), an inner corner at (108, 131) becomes (100, 100).
    const QRect place = maximized ? FWindow->normalGeometry().translated(-FFrameOffset) : Place();
    const QRect inner = FWindow->geometry(), frame = FWindow->frameGeometry();
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                           frame.bottom() - inner.bottom());
    // A window left at its default place stores no geometry; a maximized one does, wherever its
    // normal place is.
    if (maximized || !IsDefaultPlace(place, FDefaultPlace, margins)) view.Geometry = TWindowGeometry{place, maximized};
    TSimpleIniFile settings;
    WriteStoredView(settings, view);
  });
}

void TViewKeeper::Reset() {
  FRun([this] {
    FState.ResetView();
    // Only the maximized bit is cleared, and before the move, so that the place applies to the
    // normal window.
    FWindow->setWindowState(FWindow->windowState() & ~Qt::WindowMaximized);
    ShowPlace(FDefaultPlace);
    TSimpleIniFile settings;
    WriteStoredView(settings, TStoredView());
  });
}

void TViewKeeper::HideColumn(int col) {
  FRun([this, col] { FState.HideColumn(col); });
}

void TViewKeeper::ChooseColumns() {
  std::vector<TColumnEntry> entries;
  // The entries are collected under the guard, but the dialog runs outside it. After a failure
  // here no dialog opens, and a cancelled dialog changes nothing.
  if (!FRun([this, &entries] { entries = ColumnEntries(FState.HiddenColumns(), FState.Grid()); })) return;
  const auto chosen = AskColumns(FWindow, entries);
  if (!chosen) return;
  FRun([this, &chosen] { FState.ChooseColumns(*chosen); });
}

void TViewKeeper::ShowAllColumns() {
  FRun([this] { FState.ShowAllColumns(); });
}
