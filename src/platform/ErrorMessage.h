#pragma once
// How an error that reaches the window is worded.
#include <QString>

// The message with a full stop appended when its last character's code is above the full stop's.
QString ErrorBoxText(const QString &message);
// The program file's name up to its first dot, every character after the first in lower case.
QString ErrorBoxTitle(const QString &programFilePath);
