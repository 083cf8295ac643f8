// The [View] section of the settings file: the keys the view is written as, what a section
// written by hand or damaged reads as, and the round trip through a real settings file beside
// the program's own section, which keeps every byte.
#include "ViewSection.h"
#include "Exceptions.h"
#include "IniFile.h"
#include "QtPrinters.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(ViewSection, TheViewIsWrittenOneKeyPerItem) {
  TStoredView view;
  view.Geometry = TWindowGeometry{QRect(-10, 20, 800, 500), true};
  view.HiddenTitles = {"Status", "a,b"};
  view.Filters = {{"Pins", {">=28"}}, {"Progr (Kb)", {"", "<64"}}, {"x=y", {"a"}}};
  view.AnyColumnFilter = "usb \"two words\"";
  view.AllFamilies = true;
  view.LeftOutColumns = true;
  view.Compare = {{"PIC18 MCU", "PIC18F2550"}, {"my, file", "a,b"}};
  view.LastFolder = QString::fromUtf8("/home/anna/Datenblätter/ 100% ");
  view.NearMisses = true;
  const TIniKeys expected = {
      {"Geometry", "-10,20,800,500,maximized"},
      {"AllFamilies", "1"},
      {"LeftOutColumns", "1"},
      {"HiddenColumns", "Status,a%2Cb"},
      {"Filter.Pins", ">=28"},
      {"Filter.Progr (Kb)", "\"\",<64"},
      {"Filter.x%3Dy", "a"},
      {"AnyColumnFilter", "usb \"two words\""},
      {"Compare", "PIC18 MCU,PIC18F2550,my%2C file,a%2Cb"},
      {"LastFolder", "/home/anna/Datenbl%E4tter/ 100%25%20"},
      {"NearMisses", "1"},
  };
  EXPECT_EQ(ViewSectionKeys(view), expected);
  EXPECT_EQ(ParseViewSection(expected), view);
  EXPECT_TRUE(ViewSectionKeys(TStoredView()).empty()) << "nothing to keep, no section";
}

TEST(ViewSection, AGeometryIsTakenOnlyWhenItIsOne) {
  struct Case {
    const char *value;
    std::optional<TWindowGeometry> geometry;
  } cases[] = {
      {"10,20,800,600", TWindowGeometry{QRect(10, 20, 800, 600)}},
      {" 10 , 20 , 800 , 600 , MAXIMIZED ", TWindowGeometry{QRect(10, 20, 800, 600), true}},
      {"-3000,-3000,800,600", TWindowGeometry{QRect(-3000, -3000, 800, 600)}},  // off screen: placing decides
      {"10,20,800", std::nullopt},
      {"10,20,800,600,600", std::nullopt},
      {"10,20,800,600,max", std::nullopt},
      {"10,20,0,600", std::nullopt},
      {"10,20,800,-600", std::nullopt},
      {"a,b,c,d", std::nullopt},
      {"1.5,20,800,600", std::nullopt},
      {"2147483647,0,2147483647,600", std::nullopt},  // would overflow the window's right edge
      {"", std::nullopt},
  };
  for (const Case &c : cases) EXPECT_EQ(ParseViewSection({{"Geometry", c.value}}).Geometry, c.geometry) << c.value;
}

TEST(ViewSection, ASectionWrittenByHandIsReadAsFarAsItMakesSense) {
  const QString longInput(10000, u'x');
  const TIniKeys keys = {
      {"unknown", "1"},
      {"hiddencolumns", "Status, Pins ,%ZZ,Status,\"\""},  // any case; a broken item and a repeat left out
      {"HiddenColumns", "ignored: only the first of a key counts"},
      {"FILTER.Pins", ">=28"},
      {"Filter.Pins", "<10"},
      {"Filter.%ZZ", "a broken title"},
      {"Filter.Empty", "\"\","},
      {"Filter.Long", longInput},
      {"Filter.TooLong", QString(40000, u'y')},
      {"Filter.Mixed", "%ZZ,=1"},  // a broken input is no input; its column keeps its place
      {"Filter.", "the device names' title may be empty"},
      {"AnyColumnFilter", "%"},
      {"Geometry", "garbage"},
  };
  TStoredView expected;
  expected.HiddenTitles = {"Status", "Pins", ""};
  expected.Filters = {
      {"Pins", {">=28"}}, {"Long", {longInput}}, {"Mixed", {"", "=1"}}, {"", {"the device names' title may be empty"}}};
  EXPECT_EQ(ParseViewSection(keys), expected);
}

TEST(ViewSection, AllFamiliesTheLeftOutColumnsAndTheComparedDevicesWrittenByHandAreReadAsFarAsTheyMakeSense) {
  const struct {
    const char *value;
    bool allFamilies;
  } flags[] = {{"1", true}, {" TRUE ", true}, {"true", true}, {"0", false}, {"yes", false}, {"", false}};
  for (const auto &c : flags) {
    EXPECT_EQ(ParseViewSection({{"allfamilies", c.value}}).AllFamilies, c.allFamilies) << c.value;
    EXPECT_EQ(ParseViewSection({{"LEFTOUTCOLUMNS", c.value}}).LeftOutColumns, c.allFamilies) << c.value;
    EXPECT_EQ(ParseViewSection({{"nearmisses", c.value}}).NearMisses, c.allFamilies) << c.value;
  }
  EXPECT_FALSE(ParseViewSection({{"LeftOutColumns", "0"}, {"LeftOutColumns", "1"}}).LeftOutColumns)
      << "the first of a repeated key";

  QString many;
  for (int i = 0; i < 25; ++i) many += QStringLiteral("F,D%1,").arg(i);
  std::vector<TDeviceKey> first20;
  for (int i = 0; i < 20; ++i) first20.push_back({"F", QStringLiteral("D%1").arg(i)});
  const struct {
    QString value;
    std::vector<TDeviceKey> devices;
  } lists[] = {
      {"A,x,B,y,A,x", {{"A", "x"}, {"B", "y"}}},  // a repeat once
      {"A,x,B", {{"A", "x"}}},                    // a family without a name
      {"A,%ZZ,B,y", {{"B", "y"}}},                // a broken name
      {"%ZZ,x,B,y", {{"B", "y"}}},                // a broken family
      {"A, ,B,y", {{"B", "y"}}},                  // a blank name is no device
      {"\"\",x", {{"", "x"}}},                    // a file opened without a name is still a family
      {many, first20},                            // no more than the shortlist holds
      {"", {}},
  };
  for (const auto &c : lists)
    EXPECT_EQ(ParseViewSection({{"Compare", c.value}}).Compare, c.devices) << c.value.toStdString();
}

