#pragma once
// How a value list writes an item name it keeps: "name>=1", which keeps every cell that counts at
// least one item whose name holds `name` (the counted-item filter form).
#include <QString>

// "name>=1", the name quoted where a plain text would read it otherwise (a wildcard, a quote, a
// "|", an operator's or a range's character, a blank at either end).
QString AtLeastOneText(const QString &name);
