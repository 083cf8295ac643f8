#pragma once
// File and path helpers of the runtime library, with the platform's path delimiter.
#include <QString>

QString IncludeTrailingPathDelimiter(const QString &path);
// The part after the last path delimiter.
QString ExtractFileName(const QString &path);
// Replaces the extension of the file name part (or appends one when it has none).
QString ChangeFileExt(const QString &path, const QString &extension);
// True for an existing file; a directory does not count.
bool FileExists(const QString &fileName);
QString GetCurrentDir();

// The folder of the settings file: the one start-up names (--settings-dir), else the process's
// current directory at the moment of asking. An empty name goes back to the current directory.
QString SettingsFolder();
void SetSettingsFolder(const QString &folder);

// The running program's full file name. Start-up sets it from the executable; by default it
// is the executable that Qt reports.
QString ProgramFilePath();
void SetProgramFilePath(const QString &path);

// The folder of the sample families that ship with the program, ending in the delimiter and
// found from the program file's folder, so one binary works wherever it lies: the build
// folder's "families" link (to the source tree's data/) when there is one, else the installed
// <prefix>/share/partscope/families/ as seen from <prefix>/bin/.
QString DefaultDataDirectory();
