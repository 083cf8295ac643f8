/*
 * Builds a small modal dialog on the stack for each query, runs it and hands the typed text back
 * through the caller's string. The layout and the widgets are children of the dialog, so they go
 * with it on return.
 */
#include "EditFileInputQuery.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Returns true only after OK. On Cancel, Esc or the close box the result is false and value stays
// as it was.
bool TEditFileInputQuery::Execute(const QString &caption, const QString &prompt, QString &value) {
  QDialog dialog(FParent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                              Qt::CustomizeWindowHint);
  dialog.setObjectName(QStringLiteral("InputQuery"));
  dialog.setWindowTitle(caption);
  auto *layout = new QVBoxLayout(&dialog);
  auto *edit = new QLineEdit(&dialog);
  edit->setObjectName(QStringLiteral("Value"));
  // Set before the text, so a starting value of more than 255 characters is cut to the limit.
  edit->setMaxLength(kMaxLength);
  edit->setText(value);
  edit->selectAll();
  edit->setMinimumWidth(260);
  // Without a prompt the input asks for what the caption says; no empty label stands above it
  // for a screen reader to meet.
  if (prompt.isEmpty()) {
    edit->setAccessibleName(caption);
  } else {
    auto *label = new QLabel(prompt, &dialog);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QStringLiteral("Prompt"));
    // The buddy link lets a mnemonic in the prompt move the focus to the input.
    label->setBuddy(edit);
    layout->addWidget(label);
  }
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(edit);
  layout->addWidget(buttons);
  // The size hint is complete only now that the layout holds all its widgets.
  dialog.setFixedSize(dialog.sizeHint());
  edit->setFocus();
  if (dialog.exec() != QDialog::Accepted) return false;
  value = edit->text();
  return true;
}
