#pragma once
// What the alternatives read of a device, by the title of its column: the pin count and the
// packages that make two devices fit the same board, and the titles they are compared by: the
// numeric titles (more is better), the counted items of the peripheral lists (more is better)
// and the price of the columns the files left out (less is better).
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

enum class TTitleRole { None, Pins, Packages, Number, Counted, Price };

// Titles compare trimmed and without regard to the case of "a" to "z", as the sort's do.
TTitleRole RoleOfTitle(const QString &title);

// Small numbers for titles and item names, the same for texts that differ only in blanks at
// their ends or in the case of "a" to "z"; each keeps the spelling it was first met in.
class TTitleKeys {
public:
  int Key(QStringView text);
  const QString &Label(int key) const { return FLabels[key]; }

private:
  QHash<QString, int> FKeys;
  QStringList FLabels;
};
