/*
 * Holds a test's files in a folder that is deleted along with the object.
 */
#pragma once
// A temporary folder per test, with helpers to write and read whole files.
#include <gtest/gtest.h>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

class TTempDir {
public:
  TTempDir() { EXPECT_TRUE(FDir.isValid()); }
  QString Path() const { return FDir.path(); }
  QString File(const QString &name) const { return FDir.filePath(name); }

  QString Write(const QString &name, const QByteArray &bytes) const {
    const QString path = File(name);
    // Replaces an existing file's content; closing on return flushes the bytes before the caller
    // uses the path.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    return path;
  }

  static QByteArray Read(const QString &path) {
    QFile file(path);
    // A file that cannot be opened gives this marker, which tells it from an empty one.
    if (!file.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
    return file.readAll();
  }

private:
  QTemporaryDir FDir;
};
