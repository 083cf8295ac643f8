/*
 * Builds the comparison table and turns buttons, keys, menus and header drags into the same few
 * private methods. Those methods don't edit the table: RemoveDevice and MoveDevice change the
 * shared window state through FRun, and Refresh rebuilds the model from that state. A column
 * number in the table is also a device's index in the shortlist, so a column number is good only
 * until the next Refresh. Copy and Export both take the rows the model shows, so "Only
 * differences" narrows them too.
 */
#include "CompareWindow.h"

#include "CompareTableModel.h"
#include "ExportDialog.h"
#include "RowCopy.h"
#include "WindowLook.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

}  // namespace

TCompareWindow::TCompareWindow(TWindowState &state, TGuard run, QWidget *parent)
    : TSideWindow(parent),
      FState(state),
      FRun(std::move(run)),
      FModel(new TCompareTableModel(this)),
      FTable(new QTableView(this)),
      FOnlyDifferences(new QCheckBox(QStringLiteral("&Only differences"), this)),
      FEmpty(new QLabel(QStringLiteral("No devices to compare: mark devices in the main window with Ctrl+D."), this)),
      FNote(new QLabel(this)),
      FRemove(new QPushButton(QStringLiteral("&Remove device"), this)) {
  setObjectName(QStringLiteral("Compare"));
  setWindowTitle(QStringLiteral("Compare"));
  setAccessibleName(QStringLiteral("Compare"));

  auto *copy = new QPushButton(QStringLiteral("&Copy"), this);
  auto *exportButton = new QPushButton(QStringLiteral("&Export…"), this);
  copy->setToolTip(QStringLiteral("Copy the rows shown as tab-separated text (Ctrl+C)"));
  FRemove->setToolTip(QStringLiteral("Remove the device of the current column (Delete)"));
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(FOnlyDifferences);
  buttons->addStretch();
  for (QPushButton *button : {FRemove, copy, exportButton}) {
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(FEmpty);
  layout->addWidget(FTable, 1);
  layout->addWidget(FNote);
  FNote->setObjectName(QStringLiteral("CompareNote"));
  FNote->hide();

  FTable->setObjectName(QStringLiteral("CompareTable"));
  FTable->setAccessibleName(QStringLiteral("Compared devices"));
  FTable->setModel(FModel);
  FTable->setFont(GridFont());
  FTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FTable->setSelectionMode(QAbstractItemView::SingleSelection);
  FTable->setWordWrap(false);
  // With this policy a right click arrives as customContextMenuRequested, which is connected
  // below; the header needs its own setting, as it is a separate widget.
  FTable->setContextMenuPolicy(Qt::CustomContextMenu);
  QHeaderView *header = FTable->horizontalHeader();
  header->setSectionsMovable(true);
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  header->setSectionResizeMode(QHeaderView::Interactive);
  header->setContextMenuPolicy(Qt::CustomContextMenu);
  FTable->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Fixed stops the user from dragging row heights; Refresh still sets them through
  // resizeSections.
  FTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

  // A header dragged elsewhere reorders the shortlist; the header itself keeps its plain order,
  // which the new comparison then fills.
  connect(header, &QHeaderView::sectionMoved, this, [this, header](int, int from, int to) {
    {
      // Moving the section back would emit sectionMoved again and run this handler a second time,
      // so the header is silent meanwhile. Dragging the first of three devices to the end gives
      // from 0 and to 2: moveSection(2, 0) restores the header, then MoveDevice(0, 2) reorders the
      // shortlist. If the header kept its own order as well, the device would be moved twice on
      // screen.
      const QSignalBlocker block(header);
      header->moveSection(to, from);
    }
    MoveDevice(from, to);
  });
  connect(header, &QWidget::customContextMenuRequested, this, [this, header](const QPoint &pos) {
    // Right of the last section logicalIndexAt gives -1, and the menu then opens with its device
    // commands disabled.
    ShowContextMenu(header->mapToGlobal(pos), header->logicalIndexAt(pos));
  });
  // By the mouse the device under it, by the keys the current one.
  connect(FTable, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
    const QModelIndex at = FTable->indexAt(pos);
    ShowContextMenu(FTable->viewport()->mapToGlobal(pos), at.isValid() ? at.column() : CurrentDevice());
  });
  connect(FOnlyDifferences, &QCheckBox::toggled, this, [this] { Refresh(); });
  connect(FRemove, &QPushButton::clicked, this, [this] { RemoveDevice(CurrentDevice()); });
  connect(copy, &QPushButton::clicked, this, [this] { Copy(); });
  connect(exportButton, &QPushButton::clicked, this, [this] { Export(); });

  AddWindowKeys();
  resize(760, 600);
  // Comes last because it needs the model set on the table and fills both for the first time.
  Refresh();
}

