/*
 * Converts between CSV lines and value lists, and implements a growable integer list. Splitting
 * leaves the syntax to CsvSplit and passes on views. The integer list keeps its count apart from
 * its capacity, and the capacity bounds reads.
 */
#include "QelLists.h"

#include "CsvSplit.h"

namespace {

constexpr char16_t kComma = u',';
constexpr char16_t kQuote = u'"';

}  // namespace

void SplitCsvLine(const QString &Line, TStringList &Values) {
  Values.Clear();
  // A view lasts only until the next value, so each is copied.
  SplitCsvLine(QStringView(Line), [&Values](QStringView value) { Values.Add(value.toString()); });
}

void SplitCsvLine(QStringView Line, const std::function<void(QStringView)> &onValue) {
  // The field is built in one buffer as long as the line, so no field needs a reallocation.
  const std::unique_ptr<char16_t[]> field(new char16_t[size_t(Line.size())]);  // filled as it goes
  CsvSplit::Split(Line.utf16(), size_t(Line.size()), field.get(),
                  [&](const char16_t *value, size_t length) { onValue(QStringView(value, qsizetype(length))); });
}

QString JoinCsvLine(const TStringList &Values) {
  QString result;
  for (qsizetype k = 0; k < Values.Count(); ++k) {
    QString s = Values[k];
    if (!s.isEmpty()) {
      // Doubling comes before the outer quotes are added, so those stay single: a"b becomes
      // "a""b".
      s.replace(QLatin1StringView("\""), QLatin1StringView("\"\""));
      bool needsQuotes = false;
      for (QChar c : s) {
        const char16_t u = c.unicode();
        if (u == u' ' || u == u'\t' || u == kComma || u == kQuote || u == u'\r' || u == u'\n') {
          needsQuotes = true;
          break;
        }
      }
      if (needsQuotes) s = u'"' + s + u'"';
    }
    result += s;
    if (k != Values.Count() - 1) result += u',';
  }
  return result;
}

// --- TIntegerList ---

TIntegerList::TIntegerList() { Clear(); }

void TIntegerList::Clear() {
  FCapacity = 10;
  FItems.resize(size_t(FCapacity));  // the first ten slots keep what they held
  FCount = 0;
}

int32_t TIntegerList::Get(int32_t Index) const {
  // Slots between count and capacity are readable too, giving 0 or a leftover value.
  if (Index < 0 || Index >= FCapacity) return 0;
  return FItems[size_t(Index)];
}

void TIntegerList::Grow() {
  if (FCapacity <= FCount) {
    // The tenth Add brings the count to 10, so capacity grows from 10 to 12.
    FCapacity += FCapacity / 4;
    FItems.resize(size_t(FCapacity), 0);
  }
}

void TIntegerList::Add(int32_t Value) {
  ++FCount;
  Grow();
  FItems[size_t(FCount - 1)] = Value;
}

void TIntegerList::Delete(int32_t Index) {
  if (Index < 0 || Index >= FCount) return;
  // The vacated last slot keeps its value, which Get can still return.
  for (int32_t i = Index; i <= FCount - 2; ++i) FItems[size_t(i)] = FItems[size_t(i + 1)];
  --FCount;
}
