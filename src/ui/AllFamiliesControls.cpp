/*
 * Builds two toggles for one state, plus a label, and sends the user's toggles to a single
 * callback. Neither toggle updates the other: Show writes the state to both, so they agree once it
 * has been called.
 */
#include "AllFamiliesControls.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

TAllFamiliesControls::TAllFamiliesControls(QWidget *client, QMenuBar *menuBar, std::function<void(bool)> onToggle)
    : QObject(client) {
  const QString caption = QStringLiteral("All families");
  FCheckBox = new QCheckBox(caption, client);
  FCheckBox->setObjectName(QStringLiteral("AllFamilies"));
  FCheckBox->setAccessibleName(caption);
  FCheckBox->setToolTip(QStringLiteral("Every device of every family in one table (Ctrl+Shift+A)"));
  // `clicked`, unlike `toggled`, is not emitted by setChecked, so Show can set the box without
  // calling onToggle again.
  connect(FCheckBox, &QCheckBox::clicked, this, onToggle);

  // The menu bar owns this menu and the menu its action, while `client` owns the box, the label
  // and this object.
  QMenu *view = menuBar->addMenu(QStringLiteral("&View"));
  view->setObjectName(QStringLiteral("ViewMenu"));
  FAction = view->addAction(caption);
  FAction->setObjectName(QStringLiteral("AllFamiliesAction"));
  FAction->setCheckable(true);
  FAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
  // `triggered` stays silent on setChecked too.
  connect(FAction, &QAction::triggered, this, onToggle);

  FFamiliesLine = new QLabel(client);
  FFamiliesLine->setObjectName(QStringLiteral("FamiliesLine"));
  FFamiliesLine->setWordWrap(true);
  FFamiliesLine->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  FFamiliesLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
  FFamiliesLine->setVisible(false);
}

void TAllFamiliesControls::Show(bool allFamilies, const QString &familiesLine) {
  FCheckBox->setChecked(allFamilies);
  FAction->setChecked(allFamilies);
  FFamiliesLine->setText(familiesLine);
  FFamiliesLine->setAccessibleName(familiesLine);
  FFamiliesLine->setVisible(!familiesLine.isEmpty());
}
