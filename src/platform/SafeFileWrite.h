#pragma once
// Writes a whole file so that the old contents survive any failure: the bytes go to a
// temporary file in the same folder, which then replaces the old file in one rename. Where
// the folder allows neither (read-only, or sticky and not the user's), an existing file that
// the user may write is overwritten in place, and its old bytes are put back if that fails.
#include <QByteArray>
#include <QString>

// Raises EFCreateError when the file cannot be created (a read-only file counts: it is never
// replaced), EWriteError when writing or the final rename fails; both name the file.
void WriteFileSafely(const QString &fileName, const QByteArray &bytes);
