#pragma once
// An ordered, unsorted list of texts. Copying it shares the texts (QString is implicitly
// shared), so rows and columns move without copying their characters.
#include <QStringList>

class TStringList {
public:
  TStringList() = default;
  explicit TStringList(QStringList items) : FItems(std::move(items)) {}

  qsizetype Count() const { return FItems.size(); }
  const QString &operator[](qsizetype index) const { return FItems[index]; }
  QString &operator[](qsizetype index) { return FItems[index]; }
  void Add(const QString &text) { FItems.append(text); }
  void Delete(qsizetype index) { FItems.removeAt(index); }
  void Clear() { FItems.clear(); }
  void Reserve(qsizetype count) { FItems.reserve(count); }
  const QStringList &Items() const { return FItems; }
  QStringList &Items() { return FItems; }

  // The first entry equal to the text without regard to case, by the system locale's
  // collation; -1 when there is none.
  qsizetype IndexOf(const QString &text) const;

private:
  QStringList FItems;
};
