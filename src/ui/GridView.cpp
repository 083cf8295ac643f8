/*
 * Keeps the table view, its filter header and the string grid in step. Sync carries the grid's and
 * filter's state to the screen: shown rows, widths, inputs, then selection. The user's actions go
 * the other way: a selected row and dragged widths are written to FGrid, typed filters to FFilter,
 * and clicks on fixed cells go to the callback, while copying, sorting and clearing are emitted as
 * signals. FSyncing marks the changes that Sync makes itself, so that their signals are not
 * written back. Grid columns are one more than view columns; rows are translated through the
 * model's shown rows.
 */
#include "GridView.h"

#include "FilterHeader.h"
#include "FirstColumnSizer.h"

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

TGridView::TGridView(TStringGrid &grid, TGridFilter &filter, std::function<QString(int)> fullTitleOf,
                     std::function<void(int, int)> onFixedCellClick, QWidget *parent)
    : QTableView(parent), FGrid(grid), FFilter(filter),
      FModel(new TGridTableModel(grid, std::move(fullTitleOf), this)),
      FHeader(new TFilterHeader(this,
                                [this](int col) {
                                  // Runs each time the header refreshes an input, so it reads the
                                  // filter's present text and messages.
                                  const TCellFilter &filter = FFilter.ColumnFilter(col);
                                  return TFilterInputState{FGrid.Cells(col, 0), FFilter.ColumnInput(col),
                                                           filter.Error(), filter.Warning()};
                                })),
      FOnFixedCellClick(std::move(onFixedCellClick)) {
  setObjectName(QStringLiteral("StringGrid1"));
  // QTableView connects the header here, so this has to come before SetUpHeaders, which cuts some
  // of those connections.
  setHorizontalHeader(FHeader);
  setModel(FModel);
  setEditTriggers(NoEditTriggers);
  setSelectionBehavior(SelectRows);
  setSelectionMode(SingleSelection);
  setTabKeyNavigation(true);
  setWordWrap(false);
  setShowGrid(true);
  setHorizontalScrollMode(ScrollPerPixel);
  SetUpHeaders();
  // setModel creates the selection model, so it can be connected only after that call.
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { TakeUserSelection(); });
  Sync();
}

// QTableView wires its headers and corner button for its own behaviour: a pressed section selects
// its row or column, and the corner selects all. Here a fixed cell is the program's: its click is
// reported and does nothing else, so those connections are cut and the corner is painted and
// watched by this view.
void TGridView::SetUpHeaders() {
  QHeaderView *top = horizontalHeader();
  QHeaderView *left = verticalHeader();
  top->setSectionResizeMode(QHeaderView::Interactive);
  top->setHighlightSections(false);
  top->setSectionsClickable(true);
  top->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // The style's own minimum would otherwise widen columns that the grid wants narrower.
  top->setMinimumSectionSize(1);
  left->setSectionResizeMode(QHeaderView::Fixed);
  left->setDefaultSectionSize(fontMetrics().height() + 6);
  left->setHighlightSections(false);
  left->setSectionsClickable(true);
  left->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  disconnect(top, &QHeaderView::sectionPressed, this, nullptr);
  disconnect(top, &QHeaderView::sectionEntered, this, nullptr);
  disconnect(left, &QHeaderView::sectionPressed, this, nullptr);
  disconnect(left, &QHeaderView::sectionEntered, this, nullptr);
  connect(top, &QHeaderView::sectionClicked, this, [this](int section) { ReportFixedClick(section + 1, 0); });
  // Sections count shown rows only: if grid rows 2, 5 and 9 are shown, a click on section 1
  // reports row 5.
  connect(left, &QHeaderView::sectionClicked, this,
          [this](int section) { ReportFixedClick(0, FModel->GridRow(section)); });
  // Watching both viewports lets eventFilter note the pressed button before sectionClicked
  // arrives.
  top->viewport()->installEventFilter(this);
  left->viewport()->installEventFilter(this);
  connect(top, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
    if (!FSyncing) FGrid.SetColWidths(section + 1, size);
  });
  top->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(top, &QWidget::customContextMenuRequested, this, [this, top](const QPoint &pos) {
    // Right of the last column there is no section; -1 is passed on and turns sorting off in the
    // menu.
    const int section = top->logicalIndexAt(pos);
    ShowContextMenu(section < 0 ? -1 : section + 1, top->mapToGlobal(pos));
  });
  left->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(left, &QWidget::customContextMenuRequested, this,
          [this, left](const QPoint &pos) { ShowContextMenu(0, left->mapToGlobal(pos)); });

  // Filter inputs: typing filters at once; Tab reaches columns scrolled out of view.
  connect(FHeader, &TFilterHeader::InputEdited, this, [this](int col, const QString &text) {
    // The filter is set first, because Sync asks it which rows to show.
    FFilter.SetColumnFilter(FGrid, col, text);
    Sync();
  });
  connect(FHeader, &TFilterHeader::SectionToReveal, this, [this](int section) {
    QScrollBar *bar = horizontalScrollBar();
    // Scrolls no further than needed: for a section from 300 to 400 in a view 250 wide at position
    // 0, the end lies outside and the bar goes to 150.
    const int start = FHeader->sectionPosition(section), end = start + FHeader->sectionSize(section);
    if (start < bar->value()) bar->setValue(start);
    else if (end > bar->value() + viewport()->width()) bar->setValue(end - viewport()->width());
  });
  // Scrolling can uncover sections whose inputs are not made yet.
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, FHeader, &TFilterHeader::PlaceInputs);

  // The corner is the top-left fixed cell: it shows that cell's text and reports its clicks.
  setCornerButtonEnabled(true);
  // QTableView has no accessor for its corner button, so it is looked up among the children.
  // FCorner stays null if there is none, and its later uses allow for that.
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
        // Column 0 is the row header, whose width is fixed by hand. The geometry update then moves
        // the corner and its input along.
        FGrid.SetColWidths(0, width);
        verticalHeader()->setFixedWidth(width);
        updateGeometries();
      },
      this);
  sizer->Watch(left->viewport());
  if (FCorner) sizer->Watch(FCorner);
}

