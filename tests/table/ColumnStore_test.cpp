// The index list and the list of string lists that hold a table column by column.
#include "QelLists.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>
#include <climits>
#include <random>

namespace {

// Pins down two containers at their edges: an integer list that grows by a quarter and keeps old
// values in slots no longer in use, and a list of string lists whose logical indexes map to
// physical lists that outlive their deletion. Reads outside the range give 0 or nullptr, and
// deletes there change nothing. The last test checks the mapping against a plain model over many
// random steps.
TEST(IntegerList, FreshListHasTenZeroSlots) {
  TIntegerList list;
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Capacity(), 10);
  // Slots 0 to 9 exist but are unused, the other indexes lie outside; both kinds read as 0.
  for (int i = -2; i <= 11; ++i) EXPECT_EQ(list.Get(i), 0) << i;
  EXPECT_EQ(list.Get(INT_MIN), 0);
  EXPECT_EQ(list.Get(INT_MAX), 0);
}

// The list grows as soon as it is full, not on the next Add, so Count() stays below Capacity()
// after each Add. The step is capacity / 4 rounded down: 10 + 2 = 12, 12 + 3 = 15, 15 + 3 = 18.
TEST(IntegerList, GrowsByAQuarterInTheAddThatFillsTheLastSlot) {
  TIntegerList list;
  // capacity after the Add that fills it, then the next step, and so on
  const int steps[] = {10, 12, 15, 18, 22, 27, 33, 41, 51, 63, 78, 97, 121};
  int next = 0;
  // Stops at 120 because the Add that brings the count to 121 would move next past the end of
  // steps.
  for (int n = 1; n <= 120; ++n) {
    const int before = list.Capacity();
    list.Add(n * 7);
    if (n == steps[next]) {
      ++next;
      ASSERT_EQ(list.Capacity(), steps[next]) << "after Add number " << n;
    } else {
      ASSERT_EQ(list.Capacity(), before) << "after Add number " << n;
    }
    ASSERT_EQ(list.Count(), n);
    ASSERT_LT(list.Count(), list.Capacity());
  }
  for (int i = 0; i < 120; ++i) ASSERT_EQ(list.Get(i), (i + 1) * 7);
  EXPECT_EQ(list.Get(120), 0);  // never written since it was allocated
  // One past the last slot, index 121, reads as 0 as well.
  EXPECT_EQ(list.Get(list.Capacity()), 0);
  // Past the table the rule itself is checked: Add number 121 fills the list and takes it to 121 +
  // 30 = 151.
  for (int n = 121; n <= 5000; ++n) {
    const int before = list.Capacity();
    list.Add(n);
    ASSERT_LT(list.Count(), list.Capacity());
    if (list.Capacity() != before) {
      ASSERT_EQ(list.Capacity(), before + before / 4);
    }
  }
}

TEST(IntegerList, DeleteShiftsAndLeavesTheStaleSlot) {
  TIntegerList list;
  for (int v : {5, 6, 7, 8}) list.Add(v);
  list.Delete(1);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Get(0), 5);
  EXPECT_EQ(list.Get(1), 7);
  EXPECT_EQ(list.Get(2), 8);
  EXPECT_EQ(list.Get(3), 8);  // the slot that fell out of use keeps its value
  list.Delete(2);             // the last entry: nothing moves
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Get(2), 8);
  // Index 2 equals the count, 3 and 9 are slots out of use, 10 is the capacity: a delete is
  // bounded by the count, not by the slots.
  for (int bad : {-1, 2, 3, 9, 10, INT_MIN, INT_MAX}) {
    list.Delete(bad);
    EXPECT_EQ(list.Count(), 2) << bad;
    EXPECT_EQ(list.Get(0), 5) << bad;
    EXPECT_EQ(list.Get(1), 7) << bad;
    EXPECT_EQ(list.Get(2), 8) << bad;
  }
  // The new entries overwrite the stale 8s in slots 2 and 3.
  list.Add(INT_MIN);
  list.Add(INT_MAX);
  EXPECT_EQ(list.Get(2), INT_MIN);
  EXPECT_EQ(list.Get(3), INT_MAX);
  list.Delete(0);
  list.Delete(0);
  list.Delete(0);
  list.Delete(0);
  EXPECT_EQ(list.Count(), 0);
  list.Delete(0);
  EXPECT_EQ(list.Count(), 0);
  // Each delete moved the rest down, so INT_MAX reached slot 0 with the third one; the fourth
  // moved nothing and left it there.
  EXPECT_EQ(list.Get(0), INT_MAX);
}

TEST(IntegerList, ClearCutsBackToTenSlotsKeepingTheirValues) {
  TIntegerList list;
  // Twenty entries take the capacity to 22, so Clear has slots to give up.
  for (int v = 1; v <= 20; ++v) list.Add(v);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Capacity(), 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(list.Get(i), i + 1);
  EXPECT_EQ(list.Get(10), 0);  // outside the slots now
  list.Add(99);
  EXPECT_EQ(list.Get(0), 99);
  EXPECT_EQ(list.Get(1), 2);
  for (int v = 100; v < 109; ++v) list.Add(v);  // ten entries: grows to 12 with fresh slots
  EXPECT_EQ(list.Capacity(), 12);
  EXPECT_EQ(list.Get(9), 108);
  // Slots 10 and 11 once held 11 and 12; reading 0 shows that those values did not survive the cut
  // and the new growth.
  EXPECT_EQ(list.Get(10), 0);
  EXPECT_EQ(list.Get(11), 0);
}

