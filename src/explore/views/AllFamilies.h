#pragma once
// All families in one table: each family's file in the data directory read and cleaned by the
// loader's rules (records without a device name left out, titles dropped and shortened, the
// markers before the device names cut off), the files read in parallel, and joined into the
// grid: the columns as TTitleUnion joins them, the rows family by family in the radio group's
// order, each in its file's order, the widths by the loader's rule over the whole table. With
// `leftOutShown`, what the loader left out of each family (TLeftOutColumns) is joined after all
// the other columns. A
// family whose file cannot be read is left out and named, with the loader's message, on the
// families line.
//
// The grid keeps one pool for all cells, and each family's rows share one shape, so a row
// costs its own cells only, however many columns the families have between them.
#include "TStringGrid.h"
#include "TitleUnion.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class TAllFamilies {
public:
  // Reads the families from the folder and fills the grid with them, replacing all it held.
  // An error that is not the loader's (no memory) leaves the grid empty and is raised.
  TAllFamilies(TStringGrid &grid, const QString &dataDirectory, const QStringList &families, bool leftOutShown = false);

  // "9 families", or the families read of all and why each other one is left out:
  // "8 of 9 families; PIC10 MCU: File … does not exist."
  QString FamiliesLine() const;
  // Whether no family's file could be read.
  bool NoneRead() const { return FRead.isEmpty(); }
  // The titles that met in a column, with their families (TTitleUnion::Sources).
  QString TitleNote(int col) const { return FTitles.Sources(col); }
  // The records of the families read that were left out for their blank first field.
  int LeftOutRecords() const { return FLeftOutRecords; }

private:
  TTitleUnion FTitles;
  QStringList FRead;
  std::vector<std::pair<QString, QString>> FLeftOut;  // family, the loader's message
  int FLeftOutRecords = 0;
};
