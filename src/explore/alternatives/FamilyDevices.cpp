/*
 * Keeps the devices of the families and the table made from them between calls. Stamps notes the
 * state of the files, and Read compares it and its arguments with those of the last reading. When
 * all agree the stored table is returned, otherwise the files are read again and the table is
 * rebuilt.
 */
#include "FamilyDevices.h"

#include "main.h"

#include <QFileInfo>

// The widths the loader fits are not used here: nothing is measured.
TFamilyDevices::TFamilyDevices() : FGrid(1, 1, [](const QString &, const QString &) { return 0; }) {}

std::vector<TFamilyDevices::TStamp> TFamilyDevices::Stamps(const QString &dataDirectory, const QStringList &families) {
  std::vector<TStamp> stamps;
  for (const QString &family : families) {
    const QFileInfo file(FamilyFileName(dataDirectory, family));
    // A missing file gets a stamp too, so its appearing or vanishing counts as a change.
    stamps.push_back({file.exists(), file.size(), file.lastModified()});
  }
  return stamps;
}

TStatedTable &TFamilyDevices::Read(const QString &dataDirectory, const QStringList &families, bool leftOutShown,
                                   TTitleKeys &keys) {
  // Taken before the files are read, so a file that changes during the reading differs from its
  // stamp at the next call.
  std::vector<TStamp> stamps = Stamps(dataDirectory, families);
  if (FTable && FKeys == &keys && dataDirectory == FDataDirectory && families == FFamilies &&
      leftOutShown == FLeftOutShown && stamps == FStamps)
    return *FTable;
  // The table refers to FGrid, so it goes before the grid is filled anew. If the reading throws,
  // the empty FTable makes the next call read again.
  FTable.reset();
  FRead.reset();
  FRead = std::make_unique<TAllFamilies>(FGrid, dataDirectory, families, leftOutShown);
  FTable = std::make_unique<TStatedTable>(FGrid, keys);
  FTable->ReadAll();
  FKeys = &keys;
  FDataDirectory = dataDirectory;
  FFamilies = families;
  FLeftOutShown = leftOutShown;
  FStamps = std::move(stamps);
  return *FTable;
}
