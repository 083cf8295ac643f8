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

QString WriteFailure(const QString &fileName, const QString &reason) {
  return QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, reason);
}

// Writes the bytes from the current position.
bool WriteAll(QFileDevice &file, const QByteArray &bytes) { return file.write(bytes) == bytes.size() && file.flush(); }

QString ReasonOf(const QFileDevice &file) {
  return file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("The disk is full");
}

// For an existing file in a folder where no new file can be made or renamed (a read-only
// folder, or another user's file in a sticky folder): the file is overwritten where it is.
// Its old bytes are read first and put back when the new ones do not all arrive.
void WriteInPlace(const QString &fileName, const QByteArray &bytes) {
  QFile file(fileName);
  // Unbuffered: bytes a failed write left in a buffer would stand in the way of the old ones.
  if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
    throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
  const QByteArray old = file.readAll();
  if (file.error() != QFileDevice::NoError || !file.seek(0))
    throw EWriteError(WriteFailure(fileName, file.errorString()));
  if (WriteAll(file, bytes) && file.resize(bytes.size()) && file.seek(0) && file.readAll() == bytes) return;
  const QString reason = ReasonOf(file);
  file.unsetError();
  if (file.seek(0) && WriteAll(file, old)) file.resize(old.size());
  throw EWriteError(WriteFailure(fileName, reason));
}

}  // namespace

void WriteFileSafely(const QString &fileName, const QByteArray &bytes) {
  const QFileInfo info(fileName);
  if (info.exists() && (info.isDir() || IsReadOnly(fileName, info)))
    throw EFCreateError(
        QStringLiteral("Cannot create file \"%1\". %2")
            .arg(fileName, info.isDir() ? QStringLiteral("Is a directory") : QStringLiteral("Permission denied")));
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly)) {
    if (info.exists()) return WriteInPlace(fileName, bytes);
    throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
  }
  // A disk that fills up part-way can end a buffered write short without an error being
  // reported; the size on disk tells, before the new file takes the old one's place.
  if (!WriteAll(file, bytes) || file.size() != bytes.size()) {
    const QString reason = ReasonOf(file);
    file.cancelWriting();
    throw EWriteError(WriteFailure(fileName, reason));
  }
  if (file.commit()) return;
  if (info.exists()) return WriteInPlace(fileName, bytes);
  throw EWriteError(WriteFailure(fileName, file.errorString()));
}
