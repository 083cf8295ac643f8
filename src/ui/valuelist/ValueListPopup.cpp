/*
 * The popup with the values of one column: a search field, an optional range and histogram, the
 * check boxes and the buttons. Open creates it, places it beside the anchor and shows it. Search
 * and checks go through the model into FPicker, and each change of the checks refreshes OK. OK,
 * Enter or a histogram drag closes the popup and then passes the new input text to the write
 * callback; Escape closes it without writing.
 */
#include "ValueListPopup.h"

#include "ErrorGuard.h"
#include "ValueHistogramView.h"
#include "ValueListModel.h"
#include "ValueListView.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {
// The list's size on screen, in pixels at 96 dots per inch: wide enough for a value and its
// count, tall enough for a dozen entries.
constexpr int kLeastWidth = 240, kMostWidth = 480, kHeight = 340;
}  // namespace

// The model refers to the picker instead of copying it, so it is built on the member FPicker, not
// on the parameter.
TValueListPopup::TValueListPopup(TValuePicker picker, std::function<void(const QString &)> write, QWidget *parent)
    : QFrame(parent, Qt::Popup),
      FPicker(std::move(picker)),
      FWrite(std::move(write)),
      FModel(new TValueListModel(FPicker, this)),
      FSearch(new QLineEdit(this)),
      FList(new TValueListView(FModel, this)),
      FOk(new QPushButton(QStringLiteral("OK"), this)) {
  setObjectName(QStringLiteral("ValueList"));
  // Closing also deletes the popup, so a caller must not rely on the pointer from Open after that.
  setAttribute(Qt::WA_DeleteOnClose);
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  const QString title = FPicker.List().Title();
  setAccessibleName(QStringLiteral("Values: ") + title);

  FSearch->setObjectName(QStringLiteral("ValueSearch"));
  FSearch->setPlaceholderText(QStringLiteral("Search"));
  FSearch->setAccessibleName(QStringLiteral("Search the values"));
  FSearch->setClearButtonEnabled(true);
  connect(FSearch, &QLineEdit::textChanged, this, [this](const QString &text) {
    FModel->SetSearch(text);
    // The search resets the model, which loses the current entry; the first match takes its place,
    // so the keys have a starting point in the list.
    if (FModel->rowCount() > 0) FList->setCurrentIndex(FModel->index(0));
  });

  FList->setAccessibleName(QStringLiteral("Values: ") + title);
  connect(FList, &TValueListView::TextTyped, this, [this](const QString &text) {
    // Typing in the list continues in the search field. The insert triggers textChanged, which
    // filters the list.
    FSearch->setFocus();
    FSearch->insert(text);
  });
  connect(FModel, &TValueListModel::CheckedCountChanged, this, &TValueListPopup::ShowCheckedCount);

  // Alt+S and Alt+C; OK is the list's Enter.
  auto *selectAll = new QPushButton(QStringLiteral("&Select all"), this);
  selectAll->setObjectName(QStringLiteral("SelectAll"));
  selectAll->setAutoDefault(false);
  connect(selectAll, &QPushButton::clicked, this, [this] { FModel->CheckShown(true); });
  auto *clear = new QPushButton(QStringLiteral("&Clear"), this);
  clear->setObjectName(QStringLiteral("ClearAll"));
  clear->setAutoDefault(false);
  connect(clear, &QPushButton::clicked, this, [this] { FModel->CheckShown(false); });
  FOk->setObjectName(QStringLiteral("ValueListOk"));
  FOk->setAutoDefault(false);
  FOk->setDefault(true);
  connect(FOk, &QPushButton::clicked, this, &TValueListPopup::Accept);

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);
  layout->addWidget(FSearch);
  if (!FPicker.List().RangeText().isEmpty()) {
    auto *range = new QLabel(FPicker.List().RangeText(), this);
    range->setObjectName(QStringLiteral("ValueRange"));
    layout->addWidget(range);
  }
  // A drag across the histogram writes its range as OK writes the checked entries.
  const auto writeRange = [this](const QString &input) {
    // Copied to a local first: closing schedules the deletion of the popup, and FWrite goes with
    // it. The popup is closed before the write, so whatever the callback does, it does without the
    // popup open.
    const std::function<void(const QString &)> write = FWrite;
    close();
    write(input);
  };
  // No histogram comes back for values that give no bins, and the layout then has no gap for it.
  if (auto *histogram = TValueHistogramView::For(FPicker.List(), writeRange, this)) layout->addWidget(histogram);
  layout->addWidget(FList, 1);
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(selectAll);
  buttons->addWidget(clear);
  buttons->addStretch(1);
  buttons->addWidget(FOk);
  layout->addLayout(buttons);

  setTabOrder(FSearch, FList);
  setTabOrder(FList, selectAll);
  setTabOrder(selectAll, clear);
  setTabOrder(clear, FOk);
  if (FModel->rowCount() > 0) FList->setCurrentIndex(FModel->index(0));
  // Sets OK for the checks the picker arrives with, before any signal has been sent.
  ShowCheckedCount();
}

