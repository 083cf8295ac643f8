#pragma once
// Runs a stretch of a test under an unprivileged effective user, so that file permissions
// hold even when the tests run as root. Not root: permissions hold already, nothing changes.
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QString>

class TAsOtherUser {
public:
  TAsOtherUser() {
    if (geteuid() != 0) {
      FOk = true;
      return;
    }
    FOk = seteuid(65534) == 0;
    FSwitched = FOk;
  }
  ~TAsOtherUser() {
    if (FSwitched && seteuid(0) != 0) std::abort();
  }
  TAsOtherUser(const TAsOtherUser &) = delete;
  TAsOtherUser &operator=(const TAsOtherUser &) = delete;
  bool Ok() const { return FOk; }

private:
  bool FOk = false;
  bool FSwitched = false;
};

inline void SetMode(const QString &path, mode_t mode) { ::chmod(QFile::encodeName(path).constData(), mode); }
