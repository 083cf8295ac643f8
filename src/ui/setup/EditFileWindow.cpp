/*
 * Builds the edit-file dialog's widgets and passes events between them and a TEditFileForm, which
 * decides what they mean. The constructor creates the widgets, lays them out and only then makes
 * the form, since the form takes references to them. Clicks, typed characters, text changes,
 * showing and closing all go to the form, which acts back on the window through the controls it
 * was given. LayOut places everything by hand and runs again whenever the size or the title's
 * visibility changes.
 */
#include "EditFileWindow.h"

#include "ErrorGuard.h"
#include "WindowLook.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QShowEvent>

namespace {
// The design: client area 611 x 415, a title line of 17 at the top, a button row of 41 at the
// bottom. Buttons keep their distance from the right edge when the dialog is resized.
constexpr int kDesignWidth = 611;
constexpr int kDesignHeight = 415;
constexpr int kTitleHeight = 17;
constexpr int kPanelHeight = 41;
constexpr int kButtonTop = 8;
constexpr int kButtonHeight = 25;
// Each button carries its design-time left edge in this dynamic property, from which LayOut works
// out its place at any width.
const char *const kButtonLeftProperty = "designLeft";
}  // namespace

// The buttons are not auto-default, so QPushButton alone would not click on Enter. The keypad's
// Enter comes with KeypadModifier, which is masked out; with Shift, Ctrl or Alt the key goes to
// the base class.
void TEditFileButton::keyPressEvent(QKeyEvent *event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    click();
    return;
  }
  QPushButton::keyPressEvent(event);
}

TEditFileWindow::TEditFileWindow(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("EditFileForm"));
  setFont(DesktopFont());
  setSizeGripEnabled(false);
  CreateTitleAndTextBox();
  CreateButtonPanel();
  resize(kDesignWidth, kDesignHeight);
  // Narrower would push the buttons off the left edge.
  setMinimumSize(kDesignWidth, kTitleHeight + kPanelHeight + 60);
  // Qt holds back the resize event of a window not yet shown, so the first layout is made here.
  LayOut();
  ConnectForm();
}

void TEditFileWindow::CreateTitleAndTextBox() {
  FTitle = new QLabel(this);
  FTitle->setObjectName(QStringLiteral("Title"));
  FTitle->setTextFormat(Qt::PlainText);
  FTitle->setAlignment(Qt::AlignCenter);
  FTitle->setFrameStyle(QFrame::Panel | QFrame::Raised);
  FTitle->setFont(TimesNewRomanFont());
  MakeTextBlack(FTitle);

  FMemo1 = new TEditFileTextBox(this);
  FMemo1->setObjectName(QStringLiteral("Memo1"));
  // The program edits one file here, its settings.
  FMemo1->setAccessibleName(QStringLiteral("Settings text"));
  FMemo1->setFont(EditorTextFont());
  MakeTextBlack(FMemo1);
}

void TEditFileWindow::CreateButtonPanel() {
  FPanel1 = new QFrame(this);
  FPanel1->setObjectName(QStringLiteral("Panel1"));
  FPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);

  FFindButton = AddButton("FindButton", QStringLiteral("&Find"), 24, 81, &TEditFileForm::FindButtonClick);
  FFindNextButton =
      AddButton("FindNextButton", QStringLiteral("Find &Next"), 112, 81, &TEditFileForm::FindNextButtonClick);
  FPrintButton = AddButton("PrintButton", QStringLiteral("&Print"), 272, 89, &TEditFileForm::PrintButtonClick);
  FBewaarButton = AddButton("BewaarButton", QStringLiteral("&Save"), 408, 89, &TEditFileForm::BewaarButtonClick);
  // Close has no click method of its own; it passes nullptr and carries mrCancel as its modal
  // result.
  FSluitenButton = AddButton("SluitenButton", QStringLiteral("&Close"), 512, 89, nullptr);
  FFindNextButton->setEnabled(false);
  FBewaarButton->setVisible(false);
  FSluitenButton->SetModalResult(mrCancel);

  // The Tab key goes from the text to Close and then leftwards to Save, Print and Find, with Find
  // Next last.
  setTabOrder(FMemo1, FSluitenButton);
  setTabOrder(FSluitenButton, FBewaarButton);
  setTabOrder(FBewaarButton, FPrintButton);
  setTabOrder(FPrintButton, FFindButton);
  setTabOrder(FFindButton, FFindNextButton);
}

// The callbacks use FForm, so they are set only once it exists. The order in the braces must match
// the members of TEditFileControls.
void TEditFileWindow::ConnectForm() {
  FForm = std::make_unique<TEditFileForm>(TEditFileControls{*this, FTitleAdapter, *FMemo1, *FFindButton,
                                                            *FFindNextButton, *FPrintButton, *FBewaarButton,
                                                            *FSluitenButton, FInputQuery, FPrinterOutput});
  FMemo1->OnKeyPress = [this](char16_t key) { Guarded([&] { FForm->Memo1KeyPress(key); }); };
  FMemo1->OnChange = [this] { Guarded([&] { FForm->Memo1Change(); }); };
}

