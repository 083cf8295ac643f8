/*
 * Gives each field of each table a column in one joined row of titles, matching titles by their
 * upper-cased text and by how often they came up before in the same call. Columns are numbered as
 * they are made, so Add has to run for every table first, then AddLeftOut for every table, then
 * AddMarks. The columns vector that Add returns is handed on to the other two, which fill in the
 * fields it left at 0.
 */
#include "TitleUnion.h"

#include "TextRules.h"

#include <algorithm>

TTitleUnion::TTitleUnion() : FTitles({QString(), QStringLiteral("Family")}), FSources(2) {}

int TTitleUnion::NewColumn(const QString &title) {
  FTitles.append(title);
  FSources.emplace_back();
  return int(FTitles.size()) - 1;
}

void TTitleUnion::AddSource(int col, const QString &title, const QString &family) {
  std::vector<TSource> &sources = FSources[size_t(col)];
  for (TSource &source : sources)
    if (source.Title == title) {
      source.Families.append(family);
      return;
    }
  sources.push_back({title, {family}});
}

namespace {

// The title the field's file had: its full title where the loader shortened it.
QString FileTitle(const TTableTitles &table, qsizetype field) {
  // FullTitles may be shorter than Titles; a field past its end counts as not shortened.
  const QString &full = size_t(field) < table.FullTitles.size() ? table.FullTitles[size_t(field)] : QString();
  return full.isEmpty() ? table.Titles[field] : full;
}

}  // namespace

std::vector<int> TTitleUnion::Add(const TTableTitles &table) {
  std::vector<int> columns(size_t(table.Titles.size()));
  if (columns.empty()) return columns;
  if (!FNamesTitled) {
    FTitles[NameColumn] = table.Titles[0];
    FNamesTitled = true;
  }
  columns[0] = NameColumn;
  AddSource(NameColumn, FileTitle(table, 0), table.Family);
  // With 6 titles and a LeftOutCount of 2, fields 1 to 3 are joined here, field 4 by AddLeftOut
  // and field 5 by AddMarks. The lower bound of 1 keeps field 0 out of the left-out range.
  Join(table, 1, std::max<qsizetype>(1, table.Titles.size() - table.LeftOutCount), FColumnsOfTitle, columns);
  return columns;
}

void TTitleUnion::AddLeftOut(const TTableTitles &table, std::vector<int> &columns) {
  if (table.LeftOutCount == 0) return;
  const qsizetype marks = table.Titles.size() - 1;
  Join(table, std::max<qsizetype>(1, table.Titles.size() - table.LeftOutCount), marks, FLeftOutColumnsOfTitle, columns);
}

void TTitleUnion::AddMarks(const TTableTitles &table, std::vector<int> &columns) {
  if (table.LeftOutCount == 0) return;
  Join(table, table.Titles.size() - 1, table.Titles.size(), FLeftOutColumnsOfTitle, columns);
}

void TTitleUnion::Join(const TTableTitles &table, qsizetype from, qsizetype to, TColumnsOfTitle &columnsOfTitle,
                       std::vector<int> &columns) {
  QHash<QString, int> timesMet;  // by upper-cased title, within this table
  for (qsizetype field = from; field < to; ++field) {
    const QString key = UpperCase(table.Titles[field]);
    const int time = timesMet[key]++;
    std::vector<int> &made = columnsOfTitle[key];
    // The nth meeting of a title in this call takes its nth column. The earlier meetings made any
    // that were lacking, so time is at most made.size() and one new column is enough.
    if (size_t(time) == made.size()) made.push_back(NewColumn(table.Titles[field]));
    columns[size_t(field)] = made[size_t(time)];
    AddSource(columns[size_t(field)], FileTitle(table, field), table.Family);
  }
}

QString TTitleUnion::Sources(int col) const {
  if (col < 0 || size_t(col) >= FSources.size()) return QString();
  QStringList lines;
  for (const TSource &source : FSources[size_t(col)])
    lines.append(QStringLiteral("%1 (%2)").arg(source.Title, source.Families.join(QStringLiteral(", "))));
  return lines.join(u'\n');
}
