#pragma once
// Shows a comparison in a QTableView: one column per device (its header the name, and the
// family under it), one row per title (its header the title, its tooltip the title its file
// had). The rows whose values differ are highlighted, and say so to a screen reader.
#include "Comparison.h"

#include <QAbstractTableModel>

class TCompareTableModel : public QAbstractTableModel {
  Q_OBJECT
public:
  using QAbstractTableModel::QAbstractTableModel;

  // Shows the comparison, all its rows or only those that differ, but the titles out of sight.
  void Show(TComparison comparison, bool onlyDifferences, const THiddenColumns &hidden);
  const TComparison &Comparison() const { return FComparison; }
  // The comparison's rows shown, top to bottom.
  const std::vector<int> &ShownRows() const { return FShown; }

  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
  const TComparisonRow &Row(int viewRow) const { return FComparison.Rows[size_t(FShown[size_t(viewRow)])]; }
  // The highlight and the screen reader's note of a row that differs.
  QVariant DifferenceMark(const TComparisonRow &row, int role) const;

  TComparison FComparison;
  std::vector<int> FShown;
};
