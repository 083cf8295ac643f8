#pragma once
// "Columns…": every title of the table with a check box for whether it shows, and a search
// field that narrows the list down. The list is the logic's (ColumnChoice.h); this window only
// shows it and gives it back as the user left it.
#include "ColumnChoice.h"

#include <QDialog>

#include <optional>
#include <vector>

class QLineEdit;
class QListView;
class QSortFilterProxyModel;
class QStandardItemModel;

class TColumnsDialog : public QDialog {
  Q_OBJECT
public:
  TColumnsDialog(const std::vector<TColumnEntry> &entries, QWidget *parent);

  // Every entry, also those the search hides, with its box as it is now.
  std::vector<TColumnEntry> Entries() const;

protected:
  // Down or Page Down in the search field go into the list.
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  QStandardItemModel *FModel;
  QSortFilterProxyModel *FFound;
  QLineEdit *FSearch;
  QListView *FList;
};

// Shows the list as a modal window; the entries as left with OK, nothing after Cancel.
std::optional<std::vector<TColumnEntry>> AskColumns(QWidget *parent, const std::vector<TColumnEntry> &entries);
