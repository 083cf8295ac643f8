/*
 * Lists the alternatives and carries out the user's actions on the current row. Show fills the
 * model and selects the first row; ShowInGrid and ToggleMark take their device from Current,
 * change the shared state through FRun and report the outcome in the note under the table. Such a
 * change can come back as a new list while the action is still running, so both work on a copy of
 * the device's key. The state, the finder and the grid are borrowed and must outlive the window.
 */
#include "AlternativesWindow.h"

#include "AlternativesModel.h"
#include "GridView.h"
#include "RowCopy.h"
#include "WindowLook.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kMeaning = QStringLiteral("Same pins and a package in common; check the pinout in the data sheet.");

}  // namespace

TAlternativesWindow::TAlternativesWindow(TWindowState &state, TGuard run, TAlternativesFinder &finder, TGridView *grid,
                                         QWidget *parent)
    : TSideWindow(parent),
      FState(state),
      FRun(std::move(run)),
      FFinder(finder),
      FGrid(grid),
      FModel(new TAlternativesModel(finder, this)),
      FTable(new QTableView(this)),
      FNote(new QLabel(this)) {
  setObjectName(QStringLiteral("Alternatives"));

  auto *meaning = new QLabel(kMeaning, this);
  meaning->setObjectName(QStringLiteral("AlternativesMeaning"));
  meaning->setWordWrap(true);
  FNote->setObjectName(QStringLiteral("AlternativesNote"));
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(meaning);
  layout->addWidget(FTable, 1);
  layout->addWidget(FNote);

  FTable->setObjectName(QStringLiteral("AlternativesTable"));
  FTable->setAccessibleName(QStringLiteral("Alternatives"));
  FTable->setModel(FModel);
  FTable->setFont(GridFont());
  FTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  FTable->setSelectionMode(QAbstractItemView::SingleSelection);
  FTable->setWordWrap(false);
  FTable->verticalHeader()->hide();
  // The row height follows the font, with 4 pixels to spare: a font 13 pixels high gives rows of
  // 17.
  FTable->verticalHeader()->setDefaultSectionSize(FTable->fontMetrics().height() + 4);
  FTable->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  FTable->horizontalHeader()->setStretchLastSection(true);
  connect(FTable, &QAbstractItemView::doubleClicked, this, [this] { ShowInGrid(); });

  // Return is the main key and Enter the one on the number pad; Qt tells them apart, so both are
  // listed.
  AddWindowKey({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}, [this] { ShowInGrid(); });
  AddWindowKey({QKeySequence(Qt::CTRL | Qt::Key_D)}, [this] { ToggleMark(); });
  AddWindowKey(QKeySequence::keyBindings(QKeySequence::Copy), [this] { Copy(); });
  AddWindowKey({QKeySequence(Qt::Key_Escape)}, [this] { close(); });
  resize(820, 420);
}

void TAlternativesWindow::AddWindowKey(const QList<QKeySequence> &keys, const std::function<void()> &action) {
  auto *key = new QAction(this);
  key->setShortcuts(keys);
  // Works wherever the focus is in this window, yet leaves the same keys in the main window to its
  // own actions.
  key->setShortcutContext(Qt::WindowShortcut);
  connect(key, &QAction::triggered, this, action);
  addAction(key);
}

void TAlternativesWindow::Show(TAlternativeList list) {
  const QString title = QStringLiteral("Alternatives to ") + list.Device.Name;
  setWindowTitle(title);
  setAccessibleName(title);
  // Copied out first, because the list is moved into the model on the next line.
  const QString note = list.Note;
  FModel->Show(std::move(list));
  FTable->resizeColumnsToContents();
  // The model's reset cleared the current row; without a new one the keys would have no device to
  // act on until the user picks a row.
  if (FModel->rowCount() > 0) FTable->selectRow(0);
  // The finder's own note goes before the count, which is used only when that note is empty.
  SayNote(note.isEmpty() ? CountNote() : note);
}

