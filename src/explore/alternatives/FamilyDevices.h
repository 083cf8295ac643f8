#pragma once
// The devices of every family file in the data folder, for the alternatives: read as all
// families reads them (TAllFamilies: the files in parallel, each by the loader's rules), into a
// grid of their own, with what each device states read once. They are read again only when the
// folder, the families, the columns the files left out or a file (its size or its time) changed.
#include "AllFamilies.h"
#include "DeviceStatements.h"

#include <QDateTime>

#include <memory>

class TFamilyDevices {
public:
  TFamilyDevices();
  TFamilyDevices(const TFamilyDevices &) = delete;
  TFamilyDevices &operator=(const TFamilyDevices &) = delete;

  // The devices as the files are now; `keys` serves every table compared with them.
  TStatedTable &Read(const QString &dataDirectory, const QStringList &families, bool leftOutShown, TTitleKeys &keys);
  // The grid read last, its family column, and a title's note (TAllFamilies::TitleNote).
  const TStringGrid &Grid() const { return FGrid; }
  QString TitleNote(int col) const { return FRead ? FRead->TitleNote(col) : QString(); }

private:
  struct TStamp {
    bool Exists = false;
    qint64 Size = 0;
    QDateTime Modified;
    bool operator==(const TStamp &) const = default;
  };
  static std::vector<TStamp> Stamps(const QString &dataDirectory, const QStringList &families);

  TStringGrid FGrid;
  std::unique_ptr<TAllFamilies> FRead;
  std::unique_ptr<TStatedTable> FTable;
  TTitleKeys *FKeys = nullptr;
  QString FDataDirectory;
  QStringList FFamilies;
  bool FLeftOutShown = false;
  std::vector<TStamp> FStamps;
};