void TCompareWindow::AddWindowKeys() {
  AddWindowKey(QKeySequence::keyBindings(QKeySequence::Copy), [this] { Copy(); });
  AddWindowKey({QKeySequence(Qt::Key_Delete)}, [this] { RemoveDevice(CurrentDevice()); });
  for (const int step : {-1, 1})
    AddWindowKey({QKeySequence(Qt::CTRL | Qt::SHIFT | (step < 0 ? Qt::Key_Left : Qt::Key_Right))}, [this, step] {
      // At either end device + step is -1 or the column count, which MoveDevice turns down, so the
      // keys do nothing there.
      if (const int device = CurrentDevice(); device >= 0) MoveDevice(device, device + step);
    });
  AddWindowKey({QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)},
               [this] { ShowContextMenuAtCurrentCell(); });
  AddWindowKey({QKeySequence(Qt::Key_Escape)}, [this] { close(); });
}

void TCompareWindow::AddWindowKey(const QList<QKeySequence> &keys, const std::function<void()> &action) {
  auto *key = new QAction(this);
  key->setShortcuts(keys);
  key->setShortcutContext(Qt::WindowShortcut);
  connect(key, &QAction::triggered, this, action);
  // A shortcut works only once its action belongs to a widget; without this call the key would
  // never fire.
  addAction(key);
}

void TCompareWindow::Refresh() {
  FNote->clear();
  FNote->hide();
  // Read before Show replaces the content. It is a plain index that doesn't follow the model, so
  // afterwards only its row and column numbers are used.
  const QModelIndex current = FTable->currentIndex();
  Guarded(this, [this] {
    FModel->Show(CompareDevices(FState.Shortlist().Devices()), FOnlyDifferences->isChecked(), FState.HiddenColumns());
  });
  FTable->resizeColumnsToContents();
  FTable->verticalHeader()->resizeSections(QHeaderView::ResizeToContents);
  // Columns are devices, so no columns means an empty shortlist; no rows alone doesn't bring up
  // the hint.
  const bool empty = FModel->columnCount() == 0;
  FEmpty->setVisible(empty);
  FRemove->setEnabled(!empty);
  // The cell that was current stays so, as far as the table still reaches.
  if (!empty && FModel->rowCount() > 0) {
    // Clamping keeps the position near its old place: with the current cell in column 3 and three
    // columns left, the column becomes 2. Without a current cell it starts at row 0, column 0. The
    // check above matters, since std::clamp needs an upper bound not below the lower one.
    const int row = std::clamp(current.isValid() ? current.row() : 0, 0, FModel->rowCount() - 1);
    const int col = std::clamp(current.isValid() ? current.column() : 0, 0, FModel->columnCount() - 1);
    FTable->setCurrentIndex(FModel->index(row, col));
  }
}

int TCompareWindow::CurrentDevice() const {
  const QModelIndex current = FTable->currentIndex();
  if (current.isValid()) return current.column();
  // A single column leaves no doubt which device is meant, even without a current cell; otherwise
  // -1, which RemoveDevice and MoveDevice ignore.
  return FModel->columnCount() == 1 ? 0 : -1;
}

