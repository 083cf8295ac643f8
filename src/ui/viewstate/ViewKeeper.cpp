#include "ViewKeeper.h"

#include "ColumnsDialog.h"
#include "GridView.h"
#include "MainWindow.h"
#include "SimpleIniFile.h"
#include "ShortlistControls.h"
#include "StoredDevices.h"
#include "StoredView.h"
#include "ViewSection.h"
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>

namespace {

QList<QRect> AvailableScreens() {
  QList<QRect> screens;
  for (const QScreen *screen : QGuiApplication::screens()) screens.append(screen->availableGeometry());
  return screens;
}

}  // namespace

TViewKeeper::TViewKeeper(TMainWindow &window, TGridFilter &filter, QLineEdit *anyColumnFilter)
    : FWindow(window), FFilter(filter), FAnyColumnFilter(anyColumnFilter) {
  TGridView *grid = FWindow.Grid();
  grid->SetHiddenColumnsOf([this] { return FHidden.HiddenGridColumns(FWindow.Form().StringGrid1); });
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
  FDefaultPlace = Place();
  FFrameOffset = FWindow.geometry().topLeft() - FWindow.pos();
  FWindow.Run([this] {
    const TStoredView view = ReadStoredView(TSimpleIniFile());
    // A file named at start is what the user asked to see, over all families left last time.
    if (view.AllFamilies && FWindow.FileView().ShownFile().isEmpty()) FWindow.Views().ShowAllFamilies();
    TForm1 &form = FWindow.Form();
    for (TDevice &device : FindStoredDevices(view.Compare, form.DataDirectory, form.RadioGroup1.Items()))
      FWindow.Shortlist()->Shortlist().Add(std::move(device));
    ApplyView(view, FWindow.Form().StringGrid1, FFilter, FHidden);
    FAnyColumnFilter->setText(view.AnyColumnFilter);
    // A file named at start has been opened by now, and its folder is the one used last.
    if (FDialogFolder.Folder().isEmpty()) FDialogFolder.SetFolder(view.LastFolder);
    const TWindowGeometry place = PlaceWindow(view.Geometry, FDefaultPlace, AvailableScreens());
    ShowPlace(place.Normal);
    if (place.Maximized) FWindow.setWindowState(FWindow.windowState() | Qt::WindowMaximized);
  });
}

// The frame's top left with the window's inner size: as move() and resize() take them, the
// same on every platform whatever its frame.
QRect TViewKeeper::Place() const { return QRect(FWindow.pos(), FWindow.size()); }

void TViewKeeper::ShowPlace(const QRect &place) {
  FWindow.resize(place.size());
  FWindow.move(place.topLeft());
}

void TViewKeeper::Store() {
  FWindow.Run([this] {
    TStoredView view = CaptureView(FWindow.Form().StringGrid1, FFilter, FHidden);
    view.AllFamilies = FWindow.Views().Kind() == TGridViewKind::AllFamilies;
    for (const TDevice &device : FWindow.Shortlist()->Shortlist().Devices()) view.Compare.push_back(device.Key);
    view.LastFolder = FDialogFolder.Folder();
    const bool maximized = FWindow.isMaximized();
    const QRect place = maximized ? FWindow.normalGeometry().translated(-FFrameOffset) : Place();
    const QRect inner = FWindow.geometry(), frame = FWindow.frameGeometry();
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                           frame.bottom() - inner.bottom());
    if (maximized || !IsDefaultPlace(place, FDefaultPlace, margins)) view.Geometry = TWindowGeometry{place, maximized};
    TSimpleIniFile settings;
    WriteStoredView(settings, view);
  });
}

void TViewKeeper::Reset() {
  FWindow.Run([this] {
    FHidden.ShowAll();
    FFilter.Clear();
    FAnyColumnFilter->clear();
    FWindow.setWindowState(FWindow.windowState() & ~Qt::WindowMaximized);
    ShowPlace(FDefaultPlace);
    TSimpleIniFile settings;
    WriteStoredView(settings, TStoredView());
  });
}

void TViewKeeper::HideColumn(int col) {
  FWindow.Run([this, col] { ::HideColumn(FHidden, FFilter, FWindow.Form().StringGrid1, col); });
}

void TViewKeeper::ChooseColumns() {
  std::vector<TColumnEntry> entries;
  if (!FWindow.Run([this, &entries] { entries = ColumnEntries(FHidden, FWindow.Form().StringGrid1); })) return;
  const auto chosen = AskColumns(&FWindow, entries);
  if (!chosen) return;
  FWindow.Run([this, &chosen] { ::ChooseColumns(FHidden, FFilter, FWindow.Form().StringGrid1, *chosen); });
}

void TViewKeeper::ShowAllColumns() {
  FWindow.Run([this] { FHidden.ShowAll(); });
}
