// The platform string list and its caseless IndexOf.
#include "QtPrinters.h"
#include "TStringList.h"

#include <gtest/gtest.h>

namespace {

// Case folding reaches past ASCII here, as the umlaut at index 5 shows. The whole entry must
// match, blanks included: "VDD " finds index 6, not 1, and "Vd" finds nothing.
TEST(StringList, IndexOfIsCaselessAndFindsTheFirst) {
  const TStringList list(QStringList{"Device", "VDD", "Flash", "vdd", "", QString::fromUtf16(u"\u00C4pfel"), "Vdd "});
  struct TCase {
    QString Text;
    qsizetype Index;
  };
  const TCase cases[] = {
      {"Device", 0}, {"DEVICE", 0}, {"device", 0},   {"Vdd", 1},  // the first of two equal entries
      {"vdd", 1},    {"fLaSh", 2},  {"", 4},         {QString::fromUtf16(u"\u00E4PFEL"), 5},
      {"VDD ", 6},   {"Vd", -1},    {"Devices", -1}, {"Flash ", -1},
      {"RAM", -1},
  };
  for (const TCase &c : cases) EXPECT_EQ(list.IndexOf(c.Text), c.Index) << c.Text.toStdString();
}

// Accented letters fold to their own other case but never to the bare letter, so "RESUME" passes
// over entry 0 and gives 1.
TEST(StringList, IndexOfKeepsAccentsApart) {
  const TStringList list(QStringList{QString::fromUtf16(u"r\u00E9sum\u00E9"), "resume"});
  EXPECT_EQ(list.IndexOf("RESUME"), 1);
  EXPECT_EQ(list.IndexOf(QString::fromUtf16(u"R\u00C9SUM\u00C9")), 0);
  EXPECT_EQ(TStringList().IndexOf("x"), -1);
}

TEST(StringList, KeepsOrderAndDuplicates) {
  TStringList list;
  list.Add("b");
  list.Add("a");
  list.Add("b");
  // Deletes by position: b, a, b becomes a, b, and the second "b" stays.
  list.Delete(0);
  EXPECT_EQ(list.Items(), (QStringList{"a", "b"}));
  EXPECT_EQ(list.Count(), 2);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

}  // namespace
