#pragma once
// Writing a table to a file in one of the two export formats, through the program's safe write:
// an existing file is replaced only once the new one is whole.
#include "TableSource.h"

#include <QByteArray>
#include <QString>

enum class TExportFormat { CsvUtf8, FamilyFile };

QByteArray ExportBytes(const TTableSource &table, TExportFormat format);
// Raises the safe write's errors, which name the file.
void WriteExport(const QString &fileName, const TTableSource &table, TExportFormat format);
