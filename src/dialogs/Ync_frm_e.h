#pragma once
// The Yes/No/Cancel question: one modal window, created on the first question and reused,
// that shows a message and returns the answer. The window itself comes from a factory that
// the window layer installs (src/ui/YncWindow.h).
#include "ModalResults.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

// The question window: the label Mededeling, the buttons Yes (mrYes), No (mrNo) and Cancel
// (mrCancel); closing it without a button answers mrCancel.
class IYncWindow {
public:
  virtual ~IYncWindow() = default;
  virtual void SetMessage(const QString &message) = 0;
  // Shows the window modally (running TYNCForm::FormShow on showing) and returns the answer.
  virtual int ShowModal() = 0;
  virtual void FocusYesButton() = 0;
};

class TYNCForm;
using TYncWindowFactory = std::function<std::unique_ptr<IYncWindow>(TYNCForm &form)>;

class TYNCForm {
public:
  // Creates the window through the factory; the form owns it.
  explicit TYNCForm(const TYncWindowFactory &createWindow);
  TYNCForm(const TYNCForm &) = delete;
  TYNCForm &operator=(const TYNCForm &) = delete;

  IYncWindow &Window() { return *FWindow; }
  // Every question starts with Yes focused, whatever the last answer was, so Enter saves.
  void FormShow();

private:
  std::unique_ptr<IYncWindow> FWindow;
};

// The window layer installs the factory before the first question; an empty one uninstalls.
void SetYncWindowFactory(TYncWindowFactory factory);
// The one question form; null until the first question.
TYNCForm *YNCForm();
// Destroys the question form (with its window); the next question creates a new one.
void FreeYNCForm();

// Shows the message unchanged and returns mrYes, mrNo or mrCancel. Raises when no window
// factory is installed.
uint16_t YesNoCancel(const QString &message);
