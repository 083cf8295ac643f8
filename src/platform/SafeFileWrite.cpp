#include "SafeFileWrite.h"

#include "Exceptions.h"

#include <QFileInfo>
#include <QSaveFile>

void WriteFileSafely(const QString &fileName, const QByteArray &bytes) {
  const QFileInfo info(fileName);
  if (info.exists() && (info.isDir() || !info.isWritable()))
    throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2")
                            .arg(fileName, info.isDir() ? QStringLiteral("Is a directory")
                                                        : QStringLiteral("Permission denied")));
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly))
    throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
  if (file.write(bytes) != bytes.size() || !file.commit())
    throw EWriteError(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, file.errorString()));
}
