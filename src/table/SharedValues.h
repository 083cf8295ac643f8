#pragma once
// Parametric tables repeat their values a lot ("Yes", "8", "PDIP, SOIC" ...): equal values of
// one column share one text instead of each holding a copy. A column whose values hardly
// repeat stops sharing once it has met many distinct values, so it costs no more lookups.
#include <QHashFunctions>
#include <QString>
#include <QStringView>

#include <unordered_map>

class TSharedValues {
public:
  // The value as a text, shared with an equal value met before where there is one.
  QString Share(QStringView value);

private:
  struct THash {
    size_t operator()(QStringView text) const noexcept { return qHash(text); }
  };
  static constexpr size_t kMaxDistinct = 4096;

  // Keys view the characters of their own values, which never change.
  std::unordered_map<QStringView, QString, THash> FValues;
  bool FFull = false;
};
