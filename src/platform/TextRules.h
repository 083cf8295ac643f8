#pragma once
#include <QString>
#include <QStringView>

// Removes every code unit of 32 or less from both ends.
QString Trim(const QString &text);
QStringView TrimView(QStringView text);
// Maps only "a" to "z" onto "A" to "Z"; every other code unit stays as it is.
QString UpperCase(QString text);
// Whether the text is empty once trimmed.
bool IsBlank(QStringView text);
