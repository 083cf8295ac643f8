/*
 * Builds the widgets that switch the view between families and all of them, and keeps them in step
 * with the state. A user's click goes out through a callback; the state comes back through Show
 * and ShowLeftOutColumns, which set the widgets without calling back. The check box and the first
 * menu item are two faces of one toggle, so Show sets both.
 */
#include "AllFamiliesControls.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

TAllFamiliesControls::TAllFamiliesControls(QWidget *panel, QVBoxLayout *noteLines, std::function<void(bool)> onToggle,
                                           std::function<void(bool)> onLeftOutToggle)
    : QObject(panel) {
  const QString caption = QStringLiteral("All families");
  FCheckBox = new QCheckBox(caption, panel);
  FCheckBox->setObjectName(QStringLiteral("AllFamilies"));
  FCheckBox->setAccessibleName(caption);
  FCheckBox->setToolTip(QStringLiteral("Every device of every family in one table (Ctrl+Shift+A)"));
  // clicked, unlike toggled, is not emitted by setChecked, so Show can set the mark without asking
  // for the view again.
  connect(FCheckBox, &QCheckBox::clicked, this, onToggle);

  FViewMenu = new QMenu(QStringLiteral("&View"), panel);
  FViewMenu->setObjectName(QStringLiteral("ViewMenu"));
  FAction = FViewMenu->addAction(caption);
  FAction->setObjectName(QStringLiteral("AllFamiliesAction"));
  FAction->setCheckable(true);
  FAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
  // triggered is likewise silent when setChecked is called; toggled would call back from Show.
  connect(FAction, &QAction::triggered, this, onToggle);
  FLeftOutAction = FViewMenu->addAction(QStringLiteral("Columns the files &left out"));
  FLeftOutAction->setObjectName(QStringLiteral("LeftOutColumnsAction"));
  FLeftOutAction->setCheckable(true);
  FLeftOutAction->setToolTip(QStringLiteral("The columns the loader drops, and the marks before the device names"));
  connect(FLeftOutAction, &QAction::triggered, this, onLeftOutToggle);

  FFamiliesLine = new QLabel(noteLines->parentWidget());
  FFamiliesLine->setObjectName(QStringLiteral("FamiliesLine"));
  FFamiliesLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // It takes the bar's whole width; with several files missing the line is longer still, and is
  // cut at the bar's edge (its tooltip holds it whole) rather than widening the window.
  FFamiliesLine->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  FFamiliesLine->setMinimumWidth(1);
  FFamiliesLine->setVisible(false);
  noteLines->addWidget(FFamiliesLine);
}

void TAllFamiliesControls::ShowLeftOutColumns(bool shown) { FLeftOutAction->setChecked(shown); }

bool TAllFamiliesControls::Show(bool allFamilies, const QString &familiesLine) {
  FCheckBox->setChecked(allFamilies);
  FAction->setChecked(allFamilies);
  FFamiliesLine->setText(familiesLine);
  FFamiliesLine->setToolTip(familiesLine);
  FFamiliesLine->setAccessibleName(familiesLine);
  const bool shown = !familiesLine.isEmpty();
  // isVisibleTo leaves the ancestors out of the question. Before the window is on screen,
  // isVisible would be false even for a line already turned on here, and each call with a text
  // would report a change.
  if (FFamiliesLine->isVisibleTo(FFamiliesLine->parentWidget()) == shown) return false;
  FFamiliesLine->setVisible(shown);
  return true;
}
