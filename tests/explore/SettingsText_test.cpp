// The escaping of texts kept in the settings file: every text comes back as it was, and its
// written form is one line of printable ASCII that the INI reader neither trims nor splits.
#include "SettingsText.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Titles and inputs that break naive INI values, lists and keys.
QStringList HostileTexts() {
  // Texts that already look like escapes, such as "%41", must come back literally and not as "A".
  // The NUL is built from a QChar because a string literal would end at it, and the lone surrogate
  // is not valid Unicode, so a detour through UTF-8 would lose it.
  return {
      "Pins",
      "a,b",
      "x=y",
      "semi;colon",
      "\"quoted\"",
      "\"\"",
      "line\nbreak",
      "cr\rlf\r\n",
      "tab\there",
      " leading",
      "trailing ",
      " ",
      "",
      "100%",
      "%41 and %u0041",
      "[Partscope]",
      ";comment",
      "Größe (µA) – €",
      QString::fromUtf8("電圧 😀"),
      QString(QChar(0xD800)) + "lone surrogate",
      QString(QChar(0)) + "\x01\x7F",
      QString(10000, u'x') + ",=;\"",
  };
}

// Inner spaces are allowed, but one at either end fails, since it would be trimmed on reading. The
// empty text passes, and is tested first because front() and back() need a character.
bool IsOneCleanLine(const QString &written, QStringView reserved) {
  for (const QChar c : written)
    if (c.unicode() < 0x20 || c.unicode() > 0x7E || reserved.contains(c)) return false;
  return written.isEmpty() || (written.front() != u' ' && written.back() != u' ');
}

TEST(SettingsText, EveryTextSurvivesAndIsWrittenAsOneCleanLine) {
  // The reserved characters are given to the writer only. The reader undoes whatever escapes it
  // meets, so it need not know which set was used.
  const QString reservedSets[] = {"", "=", ",\""};
  for (const QString &reserved : reservedSets) {
    for (const QString &text : HostileTexts()) {
      const QString written = EscapeSettingsText(text, reserved);
      EXPECT_TRUE(IsOneCleanLine(written, reserved)) << written.left(80).toStdString();
      EXPECT_EQ(UnescapeSettingsText(written), text) << written.left(80).toStdString();
    }
  }
}

TEST(SettingsText, PlainTextStaysReadable) {
  EXPECT_EQ(EscapeSettingsText(u">=28"), ">=28");
  EXPECT_EQ(EscapeSettingsText(u"Full Speed"), "Full Speed");
  EXPECT_EQ(EscapeSettingsText(u"x=y", u"="), "x%3Dy");
  // Only the outer spaces are escaped, as %20, while the one in "Full Speed" stays. The percent
  // sign is escaped even with nothing reserved, because it starts an escape.
  EXPECT_EQ(EscapeSettingsText(u" 5% "), "%205%25%20");
  // A code below 0x100 takes two hex digits, a larger one takes %u and four.
  EXPECT_EQ(EscapeSettingsText(u"µ€"), "%B5%u20AC");
}

TEST(SettingsText, TextTypedByHandReadsAsTypedAndABrokenEscapeIsRefused) {
  EXPECT_EQ(UnescapeSettingsText(u"Größe, \"a\"; b"), "Größe, \"a\"; b");
  EXPECT_EQ(UnescapeSettingsText(u"%3d%u20ac"), "=€");
  // A cut-off escape or a digit that is not hex refuses the whole text. The result is nullopt,
  // which a caller can tell from a text that is really empty.
  for (const char16_t *broken : {u"%", u"50%", u"%4", u"%G0", u"%u12", u"%u12G4", u"%u"})
    EXPECT_EQ(UnescapeSettingsText(broken), std::nullopt) << QString::fromUtf16(broken).toStdString();
}

std::vector<std::optional<QString>> Items(const QStringList &texts) { return {texts.begin(), texts.end()}; }

TEST(SettingsText, ListsOfAnyTextsComeBackItemByItem) {
  // No items and one empty item must stay different, which is why an empty item is written as a
  // pair of quotes.
  const QStringList lists[] = {
      {}, {""}, {"", ""}, {"Pins", "", "USB"}, HostileTexts(),
  };
  for (const QStringList &list : lists) {
    const QString written = JoinSettingsList(list);
    EXPECT_TRUE(IsOneCleanLine(written, u"")) << written.left(80).toStdString();
    EXPECT_EQ(SplitSettingsList(written), Items(list)) << written.left(80).toStdString();
  }
  EXPECT_EQ(JoinSettingsList({"Pins", "", "a,b"}), "Pins,\"\",a%2Cb");
}

TEST(SettingsText, AListTypedByHandIsReadItemByItem) {
  // A broken escape spoils just its own item, and the items after it are still read. Spaces around
  // items are dropped.
  const std::vector<std::optional<QString>> expected = {"Pins", "USB", std::nullopt, ""};
  EXPECT_EQ(SplitSettingsList(u" Pins , USB,%ZZ,\"\""), expected);
  EXPECT_TRUE(SplitSettingsList(u"   ").empty());
}

}  // namespace
