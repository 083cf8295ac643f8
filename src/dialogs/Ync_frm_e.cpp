/*
 * Keeps one question window for the whole program: the first question builds it through the
 * installed factory, and later ones only change its message and show it again until it is freed.
 * Installing another factory leaves a form that already exists in use.
 */
#include "Ync_frm_e.h"

#include "Exceptions.h"
#include "RangeCheck.h"

namespace {
TYncWindowFactory &Factory() {
  static TYncWindowFactory factory;
  return factory;
}
std::unique_ptr<TYNCForm> &Instance() {
  static std::unique_ptr<TYNCForm> form;
  return form;
}
}  // namespace

TYNCForm::TYNCForm(const TYncWindowFactory &createWindow) : FWindow(createWindow(*this)) {
  // Raising here leaves Instance() empty, so the next question tries the factory again.
  if (!FWindow) throw Exception(QStringLiteral("The question window could not be created"));
}

void TYNCForm::FormShow() { FWindow->FocusYesButton(); }

void SetYncWindowFactory(TYncWindowFactory factory) { Factory() = std::move(factory); }

TYNCForm *YNCForm() { return Instance().get(); }

void FreeYNCForm() { Instance().reset(); }

uint16_t YesNoCancel(const QString &message) {
  std::unique_ptr<TYNCForm> &form = Instance();
  if (!form) {
    if (!Factory()) throw Exception(QStringLiteral("No question window is installed"));
    form = std::make_unique<TYNCForm>(Factory());
  }
  form->Window().SetMessage(message);
  return CheckedNarrow<uint16_t>(form->Window().ShowModal());
}
