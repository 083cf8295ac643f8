/*
 * Asks a question in a modal dialog and reports the answer as mrYes, mrNo or mrCancel. A button
 * click or reject() ends in done(), whose code comes back from exec() in ShowModal. The window
 * keeps a reference to the form it was made for, which must therefore still exist at each showing,
 * when FormShow is called on it. The installation object registers the factory that makes these
 * windows.
 */
#include "YncWindow.h"

#include "ErrorGuard.h"
#include "WindowLook.h"
#include "YncPictures.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

namespace {
constexpr int kWidth = 366;
constexpr int kHeight = 93;
constexpr int kMessageLeft = 60;
constexpr int kRightMargin = 13;  // room kept right of a long message
}  // namespace

TYncWindow::TYncWindow(TYNCForm &form)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint),
      FForm(form) {
  setObjectName(QStringLiteral("YNCForm"));
  setWindowTitle(QStringLiteral("Question"));
  setFont(DesktopFont());
  setFixedSize(kWidth, kHeight);
  CreateIconAndMessage();
  CreateButtons();
}

void TYncWindow::CreateIconAndMessage() {
  FImage1 = new QLabel(this);
  FImage1->setObjectName(QStringLiteral("Image1"));
  FImage1->setGeometry(8, 16, 33, 33);
  FImage1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  FImage1->setPixmap(QuestionIcon());

  FMededeling = new QLabel(this);
  FMededeling->setObjectName(QStringLiteral("Mededeling"));
  FMededeling->setTextFormat(Qt::PlainText);
  FMededeling->move(kMessageLeft, 16);
}

void TYncWindow::CreateButtons() {
  // With a width of 105 the buttons stand 15 apart, and the last ends at 248 + 105 = 353, which
  // leaves 13 to the edge at 366.
  FBitBtn1 = AddButton("BitBtn1", QStringLiteral("&Yes"), 8, mrYes);
  FBitBtn2 = AddButton("BitBtn2", QStringLiteral("&No"), 128, mrNo);
  FBitBtn3 = AddButton("BitBtn3", QStringLiteral("Cancel"), 248, mrCancel);
  FBitBtn1->setIcon(YncGlyphIcon(TYncGlyph::Yes));
  FBitBtn2->setIcon(YncGlyphIcon(TYncGlyph::No));
  FBitBtn3->setIcon(YncGlyphIcon(TYncGlyph::Cancel));
  setTabOrder(FBitBtn1, FBitBtn2);
  setTabOrder(FBitBtn2, FBitBtn3);
}

QPushButton *TYncWindow::AddButton(const char *name, const QString &caption, int left, int result) {
  auto *button = new QPushButton(caption, this);
  button->setObjectName(QLatin1StringView(name));
  button->setGeometry(left, 64, 105, 25);
  button->setFont(TimesNewRomanFont());
  MakeTextBlack(button);
  button->setIconSize(QSize(18, 18));
  button->setAutoDefault(true);  // Enter answers with the focused button
  connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
  return button;
}

void TYncWindow::SetMessage(const QString &message) {
  FMededeling->setText(message);
  FMededeling->adjustSize();
  // The label's width is right only after adjustSize(). A label up to 293 wide fits (60 + 293 + 13
  // = 366); one of 320 gives 393. Starting from kWidth each time lets a later short message bring
  // the window back to 366.
  const int width = std::max(kWidth, kMessageLeft + FMededeling->width() + kRightMargin);
  setFixedSize(width, kHeight);
}

int TYncWindow::ShowModal() {
  const int result = exec();
  // Any other code counts as Cancel, so the caller has just three answers to handle.
  return result == mrYes || result == mrNo ? result : mrCancel;
}

void TYncWindow::FocusYesButton() { FBitBtn1->setFocus(Qt::OtherFocusReason); }

void TYncWindow::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // A spontaneous show event comes from the window system, as when a minimized window is restored;
  // it must not run FormShow again.
  if (!event->spontaneous()) Guarded(this, [&] { FForm.FormShow(); });
}

// QDialog's own reject() would end with QDialog::Rejected instead of mrCancel.
void TYncWindow::reject() { done(mrCancel); }

TYncWindowInstallation::TYncWindowInstallation() {
  SetYncWindowFactory([](TYNCForm &form) { return std::make_unique<TYncWindow>(form); });
}

TYncWindowInstallation::~TYncWindowInstallation() {
  FreeYNCForm();
  SetYncWindowFactory(nullptr);
}
