// The CSV line codec under arbitrary text: any line splits and joins without harm, both split
// functions read what a reference reading of the field syntax reads, and a joined list of values splits back into the same values, apart
// from the two cases the field syntax cannot express.
#include "CsvFields.h"
#include "FuzzSupport.h"
#include "QelLists.h"

namespace {

// Commas, quotes and blanks weigh more; CR, LF, controls, NUL, a BOM and a lone surrogate
// are there because the codec must treat them as plain content.
const char16_t kAlphabet[] = {',', ',',  '"',  '"',  '"',  ' ',  ' ',  '\t',   'a',
                              'b', '\r', '\n', 0x01, 0x1F, 0x00, 0xE9, 0xFEFF, 0xD800};

// Both split functions, each held against the reference reading of the field syntax.
QStringList Split(const QString &line) {
  const QStringList expected = fuzz::ReferenceSplit(line);
  TStringList values;
  SplitCsvLine(line, values);
  FUZZ_CHECK(values.Items() == expected, "line %s: list split %s, expected %s", fuzz::Dump(line).c_str(),
             fuzz::Dump(values.Items()).c_str(), fuzz::Dump(expected).c_str());
  QStringList viewed;
  SplitCsvLine(QStringView(line), [&](QStringView value) { viewed.append(value.toString()); });
  FUZZ_CHECK(viewed == expected, "line %s: view split %s, expected %s", fuzz::Dump(line).c_str(),
             fuzz::Dump(viewed).c_str(), fuzz::Dump(expected).c_str());
  return values.Items();
}

bool OnlyQuotes(QStringView value) {
  if (value.isEmpty()) return false;
  for (QChar c : value)
    if (c != u'"') return false;
  return true;
}

bool HasLineBreak(QStringView value) { return value.contains(u'\r') || value.contains(u'\n'); }

// Nothing that quoting would protect: empty, or only controls that trimming removes.
bool VanishesWhenAlone(QStringView value) {
  for (QChar c : value)
    if (c.unicode() >= 32 || c == u'\t' || c == u'\r' || c == u'\n') return false;
  return true;
}

// What splitting the joined line gives back: the values themselves, except that a value of
// quotes only gains one quote, and a lone value that is empty or only such controls is a
// blank line, which has no values at all.
QStringList ExpectedBack(const QStringList &values) {
  if (values.size() == 1 && VanishesWhenAlone(values[0])) return {};
  QStringList out;
  for (const QString &value : values) out.append(OnlyQuotes(value) ? value + u'"' : value);
  return out;
}

void CheckRoundTrip(const QStringList &values) {
  const QString line = JoinCsvLine(TStringList(values));
  const QStringList back = Split(line);
  // A line break inside a value would be two lines to a file reader; no claim there.
  for (const QString &value : values)
    if (HasLineBreak(value)) return;
  FUZZ_CHECK(!HasLineBreak(line), "joined line %s", fuzz::Dump(line).c_str());
  FUZZ_CHECK(back == ExpectedBack(values), "values %s joined to %s split back to %s", fuzz::Dump(values).c_str(),
             fuzz::Dump(line).c_str(), fuzz::Dump(back).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QString text = fuzz::TextFromInput(data, size, QStringView(kAlphabet, std::size(kAlphabet)));

  // The text as one line: split, join the values, split again.
  CheckRoundTrip(Split(text));

  // The text as a list of values, cut at every occurrence of its first code unit.
  QStringList values;
  if (!text.isEmpty()) values = text.mid(1).split(text[0], Qt::KeepEmptyParts);
  CheckRoundTrip(values);
  return 0;
}
