#pragma once
// The one-line input query of the edit-file dialog: a caption, a prompt above one input line
// that starts with the value selected, and the buttons OK and Cancel.
#include "EditFileControls.h"

class QWidget;

class TEditFileInputQuery : public IInputQuery {
public:
  static constexpr int kMaxLength = 255;

  explicit TEditFileInputQuery(QWidget *parent) : FParent(parent) {}
  bool Execute(const QString &caption, const QString &prompt, QString &value) override;

private:
  QWidget *FParent;
};
