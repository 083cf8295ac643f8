#pragma once
// Shows the entries of a value list that its search lets through, as check boxes named
// "<value> (<count>)". Checking an entry, the search and "Select all" / "Clear" change the
// picker through the error guard.
#include "ValuePicker.h"

#include <QAbstractListModel>

class TValueListModel : public QAbstractListModel {
  Q_OBJECT
public:
  TValueListModel(TValuePicker &picker, QWidget *guardParent);

  int rowCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  bool setData(const QModelIndex &index, const QVariant &value, int role) override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;

  void SetSearch(const QString &text);
  void CheckShown(bool checked);

signals:
  void CheckedCountChanged();

private:
  TValuePicker &FPicker;
  QWidget *FGuardParent;
};

// An entry as a check box is named: its value, cut where it is too long to hear, and its count.
QString EntryName(const TValueEntry &entry);
