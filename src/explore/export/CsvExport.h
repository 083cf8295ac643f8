#pragma once
// The table as a spreadsheet opens it without asking: comma-separated values quoted the common
// way (a field with a comma, a quote or a line break in quotes, its quotes doubled), UTF-8 with
// a byte-order mark, every line ended by CR LF.
//
// A cell that a spreadsheet would run as a formula is written with "'" before it, so that
// opening an export never runs anything: one that starts with "=", "+" or "@", or with "-"
// that no digit or blank follows. Numbers such as -40 stay as they are.
#include "TableSource.h"

#include <QByteArray>
#include <QString>

bool RunsAsFormula(QStringView cell);
// The cell as the export writes it, before quoting.
QString SpreadsheetSafe(QStringView cell);

QByteArray CsvUtf8Bytes(const TTableSource &table);

// Appends the text with each of its quotes doubled, as both export formats quote.
void AppendDoublingQuotes(QString &text, QStringView part);
