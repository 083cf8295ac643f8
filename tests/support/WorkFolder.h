#pragma once
// A temporary folder that is the current directory while it lives, with the program file
// named Partscope, so the settings file is the folder's own Partscope.ini.
#include "Paths.h"
#include "TempDir.h"

#include <QDir>

class TWorkFolder : public TTempDir {
public:
  TWorkFolder() : FOldDir(QDir::currentPath()) {
    QDir::setCurrent(Path());
    SetProgramFilePath(QStringLiteral("/opt/partscope/Partscope"));
  }
  ~TWorkFolder() {
    QDir::setCurrent(FOldDir);
    SetProgramFilePath(QString());
  }

private:
  QString FOldDir;
};
