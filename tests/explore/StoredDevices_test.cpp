// The shortlist kept from the last run is found again in the families' files as they are now,
// each device as choosing its family and marking its row would give it.
#include "StoredDevices.h"
#include "FixedPitchMeasurer.h"
#include "SettingsBytes.h"
#include "WorkFolder.h"
#include "main.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

namespace {

const QByteArray kPic18 =
    "Product,Status,Program Memory KBytes,Pin Count\r\n"
    "A>PIC18F2550,x,32,28\r\n"
    ",x,0,0\r\n"
    "A>PIC18F4550,x,32,40\r\n";
const QByteArray kPic16 = "Product,Pin Count,RAM\r\nB>PIC16F84A,18,68\r\n";

// A device's name, then each parameter's title, full title and value.
QStringList Flat(const TDevice &device) {
  QStringList flat = {device.Key.Family, device.Key.Name};
  for (const TParameter &p : device.Parameters) flat << p.Title << p.FullTitle << p.Value;
  return flat;
}

class StoredDevicesTest : public ::testing::Test {
protected:
  void SetUp() override {
    Work.Write(QStringLiteral("PIC18 MCU.csv"), kPic18);
    Work.Write(QStringLiteral("PIC16 MCU.csv"), kPic16);
    Work.Write(QStringLiteral("Partscope.ini"), SettingsFileBytes(Work.Path() + "/"));
  }

  // The device of `row` as the family view takes it once the family is chosen.
  QStringList Chosen(const QString &family, int row) {
    TForm1 form(FixedPitchMeasurer());
    form.DataDirectory = Work.Path();
    form.RadioGroup1.SetItemIndex(int(form.RadioGroup1.Items().indexOf(family)));
    return Flat(
        DeviceOfGridRow(form.StringGrid1, row, family, [&form](int col) { return FullTitleOf(form.FullTitles, col); }));
  }

  std::vector<QStringList> Found(const std::vector<TDeviceKey> &keys) {
    std::vector<QStringList> found;
    TForm1 form(FixedPitchMeasurer());
    for (const TDevice &device : FindStoredDevices(keys, Work.Path(), form.RadioGroup1.Items()))
      found.push_back(Flat(device));
    return found;
  }

  TWorkFolder Work;
};

TEST_F(StoredDevicesTest, DevicesAreFoundInTheirFamiliesFilesInTheKeptOrder) {
  Work.Write(QStringLiteral("vendor.csv"), kPic18);  // beside the families, and still no family
  const std::vector<TDeviceKey> keys = {
      {"PIC18 MCU", "PIC18F4550"},
      {"vendor", "PIC18F4550"},  // a file the user opened: not one of the families, not read
      {"PIC16 MCU", "PIC16F84A"},
      {"PIC18 MCU", "PIC18F9999"},  // no longer in its file
      {"PIC10 MCU", "PIC10F200"},   // its family's file is missing
      {"PIC18 MCU", "PIC18F2550"},
  };
  const std::vector<QStringList> expected = {Chosen("PIC18 MCU", 2), Chosen("PIC16 MCU", 1), Chosen("PIC18 MCU", 1)};
  ASSERT_EQ(expected[0][1], "PIC18F4550");
  ASSERT_EQ(expected[2][1], "PIC18F2550");
  EXPECT_EQ(Found(keys), expected);
}

TEST_F(StoredDevicesTest, TheValuesAreTheFilesOfNowAndABrokenFileLeavesOnlyItsDevices) {
  Work.Write(QStringLiteral("PIC18 MCU.csv"), "Product,Pin Count\r\nA>PIC18F4550,44\r\n");
  // A folder where PIC16's file was: the loader refuses it.
  ASSERT_TRUE(QFile::remove(Work.File(QStringLiteral("PIC16 MCU.csv"))));
  ASSERT_TRUE(QDir(Work.Path()).mkdir(QStringLiteral("PIC16 MCU.csv")));
  const std::vector<QStringList> found = Found({{"PIC16 MCU", "PIC16F84A"}, {"PIC18 MCU", "PIC18F4550"}});
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], Chosen("PIC18 MCU", 1));
  EXPECT_TRUE(found[0].contains("44"));
}

}  // namespace
