#include "TitleUnion.h"

#include "TextRules.h"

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

std::vector<int> TTitleUnion::Add(const TTableTitles &table) {
  const auto fileTitle = [&](qsizetype field) {
    const QString &full = size_t(field) < table.FullTitles.size() ? table.FullTitles[size_t(field)] : QString();
    return full.isEmpty() ? table.Titles[field] : full;
  };
  std::vector<int> columns(size_t(table.Titles.size()));
  if (columns.empty()) return columns;
  if (!FNamesTitled) {
    FTitles[NameColumn] = table.Titles[0];
    FNamesTitled = true;
  }
  columns[0] = NameColumn;
  AddSource(NameColumn, fileTitle(0), table.Family);

  QHash<QString, int> timesMet;  // by upper-cased title, within this table
  for (qsizetype field = 1; field < table.Titles.size(); ++field) {
    const QString key = UpperCase(table.Titles[field]);
    const int time = timesMet[key]++;
    std::vector<int> &made = FColumnsOfTitle[key];
    if (size_t(time) == made.size()) made.push_back(NewColumn(table.Titles[field]));
    columns[size_t(field)] = made[size_t(time)];
    AddSource(columns[size_t(field)], fileTitle(field), table.Family);
  }
  return columns;
}

QString TTitleUnion::Sources(int col) const {
  if (col < 0 || size_t(col) >= FSources.size()) return QString();
  QStringList lines;
  for (const TSource &source : FSources[size_t(col)])
    lines.append(QStringLiteral("%1 (%2)").arg(source.Title, source.Families.join(QStringLiteral(", "))));
  return lines.join(u'\n');
}
