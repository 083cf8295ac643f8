#pragma once
// The entries of a value list: one focusable list of check boxes. Space toggles the current
// entry, the arrow keys move, and typed text goes to the search field.
#include <QListView>

class QAbstractItemModel;

class TValueListView : public QListView {
  Q_OBJECT
public:
  TValueListView(QAbstractItemModel *model, QWidget *parent);

signals:
  // A printable text typed while the list has the keyboard.
  void TextTyped(const QString &text);

protected:
  void keyPressEvent(QKeyEvent *event) override;
};
