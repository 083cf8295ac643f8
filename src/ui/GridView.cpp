#include "GridView.h"

#include "FirstColumnSizer.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>

TGridView::TGridView(TStringGrid &grid, std::function<void(int, int)> onFixedCellClick, QWidget *parent)
    : QTableView(parent), FGrid(grid), FModel(new TGridTableModel(grid, this)),
      FOnFixedCellClick(std::move(onFixedCellClick)) {
  setObjectName(QStringLiteral("StringGrid1"));
  setModel(FModel);
  setEditTriggers(NoEditTriggers);
  setSelectionBehavior(SelectRows);
  setSelectionMode(SingleSelection);
  setTabKeyNavigation(true);
  setWordWrap(false);
  setShowGrid(true);
  setHorizontalScrollMode(ScrollPerPixel);

  QHeaderView *top = horizontalHeader();
  QHeaderView *left = verticalHeader();
  top->setSectionResizeMode(QHeaderView::Interactive);
  top->setHighlightSections(false);
  top->setSectionsClickable(true);
  top->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  top->setMinimumSectionSize(1);
  left->setSectionResizeMode(QHeaderView::Fixed);
  left->setDefaultSectionSize(fontMetrics().height() + 6);
  left->setHighlightSections(false);
  left->setSectionsClickable(true);
  left->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // A click on a fixed cell is reported to the program and does nothing else by itself.
  disconnect(top, &QHeaderView::sectionPressed, this, nullptr);
  disconnect(top, &QHeaderView::sectionEntered, this, nullptr);
  disconnect(left, &QHeaderView::sectionPressed, this, nullptr);
  disconnect(left, &QHeaderView::sectionEntered, this, nullptr);
  connect(top, &QHeaderView::sectionClicked, this, [this](int section) { ReportFixedClick(section + 1, 0); });
  connect(left, &QHeaderView::sectionClicked, this, [this](int section) { ReportFixedClick(0, section + 1); });
  top->viewport()->installEventFilter(this);
  left->viewport()->installEventFilter(this);
  connect(top, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
    if (!FSyncing) FGrid.SetColWidths(section + 1, size);
  });

  // The corner is the top-left fixed cell: it shows that cell's text and reports its clicks.
  setCornerButtonEnabled(true);
  if (auto *corner = findChild<QAbstractButton *>()) {
    FCorner = corner;
    corner->disconnect();
    corner->installEventFilter(this);
  }
  // The first column's edge is dragged in the corner or in the row header; installed after the
  // corner's own filter, so that it sees a drag first.
  auto *sizer = new TFirstColumnSizer(
      [this] { return FGrid.ColWidths(0); },
      [this](int width) {
        FGrid.SetColWidths(0, width);
        verticalHeader()->setFixedWidth(width);
        updateGeometries();
      },
      this);
  sizer->Watch(left->viewport());
  if (FCorner) sizer->Watch(FCorner);
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { TakeUserSelection(); });
  Sync();
}

bool TGridView::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::MouseButtonPress)
    FLeftPressed = static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
  if (watched == FCorner) {
    if (event->type() == QEvent::Paint) {
      QPainter painter(FCorner);
      QStyleOptionHeader option;
      option.initFrom(FCorner);
      option.rect = FCorner->rect();
      option.position = QStyleOptionHeader::OnlyOneSection;
      option.text = FGrid.Cells(0, 0);
      option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
      option.state |= QStyle::State_Raised;
      FCorner->style()->drawControl(QStyle::CE_Header, &option, &painter, FCorner);
      return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
      if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) ReportFixedClick(0, 0);
      return true;
    }
  }
  return QTableView::eventFilter(watched, event);
}

void TGridView::ReportFixedClick(int col, int row) {
  if (FLeftPressed) FOnFixedCellClick(col, row);
}

void TGridView::Sync() {
  FSyncing = true;
  FModel->Refresh();
  for (int col = 1; col < FGrid.ColCount(); ++col) horizontalHeader()->resizeSection(col - 1, FGrid.ColWidths(col));
  verticalHeader()->setFixedWidth(FGrid.ColWidths(0));
  ShowSelection();
  if (FCorner) FCorner->update();
  FSyncing = false;
}

void TGridView::ShowSelection() {
  const TGridRect rect = FGrid.Selection();
  QItemSelection selection;
  const int left = std::max(rect.Left, 1), right = std::min(rect.Right, FGrid.ColCount() - 1);
  const int top = std::max(rect.Top, 1), bottom = std::min(rect.Bottom, FGrid.RowCount() - 1);
  if (left <= right && top <= bottom)
    selection.select(FModel->index(top - 1, left - 1), FModel->index(bottom - 1, right - 1));
  selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  if (!selection.isEmpty())
    selectionModel()->setCurrentIndex(FModel->index(top - 1, left - 1), QItemSelectionModel::NoUpdate);
}

// A row the user selects with the mouse or the keys becomes the grid's selection.
void TGridView::TakeUserSelection() {
  if (FSyncing) return;
  const QModelIndexList rows = selectionModel()->selectedRows();
  if (rows.isEmpty()) return;
  const int row = rows.first().row() + 1;
  FGrid.SetSelection({1, row, FGrid.ColCount() - 1, row});
}
