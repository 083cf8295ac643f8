#include "SafeFileWrite.h"

#include "Exceptions.h"

#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A file that no one may write (no write bit at all) counts as read-only even for root, as the
// read-only mark does elsewhere; otherwise the effective user's rights decide.
bool IsReadOnly(const QString &fileName, const QFileInfo &info) {
  constexpr auto anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
  if (!(info.permissions() & anyWrite)) return true;
  return faccessat(AT_FDCWD, QFile::encodeName(fileName).constData(), W_OK, AT_EACCESS) != 0;
}

}  // namespace

void WriteFileSafely(const QString &fileName, const QByteArray &bytes) {
  const QFileInfo info(fileName);
  if (info.exists() && (info.isDir() || IsReadOnly(fileName, info)))
    throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2")
                            .arg(fileName, info.isDir() ? QStringLiteral("Is a directory")
                                                        : QStringLiteral("Permission denied")));
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly))
    throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
  // A disk that fills up part-way can end a buffered write short without an error being
  // reported; the size on disk tells, before the new file takes the old one's place.
  const bool written = file.write(bytes) == bytes.size() && file.flush();
  if (!written || file.size() != bytes.size()) {
    const QString reason = file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("The disk is full");
    file.cancelWriting();
    throw EWriteError(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, reason));
  }
  if (!file.commit())
    throw EWriteError(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, file.errorString()));
}
