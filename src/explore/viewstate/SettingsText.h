#pragma once
// Texts that Partscope keeps in its settings file, written so that any text survives the INI
// file: the written form is printable ASCII on one line, so it cannot end the line, start a
// section, change the file's encoding or lose a blank to the INI reader's trimming.
//
//   %XX     a character up to U+00FF, as two hexadecimal digits
//   %uXXXX  any other UTF-16 code unit
//
// Always escaped: "%", control characters, DEL, every character past ASCII, and a blank at
// either end. Everything else is written as it is, so a value stays readable and can be
// edited by hand.
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

// `reserved` names more characters to escape: the "=" of a key, the "," of a list.
QString EscapeSettingsText(QStringView text, QStringView reserved = {});
// The text again; nothing when a "%" starts no escape. Characters that need no escape are
// taken as they stand, so a value typed by hand reads as typed.
std::optional<QString> UnescapeSettingsText(QStringView text);

// A list of texts as one value: the items separated by ","; an empty item is written "" (a
// quote in an item is escaped, so "" means nothing else).
QString JoinSettingsList(const QStringList &items);
// The items of such a value, blanks around each taken off; nothing for an item that does not
// unescape. An empty value is an empty list.
std::vector<std::optional<QString>> SplitSettingsList(QStringView value);
