#include "DialogFolder.h"

#include "Paths.h"

#include <QFileInfo>

QString TDialogFolder::Start() const {
  // Taken away since (an unplugged drive, a folder removed): the dialog has to start somewhere.
  return !FFolder.isEmpty() && QFileInfo(FFolder).isDir() ? FFolder : GetCurrentDir();
}

void TDialogFolder::Used(const QString &fileName) { FFolder = QFileInfo(fileName).absolutePath(); }
