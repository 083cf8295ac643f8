#pragma once
// A temporary folder that is the current directory while it lives, with the program file
// named Partscope and no other settings folder named, so the settings file is the folder's own
// Partscope.ini.
#include "Paths.h"
#include "TempDir.h"

#include <QDir>

class TWorkFolder : public TTempDir {
public:
  TWorkFolder() : FOldDir(QDir::currentPath()) {
    QDir::setCurrent(Path());
    SetProgramFilePath(QStringLiteral("/opt/partscope/Partscope"));
    SetSettingsFolder(QString());
  }
  ~TWorkFolder() {
    QDir::setCurrent(FOldDir);
    SetProgramFilePath(QString());
    SetSettingsFolder(QString());
  }

private:
  QString FOldDir;
};
