#pragma once
// The columns the user has put out of sight, known by their titles: a title hidden stays hidden
// in every table that has it, in any case of "a" to "z", as all families join such titles in
// one column. The grid keeps every column; only the view leaves these out, so
// the sort, the highlight and the widths work as before. The device names, column 0, always
// show.
#include "TStringGrid.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

class THiddenColumns {
public:
  // In the order they were hidden.
  const QStringList &Titles() const { return FTitles; }
  bool IsHidden(const QString &title) const;

  void Hide(const QString &title);
  void Show(const QString &title);
  void ShowAll();
  // Replaces the hidden titles; a title given twice counts once.
  void SetTitles(const QStringList &titles);

  // By grid column, whether the view leaves it out.
  std::vector<bool> HiddenGridColumns(const TStringGrid &grid) const;

private:
  QStringList FTitles;
  QSet<QString> FSet;  // upper-cased
};