QString TAlternativesWindow::CountNote() const {
  const int count = FModel->rowCount();
  return count == 1 ? QStringLiteral("1 alternative") : QStringLiteral("%1 alternatives").arg(count);
}

void TAlternativesWindow::SayNote(const QString &note) {
  FNote->setText(note);
  // The accessible name is kept equal to the text, so a screen reader gets the new note too.
  FNote->setAccessibleName(note);
}

void TAlternativesWindow::Open(const QWidget *main) {
  OpenBeside(main);
  FTable->setFocus(Qt::ActiveWindowFocusReason);
}

// The pointer leads into the model's list and holds only until the next Show; null when no row is
// current.
const TAlternativeDevice *TAlternativesWindow::Current() const {
  const QModelIndex current = FTable->currentIndex();
  return current.isValid() ? &FModel->List().Alternatives[size_t(current.row())] : nullptr;
}

void TAlternativesWindow::ShowInGrid() {
  const TAlternativeDevice *alternative = Current();
  if (!alternative) return;
  const TDeviceKey key = alternative->Device;
  // Must come before ShowDevice: the change of highlight would otherwise look like the user's own
  // and replace this list with the alternatives to the device just chosen.
  if (OnShowingDevice) OnShowingDevice(key);
  bool found = false;
  // Two outcomes are kept apart: an action that did not run through leaves the note as it was,
  // while one that ran without finding the device says so.
  if (!FRun([&] { found = FState.ShowDevice(key); })) return;
  if (!found) {
    SayNote(key.Name + QStringLiteral(" is no longer in its family's file."));
  } else if (FGrid->ShownHighlightedRow() < 0) {
    SayNote(key.Name + QStringLiteral(" is highlighted in the grid, but the filters hide it."));
  } else {
    // Reached only when the highlighted row is among those the filters show, so there is a row to
    // scroll to.
    FGrid->scrollTo(FGrid->currentIndex());
    SayNote(key.Name + QStringLiteral(" is highlighted in the grid."));
  }
}

void TAlternativesWindow::ToggleMark() {
  const TAlternativeDevice *alternative = Current();
  if (!alternative) return;
  const TDeviceKey key = alternative->Device;
  if (FState.Shortlist().Contains(key)) {
    if (FRun([&] { FState.UnmarkDevice(key); }))
      SayNote(key.Name + QStringLiteral(" is no longer marked for comparison."));
    return;
  }
  // Stays empty when the device is found neither by the finder nor in the table; the note is then
  // left alone.
  std::optional<TShortlist::TAddResult> result;
  const bool ran = FRun([&] {
    // The finder's device is preferred, as it needs no row in the table; the row is looked up only
    // when the finder has none.
    if (std::optional<TDevice> device = FFinder.FamilyDevice(*alternative))
      result = FState.MarkDevice(std::move(*device));
    else if (const int row = FState.RowOfDevice(key); row >= 0)
      result = FState.MarkDevice(row);
  });
  if (!ran || !result) return;
  SayNote(*result == TShortlist::TAddResult::Full ? ShortlistFullText()
                                                  : key.Name + QStringLiteral(" is marked for comparison."));
}

void TAlternativesWindow::Copy() {
  FRun([this] {
    std::vector<QStringList> lines(size_t(FModel->rowCount()) + 1);
    for (int col = 0; col < FModel->columnCount(); ++col)
      lines[0].append(FModel->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString());
    for (int row = 0; row < FModel->rowCount(); ++row)
      for (int col = 0; col < FModel->columnCount(); ++col) lines[size_t(row) + 1].append(FModel->Text(row, col));
    // The source hands out views into `lines`, not copies, so `lines` must stay alive and
    // unchanged until the text is built.
    const TTableSource table{int(lines.size()), FModel->columnCount(),
                             [&](int row, int col) { return QStringView(lines[size_t(row)][col]); }};
    QGuiApplication::clipboard()->setText(TabSeparatedText(table));
  });
}
