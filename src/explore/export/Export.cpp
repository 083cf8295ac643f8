/*
 * Picks the encoder, with CSV for anything but `FamilyFile`, and builds all the bytes in memory
 * before the write starts.
 */
#include "Export.h"

#include "CsvExport.h"
#include "FamilyFileExport.h"
#include "SafeFileWrite.h"

QByteArray ExportBytes(const TTableSource &table, TExportFormat format) {
  return format == TExportFormat::FamilyFile ? FamilyFileBytes(table) : CsvUtf8Bytes(table);
}

void WriteExport(const QString &fileName, const TTableSource &table, TExportFormat format) {
  WriteFileSafely(fileName, ExportBytes(table, format));
}
