// Reading an input's alternatives and quotes, and writing a text as an operand that reads back.
#include "FilterSyntax.h"
#include "CellFilter.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// A slash opens an expression only where an alternative begins, and it closes at a slash followed
// by a bar or the end, blanks aside. So "/UART/SPI/" stays whole, while "=/a|b/" is split at its
// bar. Each alternative's kind becomes one letter, so a wrong count and a wrong kind both show in
// the comparison.
TEST(FilterSyntax, SplitsAlternativesOutsideQuotesAndExpressions) {
  struct TCase {
    const char *Name;
    QString Input;
    QStringList Texts;  // each alternative, trimmed
    QString Patterns;   // "p" for an expression, "-" for any other, per alternative
  };
  const TCase cases[] = {
      {"one", "usb", {"usb"}, "-"},
      {"two", "=28|=40", {"=28", "=40"}, "--"},
      {"blanks around", " a | b ", {"a", "b"}, "--"},
      {"a bar in quotes", "\"a|b\"|c", {"\"a|b\"", "c"}, "--"},
      {"a doubled quote stays inside", "\"a\"\"|b\"", {"\"a\"\"|b\""}, "-"},
      {"a bar in an expression", "/a|b/", {"/a|b/"}, "p"},
      {"an expression, then more", "/a|b/ | =3", {"/a|b/", "=3"}, "p-"},
      {"two expressions", "/a/|/b/", {"/a/", "/b/"}, "pp"},
      {"a slash inside an expression", "/UART/SPI/", {"/UART/SPI/"}, "p"},
      {"an escaped slash does not close", "/a\\/|b/", {"/a\\/|b/"}, "p"},
      {"an escaped backslash before the slash does", "/a\\\\/|b", {"/a\\\\/", "b"}, "p-"},
      {"a lone slash is text", "/|x", {"/", "x"}, "--"},
      {"no closing slash: text", "/ab|cd", {"/ab", "cd"}, "--"},
      {"the empty expression", "//", {"//"}, "p"},
      {"empty ends", "|a|", {"", "a", ""}, "---"},
      {"an expression after an operator is text", "=/a|b/", {"=/a", "b/"}, "--"},
  };
  for (const TCase &c : cases) {
    std::vector<TAlternative> alternatives;
    qsizetype open = -1;
    ASSERT_TRUE(SplitAlternatives(c.Input, alternatives, open)) << c.Name;
    QStringList texts;
    QString patterns;
    for (const TAlternative &alternative : alternatives) {
      // Trimming happens here, so the cases say nothing about whether the splitter itself leaves
      // the blanks around a bar.
      texts << alternative.Text.trimmed().toString();
      patterns += alternative.Pattern ? u'p' : u'-';
    }
    EXPECT_EQ(texts, c.Texts) << c.Name;
    EXPECT_EQ(patterns, c.Patterns) << c.Name;
  }
}

// On failure the last argument receives the zero-based index of the alternative with the open
// quote. In a|"b|c the second bar lies inside the quote, so the index is 1. In the third case the
// first quote opens and the next two are a doubled quote inside, so alternative 2 stays open.
TEST(FilterSyntax, AQuoteLeftOpenIsFoundInItsAlternative) {
  const std::pair<QString, qsizetype> cases[] = {{"\"a", 0}, {"a|\"b|c", 1}, {"a|b|c\"\"\"", 2}, {"\"\"|\"", 1}};
  for (const auto &[input, which] : cases) {
    std::vector<TAlternative> alternatives;
    qsizetype open = -1;
    EXPECT_FALSE(SplitAlternatives(input, alternatives, open)) << input.toStdString();
    EXPECT_EQ(open, which) << input.toStdString();
  }
}

TEST(FilterSyntax, LexTextTakesTheQuotesAwayAndMarksTheWildcards) {
  const TLexedText plain = LexText(u"a*b?");
  EXPECT_EQ(plain.Units, "a*b?");
  // The flags run parallel to the units left after the quotes are taken away, not to the typed
  // characters.
  EXPECT_EQ(plain.Wild, (std::vector<bool>{false, true, false, true}));
  EXPECT_FALSE(plain.Quoted);
  // The first quote opens, the star and bar inside it are plain, the doubled quote gives one quote
  // character, and the next one closes. Only the question mark outside is a wildcard: eight typed
  // characters give five units.
  const TLexedText mixed = LexText(u"x\"*|\"\"\"?");
  EXPECT_EQ(mixed.Units, "x*|\"?");
  EXPECT_EQ(mixed.Wild, (std::vector<bool>{false, false, false, false, true}));
  EXPECT_TRUE(mixed.Quoted);
}

// "=" with the written operand keeps exactly the cells whose key is the text's, in a text
// column; quoted where the text would otherwise read differently.
TEST(FilterSyntax, AnOperandReadsBackAsItsText) {
  struct TCase {
    QString Text, Operand;
  };
  // Quotes are needed for a blank, a bar, a quote, a leading operator or an empty text. "/x/" and
  // "20~40" stay bare, because after "=" in a text column they are compared as text.
  const TCase cases[] = {
      {"QFN", "QFN"},
      {"PIC18F*K22", "PIC18F*K22"},
      {"Full Speed", "\"Full Speed\""},
      {"a|b", "\"a|b\""},
      {"5\" disk", "\"5\"\" disk\""},
      {"=28", "\"=28\""},
      {"<5V", "\"<5V\""},
      {"!=x", "\"!=x\""},
      {QString::fromUtf16(u"\u22655"), QString::fromUtf16(u"\"\u22655\"")},
      {"", "\"\""},
      {"a\tb", "\"a\tb\""},
      {"/x/", "/x/"},
      {"20~40", "20~40"},
  };
  // These are texts a misread operand would let through: "a" and "b" if the bar split, "28" if the
  // second "=" were an operator, "20" and "40" if the tilde made a range.
  const QStringList others = {"QFN ", "qfn", "QFN2", "Full  Speed", "a", "b", "5", "28", "x", "", "/X/", "20", "40"};
  for (const TCase &c : cases) {
    EXPECT_EQ(OperandText(c.Text), c.Operand) << c.Text.toStdString();
    TCellFilter equal("=" + OperandText(c.Text), false);
    // Stops here with the parser's message, as the matches below would prove nothing about an
    // operand that was refused.
    ASSERT_TRUE(equal.IsValid()) << c.Text.toStdString() << ": " << equal.Error().toStdString();
    EXPECT_TRUE(equal.Matches(c.Text)) << c.Text.toStdString();
    // The comparison ignores case and outer blanks, but not inner ones: "Full  Speed" with two
    // blanks differs from "Full Speed".
    EXPECT_TRUE(equal.Matches(" " + c.Text.toLower() + " ")) << c.Text.toStdString();
    for (const QString &other : others)
      EXPECT_EQ(equal.Matches(other), other.trimmed().toUpper() == c.Text.toUpper())
          << c.Text.toStdString() << " on " << other.toStdString();
    // Quoted as asked, it compares texts in a numeric column too.
    TCellFilter quoted("=" + OperandText(c.Text, true), true);
    EXPECT_TRUE(quoted.Matches(c.Text)) << c.Text.toStdString();
  }
}

}  // namespace
