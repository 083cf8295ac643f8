#include "GridView.h"

#include "CurrentCellFrame.h"
#include "FilterHeader.h"
#include "FirstColumnSizer.h"
#include "GridAccessible.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QToolTip>

#include <algorithm>

TGridView::TGridView(const TWindowState &state, std::function<bool(int, int)> onFixedCellClick, QWidget *parent)
    : QTableView(parent),
      FState(state),
      FGrid(state.Grid()),
      FModel(new TGridTableModel(
          FGrid, [this](int col) { return FState.Views().TitleNote(col); }, this)),
      FHeader(new TFilterHeader(
          this,
          [this](int col) {
            const TGridFilter &filters = FState.Filter();
            const TCellFilter &filter = filters.ColumnFilter(col);
            return TFilterInputState{FGrid.Cells(col, 0), filters.ColumnInput(col), filter.Error(), filter.Warning()};
          })),
      FOnFixedCellClick(std::move(onFixedCellClick)) {
  FModel->SetNearMisses([this](int row) { return FState.NearMisses() && FState.NearMisses()->IsNearMiss(row); },
                        [this](int row) { return FState.NearMisses()->TextOf(row); });
  InstallGridAccessibility();
  setObjectName(QStringLiteral("StringGrid1"));
  setAccessibleName(QStringLiteral("Devices"));
  setHorizontalHeader(FHeader);
  setModel(FModel);
  setItemDelegate(new TCurrentCellFrame(this));
  setEditTriggers(NoEditTriggers);
  setSelectionBehavior(SelectRows);
  setSelectionMode(SingleSelection);
  setTabKeyNavigation(true);
  setWordWrap(false);
  setShowGrid(true);
  setHorizontalScrollMode(ScrollPerPixel);
  ShapeHeaders();
  ReportFixedCellClicks();
  FollowColumnWidths();
  OfferHeaderMenus();
  ConnectFilterRow();
  MakeCornerTheFirstCell();
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { TakeUserSelection(); });
  Show(TStateChanges{true, true, true, true, true, true});
}

// The titles and the device names as the grid's fixed cells: left-aligned, the titles' edges
// draggable, nothing marked as selected.
void TGridView::ShapeHeaders() {
  QHeaderView *top = horizontalHeader();
  QHeaderView *left = verticalHeader();
  top->setSectionResizeMode(QHeaderView::Interactive);
  top->setHighlightSections(false);
  top->setSectionsClickable(true);
  top->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  top->setMinimumSectionSize(1);
  top->setSortIndicatorShown(true);
  top->setSortIndicator(-1, Qt::AscendingOrder);
  left->setSectionResizeMode(QHeaderView::Fixed);
  left->setDefaultSectionSize(fontMetrics().height() + 6);
  left->setHighlightSections(false);
  left->setSectionsClickable(true);
  left->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

// QTableView wires its headers for its own behaviour: a pressed section selects its row or
// column. Here a fixed cell is the program's: its click is reported and does nothing else.
void TGridView::ReportFixedCellClicks() {
  QHeaderView *top = horizontalHeader();
  QHeaderView *left = verticalHeader();
  disconnect(top, &QHeaderView::sectionPressed, this, nullptr);
  disconnect(top, &QHeaderView::sectionEntered, this, nullptr);
  disconnect(left, &QHeaderView::sectionPressed, this, nullptr);
  disconnect(left, &QHeaderView::sectionEntered, this, nullptr);
  connect(top, &QHeaderView::sectionClicked, this,
          [this](int section) { ReportFixedClick(FModel->GridColumn(section), 0); });
  connect(left, &QHeaderView::sectionClicked, this,
          [this](int section) { ReportFixedClick(0, FModel->GridRow(section)); });
  top->viewport()->installEventFilter(this);
  left->viewport()->installEventFilter(this);
}

// A title's edge dragged by the user becomes the grid's column width.
void TGridView::FollowColumnWidths() {
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
    if (!FSyncing) emit ColumnWidthDragged(FModel->GridColumn(section), size);
  });
}

void TGridView::OfferHeaderMenus() {
  QHeaderView *top = horizontalHeader();
  QHeaderView *left = verticalHeader();
  top->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(top, &QWidget::customContextMenuRequested, this, [this, top](const QPoint &pos) {
    const int section = top->logicalIndexAt(pos);
    ShowContextMenu(section < 0 ? -1 : FModel->GridColumn(section), top->mapToGlobal(pos), section >= 0);
  });
  left->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(left, &QWidget::customContextMenuRequested, this,
          [this, left](const QPoint &pos) { ShowContextMenu(0, left->mapToGlobal(pos)); });
}

