#pragma once
// The edit-file dialog's window: the title line, the text box and the row of buttons. It
// holds no rules: every event goes through the guard to TEditFileForm (EditfileEnglish.h).
//
// Start-up creates the one dialog with CreateEditFileForm() and keeps the returned object
// alive until the application object goes; EditFileForm points at its logic meanwhile.
#include "EditFileInputQuery.h"
#include "EditFileTextBox.h"
#include "EditfileEnglish.h"
#include "PrinterOutput.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include <memory>

class QFrame;

// A push button with the visible, enabled and modal-result state the logic sets. Visible and
// Enabled are the button's own settings, whether or not the dialog shows.
class TEditFileButton : public QPushButton, public IEditFileButton {
  Q_OBJECT
public:
  TEditFileButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent) {}
  bool Visible() const override { return !isHidden(); }
  void SetVisible(bool visible) override { setVisible(visible); }
  bool Enabled() const override { return !testAttribute(Qt::WA_ForceDisabled); }
  void SetEnabled(bool enabled) override { setEnabled(enabled); }
  int ModalResult() const override { return FModalResult; }
  void SetModalResult(int result) override { FModalResult = result; }

protected:
  // Enter presses the focused button, as Space does.
  void keyPressEvent(QKeyEvent *event) override;

private:
  int FModalResult = mrNone;
};

class TEditFileWindow : public QDialog, public IEditFileWindow {
  Q_OBJECT
public:
  explicit TEditFileWindow(QWidget *parent = nullptr);
  ~TEditFileWindow() override;

  TEditFileForm &Form() { return *FForm; }
  TPrinterOutput &PrinterOutput() { return FPrinterOutput; }
  TEditFileTextBox *Memo1() const { return FMemo1; }
  QLabel *Title() const { return FTitle; }

  void SetCaption(const QString &caption) override;
  int ShowModal() override;
  int ModalResult() const override { return FModalResult; }
  void SetModalResult(int result) override { FModalResult = result; }
  void EndModal(int result) override { done(result); }
  void Restore() override;
  void BringToFront() override;
  bool Guarded(const std::function<void()> &action) override;

protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

public slots:
  // Esc does not close the editor: only Close, the close box and Alt+F4 do.
  void reject() override {}

private:
  class TTitleAdapter : public IEditFileTitle {
  public:
    explicit TTitleAdapter(TEditFileWindow &window) : FWindow(window) {}
    void SetVisible(bool visible) override;
    void SetText(const QString &text) override;

  private:
    TEditFileWindow &FWindow;
  };

  // The steps of construction, in this order.
  void CreateTitleAndTextBox();
  void CreateButtonPanel();
  void ConnectForm();  // creates the logic over the controls and routes the text box's events
  TEditFileButton *AddButton(const char *name, const QString &caption, int left, int width,
                             void (TEditFileForm::*click)());
  void LayOut();

  int FModalResult = mrNone;
  QLabel *FTitle;
  TEditFileTextBox *FMemo1;
  QFrame *FPanel1;
  TEditFileButton *FFindButton, *FFindNextButton, *FPrintButton, *FBewaarButton, *FSluitenButton;
  TTitleAdapter FTitleAdapter{*this};
  TEditFileInputQuery FInputQuery{this};
  TPrinterOutput FPrinterOutput;
  std::unique_ptr<TEditFileForm> FForm;
};

// Creates the one edit-file dialog, hidden, and makes its logic EditFileForm until the
// returned window is destroyed.
std::unique_ptr<TEditFileWindow> CreateEditFileForm();
