#pragma once
// A sample family's file as a plain reading takes it, apart from the program's own reader: the
// title line, then each record's fields, decoded from Windows-1252.
#include <gtest/gtest.h>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

#include <vector>

// The fields of a CSV line: commas outside double quotes separate them.
inline QStringList Fields(const QString &line) {
  QStringList fields{QString()};
  bool quoted = false;
  for (const QChar c : line) {
    if (c == u'"')
      quoted = !quoted;
    else if (c == u',' && !quoted)
      fields << QString();
    else
      fields.last() += c;
  }
  return fields;
}

// A cell's items as a plain reading takes them: the parts between commas, trimmed, none empty.
inline QStringList Items(const QString &cell) {
  QStringList items;
  for (const QString &item : cell.split(u','))
    if (!item.trimmed().isEmpty()) items << item.trimmed();
  return items;
}

struct TFamilyFile {
  QStringList Titles;
  std::vector<QStringList> Rows;
};

inline TFamilyFile ReadFamily(const QString &family) {
  QFile file(QStringLiteral(PARTSCOPE_SAMPLE_DATA "/") + family + ".csv");
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << family.toStdString();
  QStringDecoder decode("Windows-1252");
  const QString text = decode(file.readAll());
  TFamilyFile read;
  for (const QString &line : text.split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts)) {
    if (read.Titles.isEmpty())
      read.Titles = Fields(line);
    else
      read.Rows.push_back(Fields(line));
  }
  return read;
}