// Typing filters at once; an input that gets the keyboard is scrolled into view; Escape in an
// empty input gives the keyboard back to the grid, on its current cell; Down or Return in an
// input holding text, on the first shown row of its column.
void TGridView::ConnectFilterRow() {
  connect(FHeader, &TFilterHeader::InputEdited, this, &TGridView::ColumnInputEdited);
  connect(FHeader, &TFilterHeader::SectionToReveal, this, &TGridView::RevealSection);
  connect(FHeader, &TFilterHeader::LeaveRequested, this, [this] { setFocus(Qt::OtherFocusReason); });
  connect(FHeader, &TFilterHeader::FirstRowRequested, this, [this](int col) {
    if (FModel->rowCount() == 0) return;
    // The device names are the row headers: their row's first cell stands for them.
    const QModelIndex first = FModel->index(0, col == 0 ? 0 : FModel->ViewColumn(col));
    setCurrentIndex(first);
    scrollTo(first);
    setFocus(Qt::OtherFocusReason);
  });
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, FHeader, &TFilterHeader::FollowScroll);
}

// The corner is the top-left fixed cell: it shows that cell's text and reports its clicks; its
// right edge, like the row header's, is the first column's edge, dragged to size it.
void TGridView::MakeCornerTheFirstCell() {
  setCornerButtonEnabled(true);
  if (auto *corner = findChild<QAbstractButton *>()) {
    FCorner = corner;
    corner->disconnect();  // it would select all
    corner->installEventFilter(this);
  }
  // Installed after the corner's own filter, so that it sees a drag first.
  auto *sizer = new TFirstColumnSizer([this] { return FGrid.ColWidths(0); },
                                      [this](int width) {
                                        emit ColumnWidthDragged(0, width);
                                        ShowFirstColumnWidth();
                                      },
                                      this);
  sizer->Watch(verticalHeader()->viewport());
  if (FCorner) sizer->Watch(FCorner);
}

void TGridView::RevealSection(int section) {
  QScrollBar *bar = horizontalScrollBar();
  const int start = FHeader->sectionPosition(section), end = start + FHeader->sectionSize(section);
  if (start < bar->value())
    bar->setValue(start);
  else if (end > bar->value() + viewport()->width())
    bar->setValue(end - viewport()->width());
}

void TGridView::FocusCurrentColumnFilter() {
  const QModelIndex current = currentIndex();
  FHeader->FocusInput(current.isValid() ? FModel->GridColumn(current.column()) : 0, Qt::ShortcutFocusReason);
}

bool TGridView::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::MouseButtonPress)
    FLeftPressed = static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
  if (watched == FCorner) {
    if (event->type() == QEvent::Paint) {
      QPainter painter(FCorner);
      QStyleOptionHeader option;
      option.initFrom(FCorner);
      option.rect = QRect(0, 0, FCorner->width(), FHeader->TitleHeight());  // the input is below
      option.position = QStyleOptionHeader::Beginning;  // the first of the title row's cells, with its edge
      option.text = FGrid.Cells(0, 0);
      option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
      option.state |= QStyle::State_Raised;
      // As the title row draws the sort indicator.
      if (FState.SortedColumn() == 0) option.sortIndicator = QStyleOptionHeader::SortDown;  // only a click sorts it
      FCorner->style()->drawControl(QStyle::CE_Header, &option, &painter, FCorner);
      return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
      if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) ReportFixedClick(0, 0);
      return true;
    }
    if (event->type() == QEvent::ContextMenu) {
      ShowContextMenu(0, static_cast<QContextMenuEvent *>(event)->globalPos(), true);
      return true;
    }
  }
  return QTableView::eventFilter(watched, event);
}

void TGridView::updateGeometries() {
  QTableView::updateGeometries();
  PlaceFilterRow();
}

void TGridView::moveEvent(QMoveEvent *event) {
  QTableView::moveEvent(event);
  PlaceFilterRow();
}

void TGridView::PlaceFilterRow() {
  if (FCorner) FHeader->PlaceRow(FCorner->geometry());
}

void TGridView::ReportFixedClick(int col, int row) {
  if (FLeftPressed) ClickFixedCell(col, row);
}

void TGridView::ClickFixedCell(int col, int row) {
  FOnFixedCellClick(col, row);
  // A click on a title turns the indicator round before it is reported, also when the window
  // shows no change: set it as the sort is.
  if (row == 0) ShowSortIndicator();
}