TValueListPopup *TValueListPopup::Open(QWidget *anchor, TValuePicker picker,
                                       std::function<void(const QString &)> write) {
  if (!anchor) return nullptr;
  auto *popup = new TValueListPopup(std::move(picker), std::move(write), anchor->window());
  const int dpi = anchor->logicalDpiX();
  // As wide as the anchor within limits: at 96 dpi an input of 100 pixels gets a list of 240, one
  // of 900 gets 480. At 144 dpi the limits are 360 and 720.
  const int width = std::clamp(anchor->width(), kLeastWidth * dpi / 96, kMostWidth * dpi / 96);
  QRect place(anchor->mapToGlobal(QPoint(0, anchor->height())), QSize(width, kHeight * dpi / 96));
  if (const QScreen *screen = anchor->screen()) {
    const QRect room = screen->availableGeometry();
    // With too little room below, the list moves above the anchor, its bottom edge one pixel clear
    // of it.
    if (place.bottom() > room.bottom()) place.moveBottom(anchor->mapToGlobal(QPoint(0, 0)).y() - 1);
    if (place.right() > room.right()) place.moveRight(room.right());
    // Checked after the right edge, so on a screen narrower than the list the left side stays
    // visible. The top is last for the same reason: if there is no room above either, the list may
    // cover the anchor but keeps its search field on screen.
    if (place.left() < room.left()) place.moveLeft(room.left());
    if (place.top() < room.top()) place.moveTop(room.top());
  }
  popup->setGeometry(place);
  popup->show();
  // The entries get the focus rather than the search field, so arrows and Space work at once, and
  // typed text still reaches the search.
  popup->FList->setFocus(Qt::PopupFocusReason);
  return popup;
}

// OK needs at least one entry checked: an input that keeps no row would only hide the family.
void TValueListPopup::ShowCheckedCount() { FOk->setEnabled(FPicker.CanWrite()); }

void TValueListPopup::Accept() {
  // Enter comes here without passing the OK button, so its disabled state alone would not stop an
  // empty choice.
  if (!FPicker.CanWrite()) return;
  QString input;
  // If the text cannot be made, the popup stays open with its checks intact.
  if (!Guarded(this, [&] { input = FPicker.InputText(); })) return;
  // The same order as for a histogram range: copy the callback, close, then write.
  const std::function<void(const QString &)> write = FWrite;
  close();
  write(input);
}

// Receives the keys that the focused child leaves unhandled. Down and Page Down lead from the
// search field into the list, and Enter accepts from there too.
void TValueListPopup::keyPressEvent(QKeyEvent *event) {
  switch (event->key()) {
  case Qt::Key_Down:
  case Qt::Key_PageDown:
    // From the search field down into the entries.
    if (FSearch->hasFocus()) {
      FList->setFocus(Qt::TabFocusReason);
      return;
    }
    QFrame::keyPressEvent(event);
    return;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    Accept();
    return;
  case Qt::Key_Escape:
    // The checks live in the popup's own picker, so they are dropped with it and the input stays
    // as it was.
    close();
    return;
  default:
    QFrame::keyPressEvent(event);
  }
}