TEST(ViewSection, TheDialogsFolderWrittenByHandIsTakenWhenItIsAnAbsoluteFolder) {
  const struct {
    QString value;
    QString folder;
  } cases[] = {
      {"/srv/vendor files", "/srv/vendor files"},
      {"/srv/vendor%20", "/srv/vendor "},      // a blank at the end survives the file escaped
      {"/srv//vendor/../data/", "/srv/data"},  // as the dialogs name it
      {"/srv/%ZZ", ""},                        // damaged
      {"vendor", ""},                          // relative: another folder from each start folder
      {"", ""},
      {"/" + QString(40000, u'x'), ""},  // longer than the program writes
  };
  for (const auto &c : cases)
    EXPECT_EQ(ParseViewSection({{"lastfolder", c.value}}).LastFolder, c.folder) << c.value.left(40).toStdString();
  EXPECT_EQ(ParseViewSection({{"LastFolder", "/first"}, {"LastFolder", "/second"}}).LastFolder, "/first");
}

TEST(ViewSection, TenThousandKeysAreReadForTheFewThatCount) {
  TIniKeys keys;
  for (int i = 0; i < 10000; ++i) keys.emplace_back(QStringLiteral("Key%1").arg(i), QStringLiteral("Value%1").arg(i));
  keys.emplace_back("AnyColumnFilter", "usb");
  EXPECT_EQ(ParseViewSection(keys).AnyColumnFilter, "usb");
}

const QByteArray kProgramSection = "[Partscope]\r\nMikroProgPath=C:\\Caf\xE9\\\r\nSelection=0x3\r\n";

// Hostile titles and inputs go through a real settings file and come back whole; the program's
// own section keeps its bytes and the file its encoding.
TEST(ViewSection, AnyTitleAndInputSurviveTheSettingsFile) {
  const QStringList titles = {
      "a,b",    "x=y", "semi;colon", "\"q\"", "line\nbreak", " edge ", "", "Größe (µA)", QString::fromUtf8("電圧"),
      "[View]", "100%"};
  TStoredView view;
  view.Geometry = TWindowGeometry{QRect(5, 6, 700, 400)};
  view.HiddenTitles = titles;
  for (const QString &title : titles) view.Filters.push_back({title, {"", title + "=;,\"\r\n"}});
  view.AnyColumnFilter = "\"two words\" ; é";

  TTempDir dir;
  TIniFile settings(dir.Write(QStringLiteral("Partscope.ini"), kProgramSection));
  WriteStoredView(settings, view);
  EXPECT_EQ(ReadStoredView(settings), view);
  const QByteArray bytes = TTempDir::Read(settings.FileName());
  EXPECT_TRUE(bytes.startsWith(kProgramSection + "[View]\r\n")) << "the file stays Windows-1252, no mark";
  EXPECT_EQ(settings.ReadString("Partscope", "MikroProgPath", QString()), QString::fromLatin1("C:\\Caf\xE9\\"));
  EXPECT_EQ(settings.ReadInteger("Partscope", "Selection", -1), 3);

  // A view with nothing to keep removes the section; the program's bytes stay as they were.
  WriteStoredView(settings, TStoredView());
  EXPECT_EQ(TTempDir::Read(settings.FileName()), kProgramSection);
}

// The section is written only when what it holds changes; a damaged one is rewritten cleanly.
TEST(ViewSection, TheSectionIsWrittenOnlyWhenItChanges) {
  TTempDir dir;
  const QByteArray notText("\x81\xFF\0=\x01", 5);
  const QByteArray damaged =
      kProgramSection + "[View]\r\nGeometry=garbage\r\n" + notText + "\r\nAnyColumnFilter=usb\r\n";
  TIniFile settings(dir.Write(QStringLiteral("Partscope.ini"), damaged));
  TStoredView view = ReadStoredView(settings);
  EXPECT_EQ(view.AnyColumnFilter, "usb");
  WriteStoredView(settings, view);
  const QByteArray clean = kProgramSection + "[View]\r\nAnyColumnFilter=usb\r\n";
  EXPECT_EQ(TTempDir::Read(settings.FileName()), clean);

  // Unchanged, the file is not written: a read-only file raises nothing.
  ASSERT_TRUE(QFile::setPermissions(settings.FileName(), QFileDevice::ReadOwner));
  WriteStoredView(settings, view);
  view.AnyColumnFilter = "can";
  EXPECT_THROW(WriteStoredView(settings, view), EIniFileException);
  EXPECT_EQ(TTempDir::Read(settings.FileName()), clean);
}

}  // namespace