void TGridView::SortByValue(int col, TValueOrder order) { emit SortByValueRequested(col, order); }

void TGridView::ShowSortIndicator() {
  const int sorted = FState.SortedColumn();
  const int section = sorted > 0 ? FModel->ViewColumn(sorted) : -1;
  const bool ascending = !FState.Sort() || FState.Sort()->Order == TValueOrder::Ascending;
  horizontalHeader()->setSortIndicator(section, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
  if (FCorner) FCorner->update();
}

void TGridView::Show(const TStateChanges &changes) {
  FSyncing = true;
  if (FState.ShownRowsCount() != FShownRowsCount) {
    FShownRowsCount = FState.ShownRowsCount();
    const std::vector<int> &columns = FState.ShownColumns();
    FAnyColumnHidden = int(columns.size()) < FGrid.ColCount() - 1;
    FModel->Refresh(FState.ShownRows(), columns);
  } else if (changes.Any()) {
    FModel->Repaint();
  }
  if (changes.Table || changes.Columns) TakeColumnWidths();
  ShowFirstColumnWidth();
  if (changes.Table || changes.Columns || changes.Inputs || changes.Rows) FHeader->ShowInputs();
  ShowSelection();
  ShowSortIndicator();
  FSyncing = false;
}

// The device names keep their fitted width where the grid has room for it; a name wider than
// two thirds of the grid is cut there (its tooltip holds it), so the other columns can still
// be scrolled into view.
void TGridView::ShowFirstColumnWidth() {
  const int room = std::max(1, contentsRect().width() * 2 / 3);
  verticalHeader()->setFixedWidth(std::min(FGrid.ColWidths(0) + FRowMarkSpace, room));
  updateGeometries();
}

void TGridView::resizeEvent(QResizeEvent *event) {
  QTableView::resizeEvent(event);
  ShowFirstColumnWidth();
}

// While the title row draws, every resize works out where its section now lies, which sums the
// sizes of all the sections before it: a family of a million columns would take hours. Without
// drawing, a resize only stores the size, and the places are summed once, when they are next
// asked for.
void TGridView::TakeColumnWidths() {
  QHeaderView *top = horizontalHeader();
  const bool drawing = top->updatesEnabled();
  top->setUpdatesEnabled(false);
  for (int section = 0; section < FModel->columnCount(); ++section)
    top->resizeSection(section, FGrid.ColWidths(FModel->GridColumn(section)));
  top->setUpdatesEnabled(drawing);
}

void TGridView::ShowSelection() {
  const TGridRect rect = FGrid.Selection();
  const std::vector<int> &shown = FModel->ShownRows();
  QItemSelection selection;
  // The view columns of the grid columns from Left to Right, and the view rows of the grid rows
  // from Top to Bottom, that are shown.
  const int left = FModel->ViewColumnsBefore(rect.Left), right = FModel->ViewColumnsBefore(rect.Right + 1) - 1;
  const int first = int(std::lower_bound(shown.begin(), shown.end(), rect.Top) - shown.begin());
  const int last = int(std::upper_bound(shown.begin(), shown.end(), rect.Bottom) - shown.begin()) - 1;
  if (left <= right && first <= last) selection.select(FModel->index(first, left), FModel->index(last, right));
  selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  // The keyboard stays on its cell while that is in the highlighted row.
  if (!selection.isEmpty() && !selection.contains(currentIndex()))
    selectionModel()->setCurrentIndex(FModel->index(first, left), QItemSelectionModel::NoUpdate);
}

// A row the user selects with the mouse or the keys becomes the grid's selection.
void TGridView::TakeUserSelection() {
  if (FSyncing) return;
  const QModelIndexList rows = selectionModel()->selectedRows();
  if (rows.isEmpty()) return;
  emit RowSelected(FModel->GridRow(rows.first().row()));
}

int TGridView::ShownHighlightedRow() const {
  const TGridRect rect = FGrid.Selection();
  if (rect.Top < 1 || rect.Top >= FGrid.RowCount()) return -1;
  return FModel->ViewRow(rect.Top) >= 0 ? rect.Top : -1;
}

void TGridView::SetRowMark(std::function<bool(int)> isMarked, const QIcon &icon, const QString &description) {
  FRowMarkWidth = icon.actualSize(QSize(64, 64)).width() + style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
  FModel->SetRowMark(std::move(isMarked), icon, description);
}

void TGridView::SetRowMarksInUse(bool inUse) {
  FRowMarkSpace = inUse ? FRowMarkWidth : 0;
  ShowFirstColumnWidth();
  FModel->Repaint();
}

std::vector<int> TGridView::ShownColumns() const {
  std::vector<int> columns{0};
  for (int section = 0; section < FModel->columnCount(); ++section) columns.push_back(FModel->GridColumn(section));
  return columns;
}

void TGridView::ShowContextMenu(int col, const QPoint &globalPos, bool onTitle) {
  QMenu menu(this);
  QAction *copyRow = menu.addAction(QStringLiteral("Copy row"), this, &TGridView::CopyRowRequested);
  copyRow->setShortcut(QKeySequence::Copy);
  copyRow->setEnabled(ShownHighlightedRow() >= 0);
  menu.addAction(QStringLiteral("Copy shown rows"), this, &TGridView::CopyShownRowsRequested);
  menu.addSeparator();
  QAction *sort = menu.addAction(QStringLiteral("Sort by this column"), this, [this, col] { ClickFixedCell(col, 0); });
  sort->setEnabled(col >= 0);
  QAction *filter = menu.addAction(QStringLiteral("Filter this column"), this,
                                   [this, col] { FHeader->FocusInput(col, Qt::ShortcutFocusReason); });
  filter->setShortcut(FilterShortcut());
  filter->setEnabled(col >= 0);
  menu.addAction(QStringLiteral("Clear filters"), this, &TGridView::ClearFiltersRequested);
  if (onTitle) {
    menu.addSeparator();
    menu.addAction(QStringLiteral("Sort by value, ascending"), this,
                   [this, col] { SortByValue(col, TValueOrder::Ascending); });
    menu.addAction(QStringLiteral("Sort by value, descending"), this,
                   [this, col] { SortByValue(col, TValueOrder::Descending); });
    menu.addSeparator();
    QAction *hide = menu.addAction(QStringLiteral("Hide column"), this, [this, col] { emit HideColumnRequested(col); });
    hide->setEnabled(col >= 1);  // the device names always show
    menu.addAction(QStringLiteral("Columns…"), this, &TGridView::ChooseColumnsRequested);
    menu.addAction(QStringLiteral("Show all columns"), this, &TGridView::ShowAllColumnsRequested)
        ->setEnabled(FAnyColumnHidden);
  }
  emit ContextMenuOpening(&menu);
  menu.exec(globalPos);
}

void TGridView::contextMenuEvent(QContextMenuEvent *event) {
  if (event->reason() == QContextMenuEvent::Keyboard) {
    const QModelIndex current = currentIndex();
    const QRect cell = current.isValid() ? visualRect(current) : viewport()->rect();
    ShowContextMenu(current.isValid() ? FModel->GridColumn(current.column()) : 0,
                    viewport()->mapToGlobal(cell.center()));
    return;
  }
  const int column = columnAt(event->pos().x());
  ShowContextMenu(column < 0 ? -1 : FModel->GridColumn(column), event->globalPos());
}

void TGridView::keyPressEvent(QKeyEvent *event) {
  if (event->matches(QKeySequence::Copy)) {
    emit CopyRowRequested();
    return;
  }
  // The menu key and Shift+F10 open the context menu at the current cell.
  if ((event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier) ||
      (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(), QPoint());
    contextMenuEvent(&menu);
    return;
  }
  if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) && (event->modifiers() & Qt::ControlModifier)) {
    const bool forward = event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier);
    QWidget::focusNextPrevChild(forward);  // past the cells, to the window's next control
    return;
  }
  QTableView::keyPressEvent(event);
}

// A cell whose text is wider than its column shows the whole text when hovered.
bool TGridView::viewportEvent(QEvent *event) {
  if (event->type() == QEvent::ToolTip) {
    const auto *help = static_cast<QHelpEvent *>(event);
    const QModelIndex index = indexAt(help->pos());
    const QString text = index.isValid() ? FModel->data(index, Qt::DisplayRole).toString() : QString();
    const QRect cell = index.isValid() ? visualRect(index) : QRect();
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    const bool cut = !text.isEmpty() && viewport()->fontMetrics().horizontalAdvance(text) + margin > cell.width();
    // A near miss's row tells what it fails, under the cut text.
    const QString note = index.isValid() ? FModel->data(index, Qt::ToolTipRole).toString() : QString();
    const QString tip = cut && !note.isEmpty() ? text + u'\n' + note : cut ? text : note;
    if (!tip.isEmpty())
      QToolTip::showText(help->globalPos(), tip, viewport(), cell);
    else
      QToolTip::hideText();
    return true;
  }
  return QTableView::viewportEvent(event);
}
