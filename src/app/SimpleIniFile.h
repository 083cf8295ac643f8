#pragma once
// The settings file: an INI file named after the program file with ".ini", in the settings
// folder (the process's current directory unless start-up named another) at the moment the
// object is made.
#include "IniFile.h"

class TSimpleIniFile : public TIniFile {
public:
  // An empty name means the default settings file.
  explicit TSimpleIniFile(const QString &FileName = QString());
  ~TSimpleIniFile() override = default;
};

// Section and keys of the program's settings.
inline const QString SettingsSection = QStringLiteral("Partscope");
inline const QString DataDirectoryKey = QStringLiteral("MikroProgPath");
inline const QString SelectionKey = QStringLiteral("Selection");
