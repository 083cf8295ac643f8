// The family whose rows the family view shows follows the loads that reach the grid, not the
// radio item alone.
#include "Exceptions.h"
#include "FixedPitchMeasurer.h"
#include "OtherUser.h"
#include "SettingsBytes.h"
#include "FileView.h"
#include "ShownFamily.h"
#include "WorkFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(ShownFamily, FollowsTheLoadsThatReachTheGrid) {
  TWorkFolder work;
  work.Write(QStringLiteral("PIC16 MCU.csv"), "Product,Pins\r\nPIC16F84A,18\r\n");
  work.Write(QStringLiteral("PIC18 MCU.csv"), "Product,Pins\r\nPIC18F2550,28\r\n");
  work.Write(QStringLiteral("Partscope.ini"), SettingsFileBytes(work.Path() + "/"));
  TForm1 form(FixedPitchMeasurer());
  form.DataDirectory = work.Path();
  TShownFamily shown;
  shown.Update(form, QString());
  EXPECT_EQ(shown.Family(), "") << "nothing loaded yet";

  form.RadioGroup1.SetItemIndex(3);
  shown.Update(form, QString());
  EXPECT_EQ(shown.Family(), "PIC18 MCU");

  // No file for PIC10: the grid keeps PIC18's rows while the radio group names PIC10.
  EXPECT_THROW(form.RadioGroup1.SetItemIndex(0), ERangeError);
  shown.Update(form, QString());
  EXPECT_EQ(form.StringGrid1.Cells(0, 1), "PIC18F2550");
  EXPECT_EQ(shown.Family(), "PIC18 MCU");

  form.RadioGroup1.SetItemIndex(2);
  shown.Update(form, QString());
  EXPECT_EQ(shown.Family(), "PIC16 MCU");

  // The load reaches the grid and only storing the choice fails.
  SetMode(work.File(QStringLiteral("Partscope.ini")), 0444);
  EXPECT_THROW(form.RadioGroup1.SetItemIndex(3), Exception);
  shown.Update(form, QString());
  EXPECT_EQ(form.StringGrid1.Cells(0, 1), "PIC18F2550");
  EXPECT_EQ(shown.Family(), "PIC18 MCU");

  // The same choice cleared: the grid and its family stay.
  form.RadioGroup1.SetItemIndex(-1);
  shown.Update(form, QString());
  EXPECT_EQ(shown.Family(), "PIC18 MCU");
}

TEST(ShownFamily, AFileTheUserOpenedIsItsRowsFamily) {
  TWorkFolder work;
  work.Write(QStringLiteral("PIC18 MCU.csv"), "Product,Pins\r\nPIC18F2550,28\r\n");
  work.Write(QStringLiteral("vendor.csv"), "Product,Pins\r\nXYZ123,28\r\n");
  work.Write(QStringLiteral("Partscope.ini"), SettingsFileBytes(work.Path() + "/"));
  TForm1 form(FixedPitchMeasurer());
  form.DataDirectory = work.Path();
  TGridViews views(form);
  TFileView files(form, views);
  TShownFamily shown;
  form.RadioGroup1.SetItemIndex(3);
  shown.Update(form, files.ShownFile());
  EXPECT_EQ(shown.Family(), "PIC18 MCU");

  files.Open(work.File(QStringLiteral("vendor.csv")));
  shown.Update(form, files.ShownFile());
  EXPECT_EQ(shown.Family(), "vendor");

  // A family that fails to load leaves the file's rows, and their family, on screen.
  EXPECT_THROW(form.RadioGroup1.SetItemIndex(0), ERangeError);
  shown.Update(form, files.ShownFile());
  EXPECT_EQ(form.StringGrid1.Cells(0, 1), "XYZ123");
  EXPECT_EQ(shown.Family(), "vendor");

  form.RadioGroup1.SetItemIndex(3);
  shown.Update(form, files.ShownFile());
  EXPECT_EQ(shown.Family(), "PIC18 MCU");
}

}  // namespace
