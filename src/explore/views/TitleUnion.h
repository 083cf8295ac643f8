#pragma once
// The columns of family tables joined side by side. Column 0 holds every table's first field
// (the device names) and column 1 the family's name; then come the other titles in the order
// first met, going through the tables in order. Titles that differ only in the case of "a" to
// "z" share a column, which shows the title as first met. A table that holds a title n times fills the first n
// columns of that title (making those not there yet), so that no field is lost.
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

// A table's titles as the loader leaves them.
struct TTableTitles {
  QString Family;
  QStringList Titles;
  // For each field the title its file had where the loader shortened it; empty for the others.
  std::vector<QString> FullTitles;
  // How many of the last titles are of the columns the loader left out (TLeftOutColumns), the
  // device names' marks last.
  qsizetype LeftOutCount = 0;
};

class TTitleUnion {
public:
  static constexpr int NameColumn = 0;
  static constexpr int FamilyColumn = 1;

  TTitleUnion();

  // Joins a table's titles; returns the column of each of its fields. Its left-out columns are
  // joined apart, once every table's other columns are, so that they come after all of those:
  // by AddLeftOut, and once every table's are, the marks by AddMarks. Until then their columns
  // read 0.
  std::vector<int> Add(const TTableTitles &table);
  // Joins the left-out columns but the marks of a table that Add joined, into what Add returned
  // for it. They join only left-out columns: a title that is among the other columns too
  // ("Status" twice in a file: the first is left out) has a column of each kind.
  void AddLeftOut(const TTableTitles &table, std::vector<int> &columns);
  void AddMarks(const TTableTitles &table, std::vector<int> &columns);

  // One title per column; column 0 takes the first table's first title, column 1 is "Family".
  const QStringList &Titles() const { return FTitles; }
  int ColumnCount() const { return int(FTitles.size()); }

  // The titles that met in a column as their files had them, one per line in the order first
  // met, each with its families: "Program Memory KBytes (PIC10 MCU, PIC12 MCU)". Empty for the
  // family column and for a column outside the union.
  QString Sources(int col) const;

private:
  struct TSource {
    QString Title;
    QStringList Families;
  };
  int NewColumn(const QString &title);
  // Joins fields `from` to `to` - 1 into the columns made so far of each title.
  using TColumnsOfTitle = QHash<QString, std::vector<int>>;  // by upper-cased title, in the order made
  void Join(const TTableTitles &table, qsizetype from, qsizetype to, TColumnsOfTitle &columnsOfTitle,
            std::vector<int> &columns);
  void AddSource(int col, const QString &title, const QString &family);

  QStringList FTitles;
  bool FNamesTitled = false;
  TColumnsOfTitle FColumnsOfTitle;
  TColumnsOfTitle FLeftOutColumnsOfTitle;
  std::vector<std::vector<TSource>> FSources;  // by column
};
