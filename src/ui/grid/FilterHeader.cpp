#include "FilterHeader.h"

#include "FilterEscape.h"
#include "GridTableModel.h"
#include "ValueListButton.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include <limits>

namespace {

const QString kSyntaxHint = QStringLiteral(
    "Text: cells that contain it (* any characters, ? one)\n"
    "\"text\": the text exactly as written\n"
    "= <> > >= < <= value: compare\n"
    "a~b or a..b: from a to b\n"
    "/expression/: regular expression\n"
    "a|b: either of them\n"
    "@3.3, @16MHz: a range that holds it, or that quantity\n"
    "@1.8~3.6: a range that holds all of it\n"
    ">=16MHz, <=1.8V, <$1: a quantity with a unit\n"
    "8MHz~16MHz: one stated value from a to b\n"
    "*ART>=2, CCP>=2: counted items (2-UART, 1 CCP)\n"
    "=QFN: also an item of a list (PDIP, QFN)\n"
    "Alt+Down: the column's values");

// A focused input shows at least this many characters.
constexpr int kFocusedCharacters = 12;

// A title longer than this is cut in the input's name: a name is for hearing, not for a file.
constexpr qsizetype kLongestNamedTitle = 256;

const QString kInvalidLook = QStringLiteral("QLineEdit { border: 2px solid #d00000; }");
const QString kWarningLook = QStringLiteral("QLineEdit { border: 2px solid #e08000; }");

}  // namespace

// The grid columns of the sections, as the view's model has them: a column out of sight has no
// section, and no input.
int TFilterHeader::GridColumn(int section) const {
  return static_cast<const TGridTableModel *>(model())->GridColumn(section);
}
int TFilterHeader::Section(int col) const { return static_cast<const TGridTableModel *>(model())->ViewColumn(col); }

TFilterHeader::TFilterHeader(QWidget *view, std::function<TFilterInputState(int)> stateOf)
    : QHeaderView(Qt::Horizontal, view),
      FStateOf(std::move(stateOf)),
      FRow(new QWidget(view->parentWidget())),
      FBand(new QWidget(FRow)),
      FEscape(new TFilterEscape([this] { emit LeaveRequested(); }, this)) {
  FRow->setObjectName(QStringLiteral("FilterRow"));
  FRow->setAccessibleName(QStringLiteral("Column filters"));
  FRow->show();
  FBand->show();
  MeasureInput();
  Input(0);
  // Resizing thousands of sections in a row places the inputs once, afterwards.
  connect(this, &QHeaderView::sectionResized, this, &TFilterHeader::SchedulePlacement);
  connect(this, &QHeaderView::sectionCountChanged, this, &TFilterHeader::SchedulePlacement);
  connect(this, &QHeaderView::geometriesChanged, this, &TFilterHeader::SchedulePlacement);
}

// The height an input wants in the header's font, and the width beside its text; worked out once
// per font, not per placement. A line edit's size hint is 17 "x" wide besides those.
void TFilterHeader::MeasureInput() {
  QLineEdit probe;
  probe.setFont(font());
  FInputHeight = probe.sizeHint().height();
  const int text = 17 * probe.fontMetrics().horizontalAdvance(u'x');
  FInputChrome = probe.sizeHint().width() - text;
  AddValueListButton(&probe, [] {});
  FButtonRoom = probe.sizeHint().width() - text - FInputChrome;
}

int TFilterHeader::TitleHeight() const { return QHeaderView::sizeHint().height(); }

QSize TFilterHeader::sizeHint() const {
  QSize size = QHeaderView::sizeHint();
  size.setHeight(size.height() + FInputHeight);
  return size;
}

// Only the titles: the inputs lie over the band below them. A title whose column begins left of
// the view starts at the view's left edge, so that it stays over the part of its column in view.
void TFilterHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const {
  QRect title = rect;
  title.setLeft(std::max(rect.left(), 0));
  title.setHeight(TitleHeight());
  QHeaderView::paintSection(painter, title, logicalIndex);
}

void TFilterHeader::FollowScroll() {
  // The view shifts what it drew; a title held at the left edge must be drawn anew.
  viewport()->update();
  PlaceInputs();
}

QLineEdit *TFilterHeader::MakeInput(int col) {
  auto *input = new QLineEdit(col == 0 ? FRow : FBand);
  input->setObjectName(QStringLiteral("Filter%1").arg(col));
  input->setFont(font());
  input->setClearButtonEnabled(false);
  input->setMaxLength(std::numeric_limits<int>::max());  // a value list may write a long input
  input->installEventFilter(this);
  FEscape->Watch(input);
  connect(input, &QLineEdit::textEdited, this, [this, col](const QString &text) { emit InputEdited(col, text); });
  connect(input, &QLineEdit::textChanged, this, [this, col, input] {
    if (col == FWideColumn) PlaceInput(col, input);
  });
  AddValueListButton(input, [this, col] { emit ValueListRequested(col); });
  ShowState(input, col);
  input->show();
  return input;
}

