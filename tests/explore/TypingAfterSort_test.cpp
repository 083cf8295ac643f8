// Words typed on after a title click moved the rows: the rows shown are those of the grid as it
// is now, not where the rows stood before.
#include "WindowState.h"

#include "FixedPitchMeasurer.h"
#include "SettingsBytes.h"
#include "WorkFolder.h"

#include <gtest/gtest.h>

namespace {

QStringList ShownNames(TWindowState &state) {
  state.TakeChanges();
  QStringList names;
  for (const int row : state.ShownRows()) names << state.Grid().Cells(0, row);
  return names;
}

TEST(TypingAfterSort, TheRowsShownFollowTheRowsMoved) {
  TWorkFolder work;
  work.Write(QStringLiteral("PIC18 MCU.csv"), "Product,Pin Count,USB\r\nA,28,None\r\nB,40,Full\r\nC,20,Full\r\n");
  work.Write(QStringLiteral("Partscope.ini"), SettingsFileBytes(work.Path() + "/", "3"));
  TWindowState state{FixedPitchMeasurer()};
  state.FormShow();
  state.SetAnyColumnWords(QStringLiteral("Non"));
  EXPECT_EQ(ShownNames(state), QStringList{"A"});
  state.SetAnyColumnWords(QStringLiteral("Fu"));
  EXPECT_EQ(ShownNames(state), (QStringList{"B", "C"}));
  state.FixedCellClick(1, 0);  // by the pins: C, A, B
  EXPECT_EQ(ShownNames(state), (QStringList{"C", "B"}));
  state.SetAnyColumnWords(QStringLiteral("Ful"));
  EXPECT_EQ(ShownNames(state), (QStringList{"C", "B"}));
  state.SetAnyColumnWords(QStringLiteral("Non"));  // words met before the rows moved
  EXPECT_EQ(ShownNames(state), QStringList{"A"});
  state.SetAnyColumnWords(QStringLiteral("None"));
  EXPECT_EQ(ShownNames(state), QStringList{"A"});
}

}  // namespace
