#include "ValueListView.h"

#include "ValueListAccessible.h"

#include <QKeyEvent>

TValueListView::TValueListView(QAbstractItemModel *model, QWidget *parent) : QListView(parent) {
  InstallValueListAccessibility();
  setObjectName(QStringLiteral("ValueListView"));
  setModel(model);
  // Every entry is one line of the same height: the view then lays out 65,535 entries at once.
  setUniformItemSizes(true);
  setSelectionMode(SingleSelection);
  setEditTriggers(NoEditTriggers);
  setTextElideMode(Qt::ElideRight);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TValueListView::keyPressEvent(QKeyEvent *event) {
  const QString text = event->text();
  const bool typed = !text.isEmpty() && text.front().isPrint() && text != QStringLiteral(" ") &&
                     !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  if (typed) {
    emit TextTyped(text);
    return;
  }
  QListView::keyPressEvent(event);
}
