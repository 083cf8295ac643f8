#pragma once
#include <QString>
#include <QStringView>

// Removes every code unit of 32 or less from both ends.
QString Trim(const QString &text);
QStringView TrimView(QStringView text);
// Maps only "a" to "z" onto "A" to "Z"; every other code unit stays as it is.
QString UpperCase(QString text);
// The first position at or after `from` where `search` occurs in `text` once both are
// upper-cased as above, or -1; the same answer as UpperCase(text).indexOf(UpperCase(search),
// from) without building either upper-cased copy.
qsizetype IndexOfIgnoringAsciiCase(QStringView text, QStringView search, qsizetype from = 0);
// Whether the text is empty once trimmed.
bool IsBlank(QStringView text);
