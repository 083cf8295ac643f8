/*
 * Draws the column titles and, below them, a line edit per grid column, made only once it is
 * needed. Section resizes, count and geometry changes queue a single PlaceInputs call, which makes
 * the inputs for the sections in view and moves those already made. Typing is only reported
 * through InputEdited; the owner updates its filter and calls ShowInputs, which reads each input's
 * state again through FStateOf. FInputs is indexed by grid column, one more than the header
 * section, and slot 0 belongs to the corner, whose parent comes from PlaceCornerInput.
 */
#include "FilterHeader.h"

#include "ValueListButton.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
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
    "Alt+Down: the column's values");

// A title longer than this is cut in the input's name: a name is for hearing, not for a file.
constexpr qsizetype kLongestNamedTitle = 256;

const QString kInvalidLook = QStringLiteral("QLineEdit { border: 2px solid #d00000; }");
const QString kWarningLook = QStringLiteral("QLineEdit { border: 2px solid #e08000; }");

}  // namespace

TFilterHeader::TFilterHeader(QWidget *parent, std::function<TFilterInputState(int)> stateOf)
    : QHeaderView(Qt::Horizontal, parent), FStateOf(std::move(stateOf)) {
  // Resizing thousands of sections in a row places the inputs once, afterwards.
  MeasureInputHeight();
  connect(this, &QHeaderView::sectionResized, this, &TFilterHeader::SchedulePlacement);
  connect(this, &QHeaderView::sectionCountChanged, this, &TFilterHeader::SchedulePlacement);
  connect(this, &QHeaderView::geometriesChanged, this, &TFilterHeader::SchedulePlacement);
}

// The height an input wants in the header's font; worked out once per font, not per placement.
void TFilterHeader::MeasureInputHeight() {
  // A temporary line edit is measured, since its size hint includes the frame and margins that
  // font metrics alone leave out.
  QLineEdit probe;
  probe.setFont(font());
  FInputHeight = probe.sizeHint().height();
}

// Names the base class because this class's own sizeHint includes the input row, which would put
// the inputs one row too low.
int TFilterHeader::TitleHeight() const { return QHeaderView::sizeHint().height(); }

QSize TFilterHeader::sizeHint() const {
  QSize size = QHeaderView::sizeHint();
  size.setHeight(size.height() + FInputHeight);
  return size;
}

void TFilterHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const {
  QRect title = rect;
  title.setHeight(TitleHeight());
  QHeaderView::paintSection(painter, title, logicalIndex);
}

QLineEdit *TFilterHeader::MakeInput(int col, QWidget *parent) {
  auto *input = new QLineEdit(parent);
  input->setObjectName(QStringLiteral("Filter%1").arg(col));
  input->setFont(font());
  input->setClearButtonEnabled(false);
  input->setMaxLength(std::numeric_limits<int>::max());  // a value list may write a long input
  input->installEventFilter(this);
  // textEdited fires for the user's edits only, so the setText in ShowState does not come back as
  // a new filter.
  connect(input, &QLineEdit::textEdited, this, [this, col](const QString &text) { emit InputEdited(col, text); });
  AddValueListButton(input, [this, col] { emit ValueListRequested(col); });
  ShowState(input, col);
  // A child added to a parent that is already visible stays hidden until it is shown.
  input->show();
  return input;
}

QLineEdit *TFilterHeader::Input(int col) {
  // With 5 sections the columns run from 0 to 5, so 5 is still valid and 6 gives null.
  if (col < 0 || col > count()) return nullptr;
  if (size_t(col) >= FInputs.size()) FInputs.resize(size_t(col) + 1, nullptr);
  // Taken after the resize, which may move the elements; the assignment below stores the new input
  // in its slot.
  QLineEdit *&input = FInputs[size_t(col)];
  if (!input) {
    QWidget *parent = col == 0 ? FCornerParent : viewport();
    if (!parent) return nullptr;
    input = MakeInput(col, parent);
  }
  return input;
}

