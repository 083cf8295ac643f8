#pragma once
// Writing a table to a file the user chooses: the standard file dialog with the export formats,
// a warning before a family file changes cells, and the write itself through the error guard.
#include "ErrorGuard.h"
#include "Export.h"

#include <QString>

#include <functional>

class QWidget;

// The name of the file written, or an empty text when the user cancelled or the write failed
// (the guard has shown why). `offerFamilyFile` adds the family file format to CSV (UTF-8). The
// dialog starts in `folder`.
QString ExportWithDialog(QWidget *parent, const QString &title, const TTableSource &table, bool offerFamilyFile,
                         const QString &folder, const TGuard &run);

// What a window says once an export has written `rows` rows (the titles not counted) to `fileName`.
QString RowsWrittenNote(qsizetype rows, const QString &fileName);
