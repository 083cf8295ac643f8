#pragma once
// What a screen reader is told about the grid: a table, named by the view's accessible name,
// whose first row holds the titles as column headers, the corner's title ("Product") first, and
// whose first column holds the device names as row headers. Qt's own table tells of the corner
// as an empty panel; a factory gives the grid this interface instead. Its children lie as in
// Qt's: child (row + 1) * (columns + 1) + column + 1 is the cell of a view row and column, so
// the view's own focus and selection events name the right ones.

// Installs the factory that gives every TGridView this interface; the first call does it.
void InstallGridAccessibility();
