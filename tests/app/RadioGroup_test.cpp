#include "TRadioGroup.h"

#include <gtest/gtest.h>

namespace {

TEST(RadioGroupTest, AssigningTheIndexFollowsTheSelectionRule) {
  struct Case {
    int start, assigned, expected, clicks;
  } cases[] = {
      {-1, 2, 2, 1},                    // a new item runs the handler once
      {2, 2, 2, 0},                     // the same item does nothing
      {2, -1, -1, 0},                   // clearing runs nothing
      {-1, -1, -1, 0}, {2, -7, -1, 0},  // below -1 counts as -1
      {-1, 12, 8, 1},                   // past the last item counts as the last
      {8, 12, 8, 0},                    // ... which may be the item already selected
      {3, 0, 0, 1},
  };
  for (const Case &c : cases) {
    TRadioGroup group({"0", "1", "2", "3", "4", "5", "6", "7", "8"}, c.start);
    int clicks = 0, seenIndex = -99;
    group.OnClick = [&] {
      ++clicks;
      seenIndex = group.ItemIndex();
    };
    group.SetItemIndex(c.assigned);
    EXPECT_EQ(group.ItemIndex(), c.expected) << c.start << " := " << c.assigned;
    EXPECT_EQ(clicks, c.clicks) << c.start << " := " << c.assigned;
    if (c.clicks) {
      EXPECT_EQ(seenIndex, c.expected) << "the handler sees the new index";
    }
  }
}

TEST(RadioGroupTest, TheStoredSelectionRunsNoHandlerAndAnErrorLeavesTheAssignment) {
  int clicks = 0;
  TRadioGroup group({"a", "b"}, 0);
  group.OnClick = [&] {
    ++clicks;
    throw std::runtime_error("load failed");
  };
  EXPECT_EQ(group.ItemIndex(), 0);
  EXPECT_EQ(clicks, 0);
  EXPECT_THROW(group.SetItemIndex(1), std::runtime_error);
  EXPECT_EQ(group.ItemIndex(), 1);  // the new item stays marked
}

}  // namespace
