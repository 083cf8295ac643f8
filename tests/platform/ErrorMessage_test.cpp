// The wording of the error box.
#include "ErrorMessage.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Checks the two texts of the error box, each by a table. ErrorBoxText adds a full stop by
// comparing the last character's code with that of the full stop, not by asking whether it is
// punctuation; ErrorBoxTitle makes the title from the program's path.
TEST(ErrorMessage, FullStopOnlyAfterCharactersAboveTheFullStop) {
  struct TCase {
    QString Message, Expected;
  };
  // A message ending in a full stop gets no second one, as 46 is not above 46; a blank (32) gets
  // none, and an empty message stays empty.
  const TCase cases[] = {
      {"File x.csv does not exist.", "File x.csv does not exist."},
      {"Index 5 is not within the valid range of 0..4", "Index 5 is not within the valid range of 0..4."},
      {"Range check error", "Range check error."},
      {"", ""},
      {"Why?", "Why?."},   // '?' (63) is above '.'
      {"Stop!", "Stop!"},  // '!' (33)
      {"(a)", "(a)"},      // ')' (41)
      {"a-", "a-"},        // '-' (45)
      {"a/", "a/."},       // '/' (47)
      {"0", "0."},
      {"trailing blank ", "trailing blank "},
      {QString::fromUtf16(u"caf\u00E9"), QString::fromUtf16(u"caf\u00E9.")},
  };
  for (const TCase &c : cases) EXPECT_EQ(ErrorBoxText(c.Message), c.Expected) << c.Message.toStdString();
}

TEST(ErrorMessage, TitleIsTheProgramNameUpToItsFirstDot) {
  struct TCase {
    QString Path, Expected;
  };
  // The first letter keeps its case and the rest become small: PARTSCOPE.EXE gives Partscope,
  // while partscope stays as it is.
  const TCase cases[] = {
      {"/usr/local/bin/Partscope", "Partscope"},
      {"/opt/x/PARTSCOPE.EXE", "Partscope"},
      {"/opt/x/partscope", "partscope"},
      {"/opt/x/my.tool.exe", "my"},
      {"/opt/x.y/PrOg", "Prog"},  // a dot in a folder name does not count
      {"Partscope", "Partscope"},
      {"/opt/x/ABC.", "Abc"},
  };
  for (const TCase &c : cases) EXPECT_EQ(ErrorBoxTitle(c.Path), c.Expected) << c.Path.toStdString();
}

}  // namespace
