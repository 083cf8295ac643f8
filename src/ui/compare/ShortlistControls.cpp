/*
 * Connects the grid's highlighted row with the shortlist in the window state. Toggle and the menu
 * commands translate a row into a device key and change the state through FRun; they don't touch
 * the button or the comparison themselves. Show does that afterwards and has to be called with
 * what changed, or the button's count and an open comparison fall behind. The comparison window is
 * made on the first OpenComparison and then used again.
 */
#include "ShortlistControls.h"

#include "CompareWindow.h"
#include "GridView.h"
#include "TextRules.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>

namespace {

const QString kInComparison = QStringLiteral("in comparison");

// A small green check, narrow so that the name beside it keeps its room.
QIcon CheckMark() {
  QPixmap pixmap(9, 9);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0, 128, 0), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  QPainterPath check;
  check.moveTo(1, 5);
  check.lineTo(3.5, 7.5);
  check.lineTo(8, 1.5);
  painter.drawPath(check);
  return QIcon(pixmap);
}

QString CompareButtonText(int count) { return QStringLiteral("Compare (%1)").arg(count); }

}  // namespace

TShortlistControls::TShortlistControls(TWindowState &state, TGridView *grid, TGuard run,
                                       std::function<void(const QString &)> note, QWidget *buttonParent,
                                       QWidget *window)
    : QObject(window),
      FState(state),
      FGrid(grid),
      FRun(std::move(run)),
      FNote(std::move(note)),
      FWindow(window),
      FCompareButton(new QPushButton(CompareButtonText(0), buttonParent)),
      FToggle(new QAction(QStringLiteral("Add to or remove from comparison"), window)) {
  FCompareButton->setObjectName(QStringLiteral("CompareButton"));
  FCompareButton->setToolTip(QStringLiteral("Compare the marked devices side by side (mark one with Ctrl+D)"));
  // Nothing is counted here: the button stays at 0 and disabled until Show is told of a shortlist
  // change.
  FCompareButton->setEnabled(false);
  connect(FCompareButton, &QPushButton::clicked, this, [this] { OpenComparison(); });

  FToggle->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
  FToggle->setShortcutContext(Qt::WindowShortcut);
  window->addAction(FToggle);
  connect(FToggle, &QAction::triggered, this, [this] { Toggle(); });

  connect(grid, &TGridView::ContextMenuOpening, this, [this](QMenu *menu) { AddMenuCommands(menu); });
  grid->SetRowMark(
      [this](int row) {
        // The grid gives a row, but the shortlist knows devices, so the key is looked up at each
        // call; a row without a device gets no mark.
        const std::optional<TDeviceKey> key = FState.DeviceOfRow(row);
        return key && FState.Shortlist().Contains(*key);
      },
      CheckMark(), kInComparison);
}

void TShortlistControls::Toggle() {
  const int row = FGrid->ShownHighlightedRow();
  const std::optional<TDeviceKey> key = FState.DeviceOfRow(row);
  if (!key) return;
  if (FState.Shortlist().Contains(*key))
    Remove(*key);
  else
    Add(row);
}

void TShortlistControls::Add(int row) {
  // Stays empty when the guarded call fails before assigning, so "full" is reported only for a
  // call that ran through and returned Full.
  std::optional<TShortlist::TAddResult> result;
  const bool ran = FRun([&] { result = FState.MarkDevice(row); });
  if (ran && result == TShortlist::TAddResult::Full) FNote(ShortlistFullText());
}

void TShortlistControls::Remove(const TDeviceKey &key) {
  FRun([&] { FState.UnmarkDevice(key); });
}

void TShortlistControls::AddMenuCommands(QMenu *menu) {
  const int row = FGrid->ShownHighlightedRow();
  const std::optional<TDeviceKey> key = FState.DeviceOfRow(row);
  const bool in = key && FState.Shortlist().Contains(*key);
  menu->addSeparator();
  QAction *add = menu->addAction(QStringLiteral("Add to comparison"), this, [this, row] { Add(row); });
  // Row and key are captured by value, since this method has returned by the time a command is
  // chosen. Both commands therefore act on the row highlighted when the menu opened.
  QAction *remove = menu->addAction(QStringLiteral("Remove from comparison"), this, [this, key] {
    if (key) Remove(*key);
  });
  add->setEnabled(key && !in);
  // Without a device both stay disabled: in is false, and add needs a key.
  remove->setEnabled(in);
  // Only one of the two is ever enabled, so the key shown on both is never ambiguous.
  for (QAction *action : {add, remove}) {
    action->setShortcut(FToggle->shortcut());
    action->setShortcutContext(Qt::WidgetShortcut);
  }
}

void TShortlistControls::Show(const TStateChanges &changes) {
  const int count = FState.Shortlist().Count();
  if (changes.Shortlist) {
    FCompareButton->setText(CompareButtonText(count));
    FCompareButton->setEnabled(count > 0);
    FGrid->SetRowMarksInUse(count > 0);
  }
  // Compared with the titles remembered from the last call, so that a comparison is not rebuilt
  // for changes that don't concern it. The titles are remembered even while no window exists; a
  // new one reads the state itself when it is built.
  const bool hiddenChanged = FState.HiddenColumns().Titles() != FComparedWithout;
  FComparedWithout = FState.HiddenColumns().Titles();
  if (FCompareWindow && (changes.Shortlist || hiddenChanged)) FCompareWindow->Refresh();
}

void TShortlistControls::OpenComparison() {
  // The window keeps a reference to FState, which must therefore outlive it.
  if (!FCompareWindow) FCompareWindow = new TCompareWindow(FState, FRun, FWindow);
  FCompareWindow->OpenBeside(FWindow);
}
