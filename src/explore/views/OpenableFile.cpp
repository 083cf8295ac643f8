/*
 * Checks run from cheap to costly: a file's bytes are read only once its metadata shows a regular
 * file within the size limit.
 */
#include "OpenableFile.h"

#include "Exceptions.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr qint64 kSniffedBytes = qint64(64) << 10;

[[noreturn]] void Refuse(const QString &fileName, const QString &reason) {
  throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, reason));
}

}  // namespace

bool LooksLikeText(const QString &fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return true;
  // An empty file counts as text, as does one whose first zero byte lies beyond byte 65536.
  return !file.read(kSniffedBytes).contains('\0');
}

void CheckOpenableFile(const QString &fileName) {
  const QFileInfo info(fileName);
  if (!info.exists()) return;
  if (info.isDir()) Refuse(fileName, QStringLiteral("It is a folder."));
  // Checked before anything opens it: opening a pipe waits for a writer.
  if (!info.isFile()) Refuse(fileName, QStringLiteral("It is a device, a pipe or a socket, not a file."));
  // Exactly 268435456 bytes still pass; shifted right by 20, that limit gives the message its 256.
  if (info.size() > kLargestOpenableFile)
    Refuse(fileName, QStringLiteral("It is larger than %1 MB.").arg(kLargestOpenableFile >> 20));
  if (!LooksLikeText(fileName)) Refuse(fileName, QStringLiteral("It is not a text file."));
}
