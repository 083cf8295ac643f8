// The 8-bit code page: Windows-1252, byte for byte.
#include "CodePage1252.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// The code page's characters for 80..9F; the rest of the bytes are Latin-1.
const char16_t KHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

char16_t Expected(int byte) { return byte >= 0x80 && byte <= 0x9F ? KHighControls[byte - 0x80] : char16_t(byte); }

QByteArray AllBytes() {
  QByteArray bytes;
  for (int b = 0; b < 256; ++b) bytes.append(char(b));
  return bytes;
}

TEST(CodePage1252, EveryByteDecodesToItsOneCharacter) {
  for (int b = 0; b < 256; ++b) {
    const QByteArray one(1, char(b));
    const QString text = DecodeWindows1252(one);
    ASSERT_EQ(text.size(), 1) << "byte " << b;
    EXPECT_EQ(text[0].unicode(), Expected(b)) << "byte " << b;
  }
}

TEST(CodePage1252, AllBytesDecodeAndEncodeBackUnchanged) {
  const QString text = DecodeWindows1252(AllBytes());
  ASSERT_EQ(text.size(), 256);
  for (int b = 0; b < 256; ++b) EXPECT_EQ(text[b].unicode(), Expected(b)) << "byte " << b;
  EXPECT_EQ(EncodeWindows1252(text), AllBytes());
  EXPECT_TRUE(FitsWindows1252(text));
  for (int b = 0; b < 256; ++b) {
    const QString one(QChar(Expected(b)));
    EXPECT_EQ(EncodeWindows1252(one), QByteArray(1, char(b))) << "byte " << b;
  }
}

TEST(CodePage1252, UndefinedBytesMapToTheControlsOfTheSameNumber) {
  for (int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
    EXPECT_EQ(DecodeWindows1252(QByteArray(1, char(b))), QString(QChar(b)));
    EXPECT_EQ(EncodeWindows1252(QString(QChar(b))), QByteArray(1, char(b)));
  }
}

TEST(CodePage1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  struct TCase {
    const char16_t *Text;
    const char *Bytes;
  };
  const TCase cases[] = {
      {u"\u0100", "?"},      // Latin A with macron: no byte in the code page
      {u"a\u4E2Db", "a?b"},  // CJK
      {u"\u20AD", "?"},      // next to the euro sign
      {u"\u0080", "?"},      // the C1 control whose byte holds the euro sign
      {u"\u009F", "?"},      // the C1 control whose byte holds Y diaeresis
      {u"x\u2019\u0152y", "x\x92\x8Cy"},
  };
  for (const TCase &c : cases) {
    const QString text = QString::fromUtf16(c.Text);
    EXPECT_EQ(EncodeWindows1252(text), QByteArray(c.Bytes)) << text.toStdString();
  }
  EXPECT_FALSE(FitsWindows1252(u"abc\u0100"));
  EXPECT_FALSE(FitsWindows1252(u"\u0080"));
  EXPECT_TRUE(FitsWindows1252(u"abc\u20AC\u00FF"));
  EXPECT_TRUE(FitsWindows1252(u""));
}

TEST(CodePage1252, AppendDecodedKeepsWhatWasThere) {
  QString out = QStringLiteral("ab");
  AppendDecodedWindows1252(QByteArray("c\x80\x00z", 4), out);
  EXPECT_EQ(out, QString::fromUtf16(u"abc\u20AC") + QChar(0) + QStringLiteral("z"));
  AppendDecodedWindows1252(QByteArray(), out);
  EXPECT_EQ(out.size(), 6);
}

}  // namespace
