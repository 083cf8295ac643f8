#pragma once
// The folder that --settings-dir names: "auto" stands for the user's configuration folder for
// Partscope, any other text for a folder, which is made ready to hold the settings file.
#include <QProcessEnvironment>
#include <QString>

// The word that asks for the user's configuration folder.
inline const QString AutoSettingsFolder = QStringLiteral("auto");

// $XDG_CONFIG_HOME/partscope, else $HOME/.config/partscope, as the desktop's base directory
// rules have it (a relative $XDG_CONFIG_HOME counts as unset). Empty when neither is set.
QString UserSettingsFolder(const QProcessEnvironment &environment);

// The folder as an absolute, clean path, with "auto" resolved; empty when "auto" cannot be
// worked out.
QString ResolveSettingsFolder(const QString &option, const QProcessEnvironment &environment);

// Creates the folder, with its parents, when it is missing. Returns why it cannot hold the
// settings file (not a folder, cannot be made, not writable), or an empty text when it can.
QString PrepareSettingsFolder(const QString &folder);

// Whether the settings file can be written: it is written whole beside itself and renamed over
// the old one, so its folder must take new files. Asked as the effective user.
bool CanWriteSettingsFile(const QString &fileName);
