#pragma once
// The question window of YesNoCancel (Ync_frm_e.h): a fixed 366 x 93 window with the
// question icon, the message and the buttons Yes, No and Cancel. Yes has the focus when it
// opens, so Enter answers Yes; Esc and the close box answer Cancel. A message too long for
// the window widens it.
//
// Start-up keeps a TYncWindowInstallation alive while the application object lives.
#include "Ync_frm_e.h"

#include <QDialog>

class QLabel;
class QPushButton;

class TYncWindow : public QDialog, public IYncWindow {
  Q_OBJECT
public:
  explicit TYncWindow(TYNCForm &form);

  void SetMessage(const QString &message) override;
  int ShowModal() override;
  void FocusYesButton() override;

  QLabel *Mededeling() const { return FMededeling; }

protected:
  void showEvent(QShowEvent *event) override;

public slots:
  void reject() override;  // Esc, the close box, the system menu, Alt+F4: Cancel

private:
  // The steps of construction, in this order.
  void CreateIconAndMessage();
  void CreateButtons();
  QPushButton *AddButton(const char *name, const QString &caption, int left, int result);

  TYNCForm &FForm;
  QLabel *FImage1;
  QLabel *FMededeling;
  QPushButton *FBitBtn1, *FBitBtn2, *FBitBtn3;
};

// Installs the question window's factory for YesNoCancel; on destruction frees the question
// form (with its window) and uninstalls the factory. Create it after the application object
// and destroy it before.
class TYncWindowInstallation {
public:
  TYncWindowInstallation();
  ~TYncWindowInstallation();
  TYncWindowInstallation(const TYncWindowInstallation &) = delete;
  TYncWindowInstallation &operator=(const TYncWindowInstallation &) = delete;
};
