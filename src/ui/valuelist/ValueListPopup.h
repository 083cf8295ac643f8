#pragma once
// The value list of a filter input, dropped down under it: a search field, the range of a
// numeric column's values or the span of a column's quantities, the entries as check boxes with
// their counts, "Select all", "Clear" and OK. Enter or OK writes the input from the checked
// entries; Escape, or a click outside, closes the list and changes nothing.
#include "ValuePicker.h"

#include <QFrame>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class TValueListModel;
class TValueListView;

class TValueListPopup : public QFrame {
  Q_OBJECT
public:
  // `write` receives the input the checked entries make, when the user confirms them.
  TValueListPopup(TValuePicker picker, std::function<void(const QString &input)> write, QWidget *parent);

  // Shows the list under `anchor`, the keyboard in its entries.
  static TValueListPopup *Open(QWidget *anchor, TValuePicker picker, std::function<void(const QString &)> write);

  TValueListView *List() const { return FList; }
  QLineEdit *SearchField() const { return FSearch; }

protected:
  void keyPressEvent(QKeyEvent *event) override;

private:
  void Accept();
  void ShowCheckedCount();

  TValuePicker FPicker;
  std::function<void(const QString &)> FWrite;
  TValueListModel *FModel;
  QLineEdit *FSearch;
  TValueListView *FList;
  QPushButton *FOk;
};