bool TGridView::eventFilter(QObject *watched, QEvent *event) {
  // sectionClicked does not tell which button was used, so the last press is kept for
  // ReportFixedClick. The event itself goes on.
  if (event->type() == QEvent::MouseButtonPress)
    FLeftPressed = static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
  if (watched == FCorner) {
    if (event->type() == QEvent::Paint) {
      QPainter painter(FCorner);
      QStyleOptionHeader option;
      option.initFrom(FCorner);
      option.rect = QRect(0, 0, FCorner->width(), FHeader->TitleHeight());  // the input is below
      option.position = QStyleOptionHeader::OnlyOneSection;
      option.text = FGrid.Cells(0, 0);
      option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
      option.state |= QStyle::State_Raised;
      FCorner->style()->drawControl(QStyle::CE_Header, &option, &painter, FCorner);
      // Keeps the button from painting itself over the header look just drawn.
      return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
      // ReportFixedClick also tests the press, so both press and release have to be of the left
      // button.
      if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) ReportFixedClick(0, 0);
      return true;
    }
    if (event->type() == QEvent::ContextMenu) {
      ShowContextMenu(0, static_cast<QContextMenuEvent *>(event)->globalPos());
      return true;
    }
  }
  return QTableView::eventFilter(watched, event);
}

void TGridView::updateGeometries() {
  QTableView::updateGeometries();
  // The base class lays out the corner, so its input follows afterwards. Calls from the
  // constructor can come before the corner is found.
  if (FCorner) FHeader->PlaceCornerInput(this, FCorner->geometry());
}

void TGridView::ReportFixedClick(int col, int row) {
  if (FLeftPressed) FOnFixedCellClick(col, row);
}

void TGridView::Sync() {
  FSyncing = true;
  // Comes first: a reset creates the sections resized below, and the selection and the count read
  // the new shown rows.
  FModel->Refresh(FFilter.ShownRows(FGrid));
  for (int col = 1; col < FGrid.ColCount(); ++col) horizontalHeader()->resizeSection(col - 1, FGrid.ColWidths(col));
  verticalHeader()->setFixedWidth(FGrid.ColWidths(0));
  FHeader->ShowInputs();
  // A model reset clears the view's selection, so it is restored from the grid after the refresh.
  ShowSelection();
  if (FCorner) FCorner->update();
  FSyncing = false;
  // The total leaves out the title row: a grid of 121 rows reports 120.
  emit ShownRowsChanged(int(FModel->ShownRows().size()), FGrid.RowCount() - 1);
}

