// The plain decimal text-to-number conversion.
#include "DecimalConversion.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

// Checks TextToExtended against two tables, texts it must accept and texts it must refuse. Each
// case seeds the output with a number no accepted row expects, so a value left unwritten on
// success, or written on failure, shows up in the comparison.
TEST(DecimalConversion, ValidTexts) {
  struct TCase {
    const char16_t *Text;
    long double Value;
  };
  // Values are compared exactly, not within a tolerance: 3.3 must equal 33.0L / 10, one rounded
  // division of two exact numbers.
  const TCase cases[] = {
      {u"3.3", 33.0L / 10}, {u"1e3", 1000.0L},   {u"1E3", 1000.0L},      {u"-5", -5.0L},
      {u"+5", 5.0L},        {u" 7", 7.0L},       {u"   -2.5", -2.5L},    {u".5", 0.5L},
      {u"5.", 5.0L},        {u"0", 0.0L},        {u"007", 7.0L},         {u"1.8", 18.0L / 10},
      {u"5.5", 5.5L},       {u"0.1", 1.0L / 10}, {u"1e-2", 1.0L / 100},  {u"2.5E+2", 250.0L},
      {u"-0.25e+1", -2.5L}, {u"48", 48.0L},      {u"128000", 128000.0L}, {u"123456789012345678", 123456789012345678.0L},
      {u"40e0", 40.0L},
  };
  for (const TCase &c : cases) {
    long double value = -99;
    const QString text = QString::fromUtf16(c.Text);
    EXPECT_TRUE(TextToExtended(text, value)) << text.toStdString();
    EXPECT_EQ(value, c.Value) << text.toStdString();
  }
}

TEST(DecimalConversion, InvalidTextsLeaveTheValueAlone) {
  // Leading blanks pass in the other table, but a trailing blank, a leading tab and digits outside
  // ASCII are refused.
  const char16_t *cases[] = {
      u"",     u" ",     u"+",    u"-",   u"1,5", u"64K",   u"N/A",    u"2.0-5.5", u"1e",   u"1e+",
      u"1E-",  u"1.2.3", u" 7 ",  u"7 ",  u"\t7", u"1 000", u"--5",    u"+-5",     u"5-",   u"e5",
      u"0x10", u"1e3.5", u"1e3 ", u"inf", u"NaN", u"1d3",   u"\u0661", u"\uFF11",  u"2..0", u"1e2e3",
  };
  for (const char16_t *c : cases) {
    long double value = 42;
    const QString text = QString::fromUtf16(c);
    EXPECT_FALSE(TextToExtended(text, value)) << text.toStdString();
    EXPECT_EQ(value, 42.0L) << text.toStdString();
  }
}

}  // namespace
