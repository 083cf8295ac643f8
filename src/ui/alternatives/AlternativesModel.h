#pragma once
// The alternatives in a QTableView: one row per device, with its name, family, class, the
// packages in common and the differences. Every cell of a row tells a screen reader the row's
// class and differences as its description.
#include "AlternativesFinder.h"

#include <QAbstractTableModel>

class TAlternativesModel : public QAbstractTableModel {
  Q_OBJECT
public:
  enum TColumn { Name, Family, Class, Packages, Differences, ColumnCount };

  explicit TAlternativesModel(const TAlternativesFinder &finder, QObject *parent);

  void Show(TAlternativeList list);
  const TAlternativeList &List() const { return FList; }
  // The text of a cell, as shown and copied.
  QString Text(int row, int col) const;

  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
  const TAlternativesFinder &FFinder;
  TAlternativeList FList;
};