void TCompareWindow::RemoveDevice(int device) {
  if (device < 0 || device >= FModel->columnCount()) return;
  // Copied rather than referenced, because the comparison it comes from is replaced when the model
  // is filled anew. The range check above must come first, as the cast would turn -1 into a huge
  // index.
  const TDeviceKey key = FModel->Comparison().Devices[size_t(device)];
  FRun([&] { FState.UnmarkDevice(key); });
}

void TCompareWindow::MoveDevice(int from, int to) {
  if (from < 0 || to < 0 || to >= FModel->columnCount()) return;
  // Taken before the move, which can lead to a refresh. An invalid index has row -1, which becomes
  // 0.
  const int row = std::max(FTable->currentIndex().row(), 0);
  if (!FRun([&] { FState.MoveMarkedDevice(from, to); })) return;
  // The current cell goes along with the device: moved from column 2 to 1, it is current in column
  // 1, so pressing the key again carries the same device further.
  if (FModel->rowCount() > 0) FTable->setCurrentIndex(FModel->index(row, to));
}

void TCompareWindow::Copy() {
  FRun([this] {
    QGuiApplication::clipboard()->setText(TabSeparatedText(ComparisonTable(FModel->Comparison(), FModel->ShownRows())));
  });
}

void TCompareWindow::Export() {
  const QString file = ExportWithDialog(this, QStringLiteral("Export comparison"),
                                        ComparisonTable(FModel->Comparison(), FModel->ShownRows()), false,
                                        FState.DialogFolder().Start(), FRun);
  // An empty name means that nothing was written, so neither the folder's record nor the note may
  // change.
  if (file.isEmpty() || !FRun([&] { FState.UsedFile(file); })) return;
  // Set after the state has changed, because Refresh clears and hides the note.
  FNote->setText(RowsWrittenNote(qsizetype(FModel->ShownRows().size()), file));
  FNote->show();
}

// Expects a global position; device may be -1 or out of range, and then only Copy and Export can
// be chosen.
void TCompareWindow::ShowContextMenu(const QPoint &globalPos, int device) {
  QMenu menu(this);
  QAction *copy = menu.addAction(QStringLiteral("Copy"), this, [this] { Copy(); });
  copy->setShortcut(QKeySequence::Copy);
  menu.addAction(QStringLiteral("Export…"), this, [this] { Export(); });
  menu.addSeparator();
  const int devices = FModel->columnCount();
  QAction *remove =
      menu.addAction(QStringLiteral("Remove from comparison"), this, [this, device] { RemoveDevice(device); });
  remove->setShortcut(QKeySequence::Delete);
  QAction *left = menu.addAction(QStringLiteral("Move left"), this, [this, device] { MoveDevice(device, device - 1); });
  left->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Left));
  QAction *right =
      menu.addAction(QStringLiteral("Move right"), this, [this, device] { MoveDevice(device, device + 1); });
  right->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Right));
  // The window's own actions already answer to these keys. With a window-wide context here too, Qt
  // would find two takers for one key and call it ambiguous; this way the menu only displays them.
  for (QAction *action : {remove, left, right}) action->setShortcutContext(Qt::WidgetShortcut);
  remove->setEnabled(device >= 0 && device < devices);
  left->setEnabled(device > 0 && device < devices);
  // With three devices, the first can't move left and device 2, the last, can't move right.
  right->setEnabled(device >= 0 && device < devices - 1);
  menu.exec(globalPos);
}

void TCompareWindow::ShowContextMenuAtCurrentCell() {
  const QModelIndex current = FTable->currentIndex();
  // A key press has no mouse position, so the menu opens at the middle of the current cell, or of
  // the table's visible area when there is none.
  const QRect cell = current.isValid() ? FTable->visualRect(current) : FTable->viewport()->rect();
  ShowContextMenu(FTable->viewport()->mapToGlobal(cell.center()), CurrentDevice());
}
