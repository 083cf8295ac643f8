#include "SharedValues.h"

QString TSharedValues::Share(QStringView value) {
  if (value.isEmpty()) return QString();
  if (const auto found = FValues.find(value); found != FValues.end()) return *found;
  QString text = value.toString();
  if (FValues.size() < kMaxDistinct) FValues.insert(text);
  return text;
}
