// The lines beside the filter for any column: the count, and the records left out.
#include "CountLines.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Whether a table is loaded is decided before the numbers are looked at: 24 rows without a table
// are still "No family chosen", while a loaded table with no rows is "0 of 0 devices". Large
// numbers get no separators.
TEST(CountLines, NoFamilyUntilATableIsLoadedThenTheShownOfAll) {
  struct TCase {
    bool Loaded;
    qsizetype Shown, Total;
    QString Line;
  } const cases[] = {
      {false, 24, 24, "No family chosen"},  // the empty grid's rows are no devices
      {false, 0, 24, "No family chosen"},  {true, 0, 0, "0 of 0 devices"},
      {true, 3, 56, "3 of 56 devices"},    {true, 43691, 43691, "43691 of 43691 devices"},
  };
  for (const TCase &c : cases) EXPECT_EQ(CountLine(c.Loaded, c.Shown, c.Total), c.Line) << c.Line.toStdString();
}

// Zero is told as "no near misses", not left out, and only 1 takes the singular. Without a table
// the near misses are not mentioned.
TEST(CountLines, WithNearMissesTheCountSaysBoth) {
  EXPECT_EQ(CountLineWithNearMisses(true, 12, 307, 5), "12 of 307 devices, 5 near misses");
  EXPECT_EQ(CountLineWithNearMisses(true, 12, 307, 1), "12 of 307 devices, 1 near miss");
  EXPECT_EQ(CountLineWithNearMisses(true, 307, 307, 0), "307 of 307 devices, no near misses");
  EXPECT_EQ(CountLineWithNearMisses(false, 0, 24, 0), "No family chosen");
}

// Zero gives an empty line.
TEST(CountLines, TheLeftOutRecordsOnlyWhenThereAreAny) {
  EXPECT_EQ(LeftOutLine(0), "");
  EXPECT_EQ(LeftOutLine(1), "1 record without a device name left out");
  EXPECT_EQ(LeftOutLine(2), "2 records without a device name left out");
  EXPECT_EQ(LeftOutLine(21845), "21845 records without a device name left out");
}

}  // namespace
