#pragma once
// Where the file dialogs (open a family file, export) start: the folder of the file chosen or
// opened last, in this run or the one before (the settings' [View] keeps it), while that
// folder is still there; else the current directory.
#include <QString>

class TDialogFolder {
public:
  // The folder a dialog opens in.
  QString Start() const;
  // A file was opened or written: the next dialog starts in its folder.
  void Used(const QString &fileName);

  // The folder as kept; empty for none.
  const QString &Folder() const { return FFolder; }
  // From the settings: an absolute folder, or empty for none.
  void SetFolder(const QString &folder) { FFolder = folder; }

private:
  QString FFolder;
};
