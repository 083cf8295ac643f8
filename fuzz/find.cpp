// The editor's caseless search (Find and Find Next) under arbitrary texts, search texts and
// start positions: the same answer as a plain scan that upper-cases letters a to z and
// compares everything else exactly, and the same as upper-casing both texts and searching.
#include "FuzzSupport.h"
#include "TextRules.h"

namespace {

// Letters in both cases, letters whose case must not be folded, and line ends.
const char16_t kAlphabet[] = {'a', 'b',   'A', 'B', 'a',  'x',  0xE9, 0xC9,   0x131, 'I',
                              'i', 0x17F, 's', 'S', '\r', '\n', ' ',  0xD83D, 0xDE00};

// The first place at or after `from` where `search` stands, letters a to z matched in either
// case; a negative `from` counts from the end, and one before the start finds nothing.
qsizetype Reference(QStringView text, QStringView search, qsizetype from) {
  if (from < 0) from += text.size();
  if (from < 0) return -1;
  const QString upperText = fuzz::AsciiUpper(text), upperSearch = fuzz::AsciiUpper(search);
  for (qsizetype p = from; p + search.size() <= text.size(); ++p) {
    qsizetype k = 0;
    while (k < search.size() && upperText[p + k] == upperSearch[k]) ++k;
    if (k == search.size()) return p;
  }
  return -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 2) return 0;
  const size_t searchSize = data[0] % 12;
  const QString input = fuzz::TextFromInput(data + 2, size - 2, QStringView(kAlphabet, std::size(kAlphabet)));
  const QString search = input.left(qsizetype(searchSize));
  const QString text = input.mid(qsizetype(searchSize));
  // Starts from before the text's beginning (counted from the end) to past its end.
  const qsizetype from = qsizetype(data[1] % (2 * text.size() + 4)) - text.size() - 2;

  const qsizetype found = IndexOfIgnoringAsciiCase(text, search, from);
  const qsizetype expected = Reference(text, search, from);
  FUZZ_CHECK(found == expected, "%s in %s from %lld: %lld, expected %lld", fuzz::Dump(search).c_str(),
             fuzz::Dump(text).c_str(), (long long)from, (long long)found, (long long)expected);
  // QString::indexOf answers a start before the text's beginning unevenly (at times as if
  // from 0); no caller starts there.
  if (from < -text.size()) return 0;
  const qsizetype simple = UpperCase(text).indexOf(UpperCase(search), from);
  FUZZ_CHECK(found == simple, "%s in %s from %lld: %lld, upper-casing both gives %lld", fuzz::Dump(search).c_str(),
             fuzz::Dump(text).c_str(), (long long)from, (long long)found, (long long)simple);
  return 0;
}