// FForm is destroyed with the members, before QWidget's destructor deletes the child text box, so
// the callbacks into the form are cut first. The global pointer is cleared only if it still refers
// to this window's form.
TEditFileWindow::~TEditFileWindow() {
  FMemo1->OnChange = nullptr;
  FMemo1->OnKeyPress = nullptr;
  if (EditFileForm == FForm.get()) EditFileForm = nullptr;
}

TEditFileButton *TEditFileWindow::AddButton(const char *name, const QString &caption, int left, int width,
                                            void (TEditFileForm::*click)()) {
  auto *button = new TEditFileButton(caption, FPanel1);
  button->setObjectName(QLatin1StringView(name));
  button->setFont(TimesNewRomanFont());
  MakeTextBlack(button);
  button->setAutoDefault(false);  // Enter belongs to the text box
  button->setProperty(kButtonLeftProperty, left);
  button->resize(width, kButtonHeight);
  connect(button, &QPushButton::clicked, this, [this, button, click] {
    // A button that hides itself (Save) hands the focus back to the text, not to the next button.
    const bool hadFocus = focusWidget() == button;
    FForm->ButtonPressed(*button, click);
    if (hadFocus && button->isHidden()) FMemo1->setFocus(Qt::OtherFocusReason);
  });
  return button;
}

void TEditFileWindow::LayOut() {
  const int width = this->width();
  // isHidden() is true only for a title that was itself hidden; isVisible() would also be false
  // while the whole window is not yet shown.
  const int top = FTitle->isHidden() ? 0 : kTitleHeight;
  FTitle->setGeometry(0, 0, width, kTitleHeight);
  FPanel1->setGeometry(0, height() - kPanelHeight, width, kPanelHeight);
  FMemo1->setGeometry(0, top, width, std::max(0, height() - kPanelHeight - top));
  for (TEditFileButton *button : {FFindButton, FFindNextButton, FPrintButton, FBewaarButton, FSluitenButton}) {
    // The distance from the button's left edge to the right side stays constant: Find, at 24, has
    // 611 - 24 = 587, so in a window 700 wide it moves to 113.
    const int fromRight = kDesignWidth - button->property(kButtonLeftProperty).toInt();
    button->move(width - fromRight, kButtonTop);
  }
}

void TEditFileWindow::TTitleAdapter::SetVisible(bool visible) {
  FWindow.FTitle->setVisible(visible);
  FWindow.LayOut();  // the text box takes the title's room
}

void TEditFileWindow::TTitleAdapter::SetText(const QString &text) { FWindow.FTitle->setText(text); }

void TEditFileWindow::SetCaption(const QString &caption) {
  // "[*]" would be read as the window-modified mark; doubled it shows as written.
  QString title = caption;
  setWindowTitle(title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
}

int TEditFileWindow::ShowModal() {
  // Clears what an earlier showing left, as the same window can be shown again.
  FModalResult = mrNone;
  return exec();
}

void TEditFileWindow::Restore() {
  if (isMaximized()) showNormal();
}

void TEditFileWindow::BringToFront() {
  raise();
  activateWindow();
}

void TEditFileWindow::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // Restoring a minimized window also sends a show event, a spontaneous one; it must not start the
  // form anew or move the focus.
  if (event->spontaneous()) return;
  const QFileInfo file(FForm->FileName());
  setAccessibleDescription(
      QStringLiteral("The settings file %1 in %2").arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath())));
  Guarded([&] { FForm->FormShow(); });
  FMemo1->setFocus(Qt::OtherFocusReason);  // every showing starts in the text
}

void TEditFileWindow::resizeEvent(QResizeEvent *event) {
  QDialog::resizeEvent(event);
  LayOut();
}

// The member hides the free function of the same name, so the leading :: is needed to reach it.
bool TEditFileWindow::Guarded(const std::function<void()> &action) { return ::Guarded(this, action); }

// The form decides whether the window closes. If the window is still visible after
// CloseBoxPressed, the event is refused and the dialog stays open; if the form has hidden it, the
// event is accepted.
void TEditFileWindow::closeEvent(QCloseEvent *event) {
  if (!isVisible()) {
    event->accept();
    return;
  }
  // The close box, the system menu or Alt+F4.
  FForm->CloseBoxPressed();
  event->setAccepted(!isVisible());
}

// The caller owns the window, and the window owns the form. The global EditFileForm only points to
// that form, and the window's destructor resets it.
std::unique_ptr<TEditFileWindow> CreateEditFileForm() {
  auto window = std::make_unique<TEditFileWindow>();
  EditFileForm = &window->Form();
  return window;
}
