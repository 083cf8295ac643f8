// The shortlist: devices known by family and name, at most twenty, in an order the user sets;
// and the device a grid row stands for.
#include "Shortlist.h"
#include "Device.h"
#include "Exceptions.h"
#include "FixedPitchMeasurer.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// The parameter's value is made from the name, so a test can check that the list keeps a device's
// data along with its key.
TDevice Device(const QString &family, const QString &name) { return {{family, name}, {{"Pins", "", name + " pins"}}}; }

QStringList Names(const TShortlist &list) {
  QStringList names;
  for (const TDevice &device : list.Devices()) names << device.Key.Name;
  return names;
}

TEST(Shortlist, AddsEachDeviceOnceAndRemovesIt) {
  TShortlist list;
  int changes = 0;
  // The counter shows that only real changes are reported: two after three calls of Add, the last
  // a duplicate, and three after two calls of Remove, the second finding nothing.
  list.OnChanged = [&] { ++changes; };
  EXPECT_EQ(list.Add(Device("PIC18 MCU", "PIC18F2550")), TShortlist::TAddResult::Added);
  EXPECT_EQ(list.Add(Device("PIC16 MCU", "PIC18F2550")), TShortlist::TAddResult::Added) << "another family's device";
  EXPECT_EQ(list.Add(Device("PIC18 MCU", "PIC18F2550")), TShortlist::TAddResult::AlreadyIn);
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(list.Contains({"PIC18 MCU", "PIC18F2550"}));
  EXPECT_FALSE(list.Contains({"PIC18 MCU", "pic18f2550"})) << "the name as the grid shows it";
  EXPECT_EQ(list.Devices()[1].Parameters[0].Value, "PIC18F2550 pins");

  EXPECT_TRUE(list.Remove({"PIC18 MCU", "PIC18F2550"}));
  EXPECT_FALSE(list.Remove({"PIC18 MCU", "PIC18F2550"}));
  EXPECT_EQ(changes, 3);
  EXPECT_FALSE(list.Contains({"PIC18 MCU", "PIC18F2550"}));
  EXPECT_EQ(list.Count(), 1);
  // Removing the first device moves the other one down to index 0, so indices taken before a
  // removal no longer hold.
  EXPECT_EQ(list.Devices()[0].Key.Family, "PIC16 MCU");
}

TEST(Shortlist, TheTwentyFirstDeviceIsRefused) {
  TShortlist list;
  for (int i = 0; i < TShortlist::MaxDevices; ++i)
    ASSERT_EQ(list.Add(Device("PIC18 MCU", QString::number(i))), TShortlist::TAddResult::Added);
  // The callback is set after the list is filled, so it counts only what the refused calls below
  // would report.
  int changes = 0;
  list.OnChanged = [&] { ++changes; };
  EXPECT_EQ(list.Add(Device("PIC18 MCU", "one more")), TShortlist::TAddResult::Full);
  // Membership is checked before the limit: on a full list a device already in it is reported as
  // AlreadyIn, not as Full.
  EXPECT_EQ(list.Add(Device("PIC18 MCU", "3")), TShortlist::TAddResult::AlreadyIn);
  EXPECT_EQ(list.Count(), 20);
  EXPECT_EQ(changes, 0);
  EXPECT_FALSE(list.Contains({"PIC18 MCU", "one more"}));
  // Removing one device frees its slot, so the name refused above now goes in.
  list.Remove({"PIC18 MCU", "0"});
  EXPECT_EQ(list.Add(Device("PIC18 MCU", "one more")), TShortlist::TAddResult::Added);
  EXPECT_EQ(ShortlistFullText(), "At most 20 devices can be compared");
}

TEST(Shortlist, MovesADeviceAndKeepsTheOthersInOrder) {
  struct TCase {
    int From, To;
    QStringList Order;
  };
  // To is the index the device has once the move is done, not a gap between devices. Moving "a"
  // from 0 to 3 therefore puts it last, and moving 1 to 2 gives the same order as moving 2 to 1.
  const TCase cases[] = {
      {0, 3, {"b", "c", "d", "a"}}, {3, 0, {"d", "a", "b", "c"}}, {1, 2, {"a", "c", "b", "d"}},
      {2, 1, {"a", "c", "b", "d"}}, {2, 2, {"a", "b", "c", "d"}},
  };
  for (const TCase &c : cases) {
    TShortlist list;
    for (const char *name : {"a", "b", "c", "d"}) list.Add(Device("F", name));
    list.Move(c.From, c.To);
    EXPECT_EQ(Names(list), c.Order) << c.From << " to " << c.To;
    EXPECT_TRUE(list.Contains({"F", "d"}));
  }
  TShortlist list;
  list.Add(Device("F", "a"));
  // With one device, 0 is the only valid index. A target equal to the count is refused too, so
  // moving to the end means count - 1.
  EXPECT_THROW(list.Move(0, 1), ERangeError);
  EXPECT_THROW(list.Move(-1, 0), ERangeError);
}

TEST(Device, AGridRowGivesItsNameAndItsCellsUnderTheirTitles) {
  TStringGrid grid(3, 3, FixedPitchMeasurer());
  grid.SetRows(0, {"Product", "Progr (Kb)", "Pins"});
  grid.SetRows(1, {"PIC16F84A", "1.75", "18"});
  grid.SetRows(2, {"PIC16F877A", "14", "40"});
  // Column 0 becomes the name in the key, so the three columns leave two parameters, and parameter
  // i comes from column i + 1. The callback is asked by grid column, hence col == 1 for "Progr
  // (Kb)"; an empty answer leaves the full title empty.
  const TDevice device = DeviceOfGridRow(
      grid, 2, "PIC16 MCU", [](int col) { return col == 1 ? QStringLiteral("Program Memory KBytes") : QString(); });
  EXPECT_EQ(device.Key, (TDeviceKey{"PIC16 MCU", "PIC16F877A"}));
  ASSERT_EQ(device.Parameters.size(), 2u);
  EXPECT_EQ(device.Parameters[0].Title, "Progr (Kb)");
  EXPECT_EQ(device.Parameters[0].FullTitle, "Program Memory KBytes");
  EXPECT_EQ(device.Parameters[0].Value, "14");
  EXPECT_EQ(device.Parameters[1].Title, "Pins");
  EXPECT_EQ(device.Parameters[1].FullTitle, "");
  EXPECT_EQ(device.Parameters[1].Value, "40");
}

}  // namespace
