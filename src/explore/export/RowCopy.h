#pragma once
// Rows of a table as text for the clipboard, in the shape spreadsheets paste into cells.
#include "TableSource.h"

#include <QString>

// Each line of the table, its cells separated by tabs and ended by a line feed. A tab or line
// break inside a cell becomes a blank, so that it cannot move the cells after it.
QString TabSeparatedText(const TTableSource &table);