void TGridView::ShowSelection() {
  const TGridRect rect = FGrid.Selection();
  const std::vector<int> &shown = FModel->ShownRows();
  QItemSelection selection;
  // The fixed column 0 has no cell in the model, so a selection that includes it starts at column
  // 1.
  const int left = std::max(rect.Left, 1), right = std::min(rect.Right, FGrid.ColCount() - 1);
  // The view rows of the grid rows from Top to Bottom that are shown.
  const int first = int(std::lower_bound(shown.begin(), shown.end(), rect.Top) - shown.begin());
  // Both searches need the shown rows in ascending order. With 2, 5 and 9 shown, a selection from
  // 3 to 9 gives view rows 1 to 2; one from 3 to 4 gives first 1 and last 0, so nothing is
  // selected.
  const int last = int(std::upper_bound(shown.begin(), shown.end(), rect.Bottom) - shown.begin()) - 1;
  if (left <= right && first <= last)
    selection.select(FModel->index(first, left - 1), FModel->index(last, right - 1));
  // With an empty selection this clears what the view had selected.
  selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  if (!selection.isEmpty())
    selectionModel()->setCurrentIndex(FModel->index(first, left - 1), QItemSelectionModel::NoUpdate);
}

// A row the user selects with the mouse or the keys becomes the grid's selection.
void TGridView::TakeUserSelection() {
  if (FSyncing) return;
  const QModelIndexList rows = selectionModel()->selectedRows();
  // When the view's selection becomes empty, the grid keeps its own.
  if (rows.isEmpty()) return;
  const int row = FModel->GridRow(rows.first().row());
  FGrid.SetSelection(FGrid.RowHighlight(row));
}

// Returns a grid row, not a view row; -1 stands for the title row, a row past the end and a row
// the filters hide.
int TGridView::ShownHighlightedRow() const {
  const TGridRect rect = FGrid.Selection();
  if (rect.Top < 1 || rect.Top >= FGrid.RowCount()) return -1;
  return FModel->ViewRow(rect.Top) >= 0 ? rect.Top : -1;
}

void TGridView::ShowContextMenu(int col, const QPoint &globalPos) {
  QMenu menu(this);
  QAction *copyRow = menu.addAction(QStringLiteral("Copy row"), this, &TGridView::CopyRowRequested);
  // The action lives only while the menu is open; at other times keyPressEvent handles the copy
  // keys.
  copyRow->setShortcut(QKeySequence::Copy);
  copyRow->setEnabled(ShownHighlightedRow() >= 0);
  menu.addAction(QStringLiteral("Copy shown rows"), this, &TGridView::CopyShownRowsRequested);
  menu.addSeparator();
  QAction *sort = menu.addAction(QStringLiteral("Sort by this column"), this, [this, col] { emit SortRequested(col); });
  sort->setEnabled(col >= 0);
  menu.addAction(QStringLiteral("Clear filters"), this, &TGridView::ClearFiltersRequested);
  // Blocks until the menu closes, so the menu can live on the stack.
  menu.exec(globalPos);
}

void TGridView::contextMenuEvent(QContextMenuEvent *event) {
  // A keyboard request has no useful mouse position, so the menu opens at the middle of the
  // current cell, or of the whole view with column 0 when no cell is current.
  if (event->reason() == QContextMenuEvent::Keyboard) {
    const QModelIndex current = currentIndex();
    const QRect cell = current.isValid() ? visualRect(current) : viewport()->rect();
    ShowContextMenu(current.isValid() ? current.column() + 1 : 0, viewport()->mapToGlobal(cell.center()));
    return;
  }
  const int column = columnAt(event->pos().x());
  ShowContextMenu(column < 0 ? -1 : column + 1, event->globalPos());
}

void TGridView::keyPressEvent(QKeyEvent *event) {
  if (event->matches(QKeySequence::Copy)) {
    // Handled before the base class, which would copy the current cell's text alone.
    emit CopyRowRequested();
    return;
  }
  // The menu key and Shift+F10 open the context menu at the current cell.
  if ((event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier) ||
      (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
    // The empty positions do no harm, as contextMenuEvent does not read them for the keyboard
    // reason.
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(), QPoint());
    contextMenuEvent(&menu);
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
    // Gives the width to compare with, and the area that the mouse has to leave for the tip to
    // close.
    const QRect cell = index.isValid() ? visualRect(index) : QRect();
    // Room at both sides of the text: with a frame margin of 2 this is 6, so a text 96 wide counts
    // as cut in a column of 100.
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    if (!text.isEmpty() && viewport()->fontMetrics().horizontalAdvance(text) + margin > cell.width())
      QToolTip::showText(help->globalPos(), text, viewport(), cell);
    else
      QToolTip::hideText();
    return true;
  }
  return QTableView::viewportEvent(event);
}