void TFilterHeader::ShowState(QLineEdit *input, int col) {
  const TFilterInputState state = FStateOf(col);
  input->setAccessibleName(QStringLiteral("Filter: ") + state.Title.left(kLongestNamedTitle));
  // Setting an equal text would still move the cursor to the end while the user types in the
  // middle.
  if (input->text() != state.Text) input->setText(state.Text);
  // An error outranks a warning: with both set, only the error's look and text appear.
  const bool valid = state.Error.isEmpty(), warned = valid && !state.Warning.isEmpty();
  input->setStyleSheet(!valid ? kInvalidLook : warned ? kWarningLook : QString());
  input->setToolTip(!valid ? state.Error : warned ? state.Warning : kSyntaxHint);
  input->setAccessibleDescription(!valid ? state.Error : warned ? state.Warning : QString());
}

void TFilterHeader::ShowInputs() {
  // Inputs of columns the grid no longer has go.
  while (FInputs.size() > size_t(count()) + 1) {
    delete FInputs.back();
    FInputs.pop_back();
  }
  for (size_t col = 0; col < FInputs.size(); ++col)
    if (FInputs[col]) ShowState(FInputs[col], int(col));
  PlaceInputs();
}

void TFilterHeader::SchedulePlacement() {
  // While the flag is set a call is already queued, so a burst of resizes leads to one placement.
  if (FPlacementDue) return;
  FPlacementDue = true;
  QMetaObject::invokeMethod(this, &TFilterHeader::PlaceInputs, Qt::QueuedConnection);
}

void TFilterHeader::PlaceInputs() {
  // Cleared first, so that a change during the placement can queue another.
  FPlacementDue = false;
  const int height = FInputHeight, top = TitleHeight(), width = viewport()->width();
  if (count() > 0 && width > 0) {
    const int first = std::max(0, visualIndexAt(0));
    // If the sections end at 420 in a view 500 wide, position 499 gives -1 and the last section is
    // taken instead. Visual indexes serve as section numbers here, which holds while sections keep
    // their order.
    int last = visualIndexAt(width - 1);
    // Past the last section the view is empty: the sections up to the last are in view.
    if (last < 0 && sectionViewportPosition(count() - 1) < width) last = count() - 1;
    for (int section = first; section <= last; ++section) Input(section + 1);
  }
  // Inputs scrolled out of view move too; left behind, they would cover another column's place.
  for (size_t col = 1; col < FInputs.size(); ++col)
    if (QLineEdit *input = FInputs[col]) {
      const int section = int(col) - 1;
      input->setGeometry(sectionViewportPosition(section), top, sectionSize(section), height);
    }
}

void TFilterHeader::PlaceCornerInput(QWidget *cornerParent, const QRect &corner) {
  FCornerParent = cornerParent;
  // Input(0) returns null without a parent, so FCornerParent has to be set before this.
  if (QLineEdit *input = Input(0)) {
    input->setGeometry(corner.left(), corner.top() + TitleHeight(), corner.width(), FInputHeight);
    input->raise();
  }
}

void TFilterHeader::FocusInput(int col) {
  if (col >= 1) {
    // TGridView scrolls before the emit returns, so PlaceInputs works with the new position.
    emit SectionToReveal(col - 1);
    PlaceInputs();
  }
  // The Tab reason makes a line edit select its whole text.
  if (QLineEdit *input = Input(col)) input->setFocus(Qt::TabFocusReason);
}

// Tab and Shift+Tab go from column to column, also to columns whose input is not made yet.
bool TFilterHeader::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::KeyPress) {
    const auto *key = static_cast<QKeyEvent *>(event);
    const auto at = std::find(FInputs.begin(), FInputs.end(), watched);
    // Shift+Tab arrives as Backtab with Shift held, so Shift is allowed; combinations with other
    // modifiers go to the base class.
    if (at != FInputs.end() && (key->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier) {
      const int col = int(at - FInputs.begin());
      // In the last column Tab is not taken here, so the focus can leave the row of inputs.
      if (key->key() == Qt::Key_Tab && col < count()) {
        FocusInput(col + 1);
        return true;
      }
      if (key->key() == Qt::Key_Backtab && col > 0) {
        FocusInput(col - 1);
        return true;
      }
    }
  }
  return QHeaderView::eventFilter(watched, event);
}

bool TFilterHeader::event(QEvent *event) {
  if (event->type() == QEvent::FontChange) {
    MeasureInputHeight();
    for (QLineEdit *input : FInputs)
      if (input) input->setFont(font());
  }
  return QHeaderView::event(event);
}