int TFilterHeader::LastColumn() const { return GridColumn(count() - 1); }

QLineEdit *TFilterHeader::Input(int col) {
  if (col < 0 || (col > 0 && Section(col) < 0)) return nullptr;
  const auto [at, made] = FInputs.try_emplace(col, nullptr);
  if (made) {
    at->second = MakeInput(col);
    // In column order in the Tab chain and in a screen reader's walk, however they are made.
    if (col == 0) {
      at->second->stackUnder(FBand);
    } else {
      QWidget::setTabOrder(std::prev(at)->second, at->second);
      if (const auto after = std::next(at); after != FInputs.end()) at->second->stackUnder(after->second);
    }
  }
  return at->second;
}

int TFilterHeader::ColumnOf(const QObject *input) const {
  for (const auto &[col, made] : FInputs)
    if (made == input) return col;
  return -1;
}

void TFilterHeader::ShowState(QLineEdit *input, int col) {
  const TFilterInputState state = FStateOf(col);
  input->setAccessibleName(QStringLiteral("Filter: ") + state.Title.left(kLongestNamedTitle));
  if (input->text() != state.Text) {
    input->setText(state.Text);
    if (col != FWideColumn) input->home(false);
  }
  const bool valid = state.Error.isEmpty(), warned = valid && !state.Warning.isEmpty();
  input->setStyleSheet(!valid ? kInvalidLook : warned ? kWarningLook : QString());
  input->setToolTip(!valid ? state.Error : warned ? state.Warning : kSyntaxHint);
  input->setAccessibleDescription(!valid ? state.Error : warned ? state.Warning : QString());
}

void TFilterHeader::ShowInputs() {
  // Inputs of columns the grid no longer has, or that are out of sight, go.
  for (auto at = FInputs.upper_bound(0); at != FInputs.end();) {
    if (Section(at->first) >= 0) {
      ++at;
      continue;
    }
    if (at->first == FWideColumn) FWideColumn = -1;
    delete at->second;
    at = FInputs.erase(at);
  }
  for (const auto &[col, input] : FInputs) ShowState(input, col);
  PlaceInputs();
}

void TFilterHeader::SchedulePlacement() {
  if (FPlacementDue) return;
  FPlacementDue = true;
  QMetaObject::invokeMethod(this, &TFilterHeader::PlaceInputs, Qt::QueuedConnection);
}

void TFilterHeader::PlaceInputs() {
  FPlacementDue = false;
  const int width = viewport()->width();
  if (count() > 0) {
    Input(LastColumn());  // where Shift+Tab from the grid enters the row
    if (width > 0) {
      const int first = std::max(0, visualIndexAt(0));
      int last = visualIndexAt(width - 1);
      // Past the last section the view is empty: the sections up to the last are in view.
      if (last < 0 && sectionViewportPosition(count() - 1) < width) last = count() - 1;
      for (int section = first; section <= last; ++section) Input(GridColumn(section));
    }
  }
  for (auto at = FInputs.upper_bound(0); at != FInputs.end(); ++at) PlaceInput(at->first, at->second);
}

// A column's input lies under its title, the device names' under the corner; the wide one
// reaches right over its neighbours, or left where the grid ends.
void TFilterHeader::PlaceInput(int col, QLineEdit *input) {
  if (col == 0) {
    input->setGeometry(0, 0, InputWidth(0, input, FRow->width()), FInputHeight);
    return;
  }
  const int room = FBand->width(), width = InputWidth(col, input, room);
  const int left = sectionViewportPosition(Section(col));
  input->setGeometry(col == FWideColumn ? std::max(0, std::min(left, room - width)) : left, 0, width, FInputHeight);
}

int TFilterHeader::InputWidth(int col, const QLineEdit *input, int room) const {
  const int own = col == 0 ? FCornerWidth : sectionSize(Section(col));
  if (col != FWideColumn) return own;
  const QFontMetrics metrics(input->font());
  // The text and, after it, a character's room for the cursor.
  const int text = std::max(metrics.horizontalAdvance(QString(kFocusedCharacters, u'0')),
                            metrics.horizontalAdvance(input->text() + u'0'));
  return std::max(own, std::min(room, text + FInputChrome + FButtonRoom));
}

// Over its neighbours while it is wide. A click that gave the keyboard places the cursor where
// it was clicked first; the input widens right after it, so that the text stays under the click.
void TFilterHeader::Widen(int col, QLineEdit *input, Qt::FocusReason reason) {
  if (const auto wide = FInputs.find(FWideColumn); wide != FInputs.end() && wide->first != col)
    Narrow(wide->first, wide->second);  // it lost the keyboard to a popup, which gave it on
  FWideColumn = col;
  input->raise();
  const auto place = [this, col, input] {
    if (col != FWideColumn) return;
    if (col > 0) emit SectionToReveal(Section(col));
    PlaceInputs();  // an input made just now has no place yet
    if (col == 0) PlaceInput(0, input);
  };
  if (reason == Qt::MouseFocusReason)
    QMetaObject::invokeMethod(this, place, Qt::QueuedConnection);
  else
    place();
}

