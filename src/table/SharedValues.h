#pragma once
// Parametric tables repeat their values a lot ("Yes", "8", "PDIP, SOIC" ...): equal values of
// one column share one text instead of each holding a copy. A column whose values hardly repeat
// stops collecting new ones, so its lookups stay cheap and its memory small.
#include <QHash>
#include <QString>
#include <QStringView>

#include <unordered_set>

class TSharedValues {
public:
  // The value as a text, shared with an equal value met before where there is one.
  QString Share(QStringView value);

private:
  struct THash {
    using is_transparent = void;
    size_t operator()(QStringView text) const noexcept { return qHash(text); }
  };
  struct TEqual {
    using is_transparent = void;
    bool operator()(QStringView a, QStringView b) const noexcept { return a == b; }
  };
  static constexpr size_t kMaxDistinct = 4096;

  std::unordered_set<QString, THash, TEqual> FValues;
};