TEST(StringListList, EmptyContainerAnswersNil) {
  TStringListList lists;
  EXPECT_EQ(lists.Count(), 0);
  for (int i : {-1, 0, 1, 10, INT_MIN, INT_MAX}) EXPECT_EQ(lists.Get(i), nullptr) << i;
  lists.Delete(0);
  lists.Delete(-1);
  EXPECT_EQ(lists.Count(), 0);
}

// Count() and Get() follow the logical order, PhysicalCount() the lists allocated. Delete lowers
// the first count only, which is why the pointer to the deleted list can still be read afterwards.
TEST(StringListList, DeleteUnmapsAndEmptiesWithoutFreeing) {
  TStringListList lists;
  for (int i = 0; i < 3; ++i) lists.Add();
  TStringList *first = lists.Get(0);
  TStringList *second = lists.Get(1);
  TStringList *third = lists.Get(2);
  ASSERT_TRUE(first && second && third);
  EXPECT_TRUE(first != second && second != third && first != third);
  EXPECT_EQ(third->Count(), 0);  // new lists are empty
  first->Add("a");
  second->Add("b1");
  second->Add("b2");
  third->Add("c");

  lists.Delete(1);
  EXPECT_EQ(lists.Count(), 2);
  EXPECT_EQ(lists.Get(0), first);
  EXPECT_EQ(lists.Get(1), third);
  EXPECT_EQ(lists.Get(2), nullptr);
  EXPECT_EQ(second->Count(), 0);  // emptied, still owned
  EXPECT_EQ(third->Items(), QStringList{"c"});
  EXPECT_EQ(lists.PhysicalCount(), 3);

  for (int bad : {-1, 2, 3, INT_MIN, INT_MAX}) {
    lists.Delete(bad);
    EXPECT_EQ(lists.Count(), 2) << bad;
  }

  lists.Add();  // a new physical list, the emptied one is not reused
  TStringList *fourth = lists.Get(2);
  ASSERT_NE(fourth, nullptr);
  EXPECT_NE(fourth, second);
  EXPECT_EQ(fourth->Count(), 0);
  EXPECT_EQ(lists.PhysicalCount(), 4);
  EXPECT_EQ(lists.Get(0), first);
  EXPECT_EQ(lists.Get(1), third);

  // Clear drops the physical lists too, unlike Delete, so the pointers taken above are not used
  // from here on.
  lists.Clear();
  EXPECT_EQ(lists.Count(), 0);
  EXPECT_EQ(lists.PhysicalCount(), 0);
  EXPECT_EQ(lists.Get(0), nullptr);
  lists.Add();
  ASSERT_NE(lists.Get(0), nullptr);
  EXPECT_EQ(lists.Get(0)->Count(), 0);
  EXPECT_EQ(lists.Count(), 1);
  EXPECT_EQ(lists.PhysicalCount(), 1);
}

// Random adds and deletes against a plain model: each logical list keeps its identity and
// contents, and only the deleted ones are emptied.
TEST(StringListList, RandomAddsAndDeletesFollowAModel) {
  // The fixed seed repeats the same steps on each run. About two in three steps add, so the model
  // grows while deletes hit varying positions.
  std::mt19937 random(78);
  TStringListList lists;
  std::vector<std::pair<TStringList *, QString>> model;
  std::vector<TStringList *> emptied;
  // Counts the adds and never goes down, so it serves both as a unique tag for each list and as
  // the expected physical count.
  int made = 0;
  for (int step = 0; step < 3000; ++step) {
    if (model.empty() || random() % 3 != 0) {
      lists.Add();
      TStringList *list = lists.Get(lists.Count() - 1);
      ASSERT_NE(list, nullptr);
      const QString tag = QString::number(made++);
      list->Add(tag);
      model.emplace_back(list, tag);
    } else {
      const int index = int(random() % model.size());
      lists.Delete(index);
      // The pointer is saved before the erase removes it from the model.
      emptied.push_back(model[index].first);
      model.erase(model.begin() + index);
    }
    ASSERT_EQ(lists.Count(), int(model.size()));
    ASSERT_EQ(lists.PhysicalCount(), made);
  }
  for (int i = 0; i < int(model.size()); ++i) {
    // The pointers date from each list's own Add, so this also requires that later growth never
    // moves a list to another address.
    ASSERT_EQ(lists.Get(i), model[i].first) << i;
    ASSERT_EQ(lists.Get(i)->Items(), QStringList{model[i].second}) << i;
  }
  // An emptied list that a later Add had reused would hold that Add's tag here.
  for (TStringList *list : emptied) ASSERT_EQ(list->Count(), 0);
  EXPECT_EQ(lists.Get(int(model.size())), nullptr);
}

}  // namespace
