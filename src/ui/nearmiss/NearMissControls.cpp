/*
 * Keeps a check box and a menu item in step as two faces of one toggle: a user's click on either
 * goes to the same callback, and Show sets both from the state.
 */
#include "NearMissControls.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>

namespace {

const QString kTip = QStringLiteral("Also the rows that fail exactly one filter, muted and in italics");

}  // namespace

TNearMissControls::TNearMissControls(QWidget *bar, std::function<void(bool)> onToggle) : QObject(bar) {
  const QString caption = QStringLiteral("Show near misses");
  FCheckBox = new QCheckBox(caption, bar);
  FCheckBox->setObjectName(QStringLiteral("NearMisses"));
  FCheckBox->setAccessibleName(caption);
  FCheckBox->setToolTip(kTip);
  // clicked and triggered fire for the user's actions but not for setChecked, so Show can set both
  // controls without calling onToggle again.
  connect(FCheckBox, &QCheckBox::clicked, this, onToggle);

  FAction = new QAction(QStringLiteral("Show &near misses"), this);
  FAction->setObjectName(QStringLiteral("NearMissesAction"));
  FAction->setCheckable(true);
  FAction->setToolTip(kTip);
  connect(FAction, &QAction::triggered, this, onToggle);
}

void TNearMissControls::AddTo(QMenu *viewMenu) { viewMenu->addAction(FAction); }

void TNearMissControls::Show(bool shown) {
  FCheckBox->setChecked(shown);
  FAction->setChecked(shown);
}