// Back in its column and in the order of the columns, showing the start of its text.
void TFilterHeader::Narrow(int col, QLineEdit *input) {
  if (col == FWideColumn) FWideColumn = -1;
  if (col == 0) {
    input->stackUnder(FBand);
  } else if (const auto after = FInputs.upper_bound(col); after != FInputs.end()) {
    input->stackUnder(after->second);
  }
  input->home(false);
  PlaceInput(col, input);
}

// The row ends where the grid's inside ends, also when the device names' column is wider.
void TFilterHeader::PlaceRow(const QRect &corner) {
  QWidget *view = parentWidget();
  const QPoint cornerAt = view->mapToParent(corner.topLeft());
  const QPoint bandAt = view->mapToParent(mapTo(view, viewport()->pos()));
  const int inside = view->mapToParent(view->contentsRect().topRight()).x() + 1;
  const int width = viewport()->width();
  FRow->setGeometry(cornerAt.x(), bandAt.y() + TitleHeight(),
                    std::max(0, std::min(bandAt.x() + width, inside) - cornerAt.x()), FInputHeight);
  FBand->setGeometry(bandAt.x() - cornerAt.x(), 0, width, FInputHeight);
  FCornerWidth = std::min(corner.width(), FRow->width());
  PlaceInput(0, FInputs.at(0));
  FRow->raise();
}

void TFilterHeader::FocusInput(int col, Qt::FocusReason reason) {
  if (QLineEdit *input = Input(col)) input->setFocus(reason);
}

void TFilterHeader::PutInTabOrder(QWidget *before, QWidget *after) {
  FBefore = before;
  FAfter = after;
  QWidget *previous = before;
  for (const auto &[col, input] : FInputs) {
    QWidget::setTabOrder(previous, input);
    previous = input;
  }
  QWidget::setTabOrder(previous, after);
}

// The input that gets the keyboard widens, and narrows when the keyboard goes elsewhere (not to
// a popup of its own or another window). Tab and Shift+Tab go from column to column, also to
// columns whose input is not made yet; from the ends of the row they go on along the window's
// Tab chain, as Ctrl+Tab and Ctrl+Shift+Tab do from any input.
bool TFilterHeader::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
    const int col = ColumnOf(watched);
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    if (col >= 0 && event->type() == QEvent::FocusIn)
      Widen(col, FInputs.at(col), reason);
    else if (col >= 0 && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
      Narrow(col, FInputs.at(col));
  } else if (event->type() == QEvent::MouseButtonPress && ColumnOf(watched) == FWideColumn && FWideColumn >= 0) {
    // A wide input covers its neighbours; a click on a neighbour's place is meant for that one.
    const int x = viewport()->mapFromGlobal(static_cast<QMouseEvent *>(event)->globalPosition().toPoint()).x();
    const int section = x < 0 ? -1 : logicalIndexAt(x);
    const int aimed = section < 0 ? (x < 0 ? 0 : -1) : GridColumn(section);
    if (aimed >= 0 && aimed != FWideColumn) {
      FocusInput(aimed, Qt::MouseFocusReason);
      return true;
    }
  } else if (event->type() == QEvent::KeyPress) {
    const auto *key = static_cast<QKeyEvent *>(event);
    const int col = ColumnOf(watched);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    if (col >= 0 && tab && (modifiers & ~Qt::ShiftModifier) == Qt::ControlModifier) {
      const bool forward = key->key() == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier);
      if (QWidget *next = forward ? FAfter : FBefore)
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return true;
    }
    const bool down = key->key() == Qt::Key_Down || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (col >= 0 && down && modifiers == Qt::NoModifier && !FInputs.at(col)->text().isEmpty()) {
      emit FirstRowRequested(col);
      return true;
    }
    if (col >= 0 && (key->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier) {
      const int section = col == 0 ? -1 : Section(col);  // the device names' input is left of section 0
      if (key->key() == Qt::Key_Tab && section + 1 < count()) {
        FocusInput(GridColumn(section + 1), Qt::TabFocusReason);
        return true;
      }
      if (key->key() == Qt::Key_Backtab && col > 0) {
        FocusInput(section > 0 ? GridColumn(section - 1) : 0, Qt::BacktabFocusReason);
        return true;
      }
    }
  }
  return QHeaderView::eventFilter(watched, event);
}

bool TFilterHeader::event(QEvent *event) {
  if (event->type() == QEvent::FontChange) {
    MeasureInput();
    for (const auto &[col, input] : FInputs) input->setFont(font());
  }
  return QHeaderView::event(event);
}
