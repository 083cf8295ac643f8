#pragma once
// Writes a whole file so that the old contents survive any failure: the bytes go to a
// temporary file in the same folder, which then replaces the old file in one rename.
#include <QByteArray>
#include <QString>

// Raises EFCreateError when the file cannot be created (a read-only file counts: it is never
// replaced), EWriteError when writing or the final rename fails; both name the file.
void WriteFileSafely(const QString &fileName, const QByteArray &bytes);
