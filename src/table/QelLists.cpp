#include "QelLists.h"

#include "TextRules.h"

namespace {

constexpr char16_t kComma = u',';
constexpr char16_t kQuote = u'"';
bool IsBlankChar(char16_t c) { return c == u' ' || c == u'\t'; }

}  // namespace

void SplitCsvLine(const QString &Line, TStringList &Values) {
  Values.Clear();
  SplitCsvLine(QStringView(Line), [&Values](QStringView value) { Values.Add(value.toString()); });
}

void SplitCsvLine(QStringView Line, const std::function<void(QStringView)> &onValue) {
  const QStringView trimmed = TrimView(Line);
  if (trimmed.isEmpty()) return;

  const char16_t *line = Line.utf16();
  const qsizetype length = Line.size();
  // The field is built in one buffer as long as the line, so no field needs a reallocation.
  const std::unique_ptr<char16_t[]> field(new char16_t[size_t(length)]);  // uninitialised: filled as it goes
  qsizetype fieldLength = 0;
  bool inQuotes = false, fieldStarted = false;
  auto endField = [&] {
    onValue(QStringView(field.get(), fieldLength));
    fieldLength = 0;
  };

  qsizetype i = 0;
  while (i < length) {
    const char16_t c = line[i];
    if (c == kComma) {
      if (inQuotes) {
        field[fieldLength++] = c;
        fieldStarted = true;
      } else {
        endField();
        inQuotes = fieldStarted = false;
      }
      ++i;
    } else if (c == kQuote) {
      if (i + 1 < length && line[i + 1] == kQuote) {  // a doubled quote is one literal quote
        field[fieldLength++] = kQuote;
        i += 2;
      } else {
        inQuotes = !inQuotes;
        ++i;
      }
      fieldStarted = true;
    } else if (inQuotes) {
      field[fieldLength++] = c;
      ++i;
    } else if (!IsBlankChar(c)) {
      field[fieldLength++] = c;
      fieldStarted = true;
      ++i;
    } else {
      // A run of blanks outside quotes is decided as a whole: kept when the field goes on
      // after it, dropped at the field's start or end. Looking once per run keeps this linear.
      qsizetype runEnd = i;
      while (runEnd < length && IsBlankChar(line[runEnd])) ++runEnd;
      if (fieldStarted && runEnd < length && line[runEnd] != kComma)
        for (qsizetype k = i; k < runEnd; ++k) field[fieldLength++] = line[k];
      i = runEnd;
    }
  }
  if (fieldLength > 0 || trimmed.back() == kComma) endField();
}

QString JoinCsvLine(const TStringList &Values) {
  QString result;
  for (qsizetype k = 0; k < Values.Count(); ++k) {
    QString s = Values[k];
    if (!s.isEmpty()) {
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
  if (Index < 0 || Index >= FCapacity) return 0;
  return FItems[size_t(Index)];
}

void TIntegerList::Grow() {
  if (FCapacity <= FCount) {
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
  for (int32_t i = Index; i <= FCount - 2; ++i) FItems[size_t(i)] = FItems[size_t(i + 1)];
  --FCount;
}

// --- TStringListList ---

void TStringListList::Clear() {
  for (auto &list : FLists) list.reset();  // ascending order
  FLists.clear();
  FCount = 0;
  FMap.Clear();
}

TStringList *TStringListList::Get(int32_t Index) const {
  if (Index < 0 || Index >= FCount) return nullptr;
  return FLists[size_t(FMap.Get(Index))].get();
}

void TStringListList::AppendList() { FLists.push_back(std::make_unique<TStringList>()); }

void TStringListList::Add() {
  AppendList();
  FMap.Add(int32_t(FLists.size() - 1));
  ++FCount;
}

void TStringListList::Delete(int32_t Index) {
  if (Index < 0 || Index >= FCount) return;
  FLists[size_t(FMap.Get(Index))]->Clear();
  FMap.Delete(Index);
  --FCount;
}
