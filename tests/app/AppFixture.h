#pragma once
// A main window's logic over a temporary working folder: the settings file, the data folder
// and the program file's name are all the test's own.
#include "Paths.h"
#include "SettingsBytes.h"
#include "WorkFolder.h"
#include "main.h"

#include <QDir>

// Every code unit measures 7 pixels, a "W" 20, so the measured text shows in the width.
inline int FakeTextWidth(const QString &, const QString &text) {
  int width = 0;
  for (QChar c : text) width += c == u'W' ? 20 : 7;
  return width;
}

class TAppFixture : public ::testing::Test {
protected:
  TAppFixture() { QDir(Work.Path()).mkdir(QStringLiteral("data")); }

  QString DataDir() const { return Work.File(QStringLiteral("data")); }
  QString Settings() const { return Work.File(QStringLiteral("Partscope.ini")); }
  void WriteFamily(const QString &family, const QByteArray &csv) const {
    Work.Write(QStringLiteral("data/") + family + QStringLiteral(".csv"), csv);
  }
  void WriteSettings(const QByteArray &ini) const { Work.Write(QStringLiteral("Partscope.ini"), ini); }
  QByteArray SettingsBytes() const { return SettingsFileIn(Work.Path()); }

  // Every cell of the grid's current size, row by row.
  static std::vector<QStringList> GridCells(const TStringGrid &grid) {
    std::vector<QStringList> rows;
    for (int r = 0; r < grid.RowCount(); ++r) rows.push_back(grid.Rows(r));
    return rows;
  }

  TWorkFolder Work;
  TForm1 Form{&FakeTextWidth};
};
