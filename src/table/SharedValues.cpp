/*
 * Deduplicates equal strings through a hash map until 4096 distinct ones are held.
 */
#include "SharedValues.h"

QString TSharedValues::Share(QStringView value) {
  if (value.isEmpty()) return QString();
  if (FFull) return value.toString();
  if (const auto found = FValues.find(value); found != FValues.end()) return found->second;
  QString text = value.toString();
  // The stored QString shares this buffer, so the key stays valid after `text` goes.
  FValues.emplace(QStringView(text), text);
  FFull = FValues.size() >= kMaxDistinct;
  return text;
}
