#pragma once
// The table as a family file of the program's own: its comma-separated dialect in
// Windows-1252, so that the file loads back through the family loader as a family of its own
// with the same cells.
//
// What such a file cannot hold is written as near as it can be: a character outside the code
// page as "?", and a line break or the end-of-file mark (which would end the record or the
// file) as a blank.
#include "TableSource.h"

#include <QByteArray>

// Whether a family file holds the cell as it is.
bool FamilyFileHolds(QStringView cell);
// The number of cells it does not hold, to tell the user before writing.
qsizetype CellsAFamilyFileChanges(const TTableSource &table);

QByteArray FamilyFileBytes(const TTableSource &table);
