// The text box: positions with CR LF line ends, the lines as shown, the modified flag and
// the typed characters.
#include "EditFileTextBox.h"
#include "EditfileEnglish.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextBlock>

namespace {

struct TTextBoxFixture : ::testing::Test {
  TEditFileTextBox Box;
  std::vector<char16_t> Typed;
  int Changes = 0;

  TTextBoxFixture() {
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(11);
    Box.setFont(font);
    Box.resize(300, 200);
    Box.OnKeyPress = [this](char16_t c) { Typed.push_back(c); };
    Box.OnChange = [this] { ++Changes; };
    Box.show();
    Box.activateWindow();
    Box.setFocus();
  }
  // The selected text as the logic sees it: line ends as CR LF.
  QString Selected() const { return Box.textCursor().selectedText().replace(QChar::ParagraphSeparator, "\r\n"); }
};

TEST_F(TTextBoxFixture, TextPositionsCountALineEndAsTwo) {
  const QString text = "ab\r\ncd\r\n\r\nef";
  Box.SetText(text);
  EXPECT_EQ(Box.Text(), text);
  struct TCase {
    qsizetype Start, Length;
    QString Selected;
  };
  const TCase cases[] = {
      {0, 2, "ab"}, {4, 2, "cd"}, {1, 4, "b\r\nc"}, {2, 2, "\r\n"}, {10, 2, "ef"}, {8, 4, "\r\nef"}, {0, 12, text},
  };
  for (const TCase &c : cases) {
    Box.SetSelStart(c.Start);
    EXPECT_EQ(Box.SelLength(), 0);
    EXPECT_EQ(Box.SelStart(), c.Start);
    Box.SetSelLength(c.Length);
    EXPECT_EQ(Selected(), c.Selected) << c.Start << "," << c.Length;
    EXPECT_EQ(Box.SelStart(), c.Start);
    EXPECT_EQ(Box.SelLength(), c.Length);
    EXPECT_EQ(Box.Text().mid(Box.SelStart(), Box.SelLength()), c.Selected) << "positions of the whole text";
  }
  // Between CR and LF, and past the end: the end of the line, the end of the text.
  Box.SetSelStart(3);
  EXPECT_EQ(Box.SelStart(), 2);
  Box.SetSelStart(99);
  EXPECT_EQ(Box.SelStart(), 12);
}

TEST_F(TTextBoxFixture, ASelectionMadeByTheUserIsReadInTextPositions) {
  Box.SetText("ab\r\ncd");
  QTest::keyClick(&Box, Qt::Key_End);
  QTest::keyClick(&Box, Qt::Key_Left, Qt::ShiftModifier);
  QTest::keyClick(&Box, Qt::Key_Right, Qt::ShiftModifier);  // back to nothing selected
  QTest::keyClick(&Box, Qt::Key_Right, Qt::ShiftModifier);  // the line end
  QTest::keyClick(&Box, Qt::Key_Right, Qt::ShiftModifier);  // and "c"
  EXPECT_EQ(Box.SelStart(), 2);
  EXPECT_EQ(Box.SelLength(), 3);
}

TEST_F(TTextBoxFixture, TextKeepsEveryCharacterAndTheLastLineEnd) {
  const QString text = QString::fromUtf8(
      "a\xC2\xA0"
      "b\tc\r\n\xF0\x9F\x98\x80\r\n");  // no-break space, tab, emoji
  Box.SetText(text);
  EXPECT_EQ(Box.Text(), text);
  Box.SetText("no end");
  EXPECT_EQ(Box.Text(), "no end");
}

// Only CR LF, CR and LF end a line. U+2029 (which the document would take as a line end),
// U+FDD0 and U+FDD1 (its frame marks) are characters of the line like any other: they come
// back from Text, Line, copy and paste, and every position after them stays where it is.
TEST_F(TTextBoxFixture, ParagraphSeparatorAndFrameMarksAreOrdinaryCharacters) {
  const QString held = QStringLiteral("a\u2029b\uFDD0c\uFDD1\r\nx\u2029\u2029abc");
  Box.SetText(held);
  EXPECT_EQ(Box.Text(), held);
  EXPECT_EQ(Box.document()->blockCount(), 2) << "one line end, two lines";
  ASSERT_EQ(Box.LineCount(), 2);
  EXPECT_EQ(Box.Line(0), QStringLiteral("a\u2029b\uFDD0c\uFDD1"));
  EXPECT_EQ(Box.Line(1), QStringLiteral("x\u2029\u2029abc"));
  const qsizetype abc = held.indexOf(QStringLiteral("abc"));
  Box.SetSelStart(abc);
  Box.SetSelLength(3);
  EXPECT_EQ(Box.textCursor().selectedText(), QStringLiteral("abc"));
  EXPECT_EQ(Box.SelStart(), abc);

  // Copied and pasted, by the user.
  Box.SetSelStart(0);
  Box.SetSelLength(6);
  QTest::keyClick(&Box, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("a\u2029b\uFDD0c\uFDD1"));
  QApplication::clipboard()->setText(QStringLiteral("<\uFDD1\u2029\uFDD0>\n"));
  Box.SetSelStart(Box.Text().size());
  QTest::keyClick(&Box, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Box.Text(), held + QStringLiteral("<\uFDD1\u2029\uFDD0>\r\n"));
  EXPECT_TRUE(Box.Modified());
  QTest::keyClick(&Box, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Box.Text(), held) << "the paste is one step to undo";

  // What the user types next to such a character is what was typed.
  Box.SetText(QStringLiteral("\u2029"));
  Box.SetSelStart(1);
  QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("\uFFFD"));
  QApplication::sendEvent(&Box, &typed);
  QTest::keyClicks(&Box, "q");
  EXPECT_EQ(Box.Text(), QStringLiteral("\u2029\uFFFDq"));
}

TEST_F(TTextBoxFixture, OnlyTheUsersEditsSetTheModifiedFlag) {
  Box.SetText("abc");
  EXPECT_FALSE(Box.Modified()) << "the program's replacement";
  EXPECT_FALSE(Box.document()->isUndoAvailable()) << "an undo cannot bring back the old text";
  const int changesAfterLoad = Changes;
  EXPECT_GE(changesAfterLoad, 1) << "the program's change is notified too";

  QTest::keyClick(&Box, Qt::Key_End);
  QTest::keyClicks(&Box, "d");
  EXPECT_TRUE(Box.Modified());
  EXPECT_EQ(Box.Text(), "abcd");
  EXPECT_GT(Changes, changesAfterLoad);

  Box.SetModified(false);
  QTest::keyClick(&Box, Qt::Key_Z, Qt::ControlModifier);  // undo back to the loaded text
  EXPECT_EQ(Box.Text(), "abc");
  EXPECT_TRUE(Box.Modified()) << "an undo is a change the user made";

  struct TEdit {
    const char *Name;
    std::function<void()> Do;
  };
  const TEdit edits[] = {
      {"backspace", [&] { QTest::keyClick(&Box, Qt::Key_Backspace); }},
      {"delete",
       [&] {
         Box.SetSelStart(0);
         QTest::keyClick(&Box, Qt::Key_Delete);
       }},
      {"cut",
       [&] {
         Box.SetSelStart(0);
         Box.SetSelLength(1);
         QTest::keyClick(&Box, Qt::Key_X, Qt::ControlModifier);
       }},
      {"paste",
       [&] {
         QApplication::clipboard()->setText("p");
         QTest::keyClick(&Box, Qt::Key_V, Qt::ControlModifier);
       }},
  };
  for (const TEdit &edit : edits) {
    Box.SetText("abc");
    Box.SetSelStart(3);
    const QString before = Box.Text();
    edit.Do();
    EXPECT_NE(Box.Text(), before) << edit.Name;
    EXPECT_TRUE(Box.Modified()) << edit.Name;
  }
  Box.Clear();
  Box.SetModified(false);
  Box.SetText("x");
  Box.Clear();
  EXPECT_FALSE(Box.Modified());
  EXPECT_EQ(Box.Text(), "");
}

TEST_F(TTextBoxFixture, LinesAreTheRowsAsShown) {
  EXPECT_EQ(Box.LineCount(), 0) << "an empty text has no line";
  const QString longLine = QString("word ").repeated(30);  // 150 characters: wraps in 300 pixels
  Box.SetText("short\r\n" + longLine + "\r\n\r\nlast\r\n");
  const qsizetype count = Box.LineCount();
  ASSERT_GE(count, 6) << "the long line wraps over two rows at least";
  QStringList lines;
  for (qsizetype i = 0; i < count; ++i) lines << Box.Line(i);
  EXPECT_EQ(lines.front(), "short");
  EXPECT_EQ(lines.back(), "last") << "no line for the empty line after the final line end";
  EXPECT_EQ(lines[count - 2], "");
  EXPECT_EQ(lines.mid(1, count - 3).join(""), longLine) << "the rows together are the line";
  for (const QString &row : lines.mid(1, count - 3)) EXPECT_LT(row.size(), longLine.size());

  // Far below the visible rows, a long line still counts as its rows, also after the width
  // changed (which drops the rows laid out so far).
  Box.SetText(QString("line\r\n").repeated(500) + longLine);
  EXPECT_EQ(Box.LineCount(), 500 + (count - 3));
  Box.resize(900, 200);
  Box.resize(300, 200);
  EXPECT_EQ(Box.LineCount(), 500 + (count - 3));
  Box.SetText("short\r\n" + longLine + "\r\n\r\nlast\r\n");

  Box.resize(900, 200);  // wider: fewer rows
  EXPECT_LT(Box.LineCount(), count);
  Box.SetText("\r\n");
  EXPECT_EQ(Box.LineCount(), 1);
  EXPECT_EQ(Box.Line(0), "");
}

TEST_F(TTextBoxFixture, TypedCharactersArriveBeforeTheTextBoxActs) {
  Box.SetText("");
  QTest::keyClicks(&Box, "a");
  for (const Qt::Key key : {Qt::Key_F, Qt::Key_N, Qt::Key_P, Qt::Key_S})
    QTest::keyClick(&Box, key, Qt::ControlModifier);
  QTest::keyClick(&Box, Qt::Key_Tab);
  QTest::keyClick(&Box, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(Typed, (std::vector<char16_t>{u'a', kCtrlF, kCtrlN, kCtrlP, kCtrlS, u'\t', u'\r'}));
  EXPECT_EQ(Box.Text(), "a\t\r\n") << "control characters insert nothing; Tab and Shift+Enter do";
}

// Ctrl with a letter key gives the letter's control code whatever the keyboard layout: a
// layout of Latin letters by the letter (so Ctrl+A on a French keyboard is Ctrl+A), another
// layout by the key's place, the letter that key has on a US keyboard.
TEST_F(TTextBoxFixture, ControlLettersMatchTheKeyInEveryLayout) {
  struct TCase {
    const char *Layout;
    int Key;  // what the layout makes of the key
    QString Text;
    quint32 ScanCode;  // the key's place
    char16_t Code;
  };
  const TCase cases[] = {
      {"US, F", Qt::Key_F, "\x06", 41, kCtrlF},
      {"Russian, the F key", 0x0424, QStringLiteral("\u0444"), 41, kCtrlF},
      {"Russian, the N key", 0x0422, QStringLiteral("\u0442"), 57, kCtrlN},
      {"Greek, the P key", 0x03A0, QStringLiteral("\u03C0"), 33, kCtrlP},
      {"Greek, the S key", 0x03A3, QStringLiteral("\u03C3"), 39, kCtrlS},
      {"Hebrew, the S key", 0x05D3, QStringLiteral("\u05D3"), 39, kCtrlS},
      {"French, A on the Q key", Qt::Key_A, "\x01", 24, 1},
  };
  Box.SetText("");
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Layout);
    Typed.clear();
    QKeyEvent press(QEvent::KeyPress, c.Key, Qt::ControlModifier, c.ScanCode, 0, 0, c.Text);
    QApplication::sendEvent(&Box, &press);
    EXPECT_EQ(Typed, std::vector<char16_t>{c.Code});
  }
  EXPECT_EQ(Box.Text(), "") << "nothing is inserted";
  Typed.clear();
  QKeyEvent digit(QEvent::KeyPress, Qt::Key_1, Qt::ControlModifier, 10, 0, 0, "1");
  QApplication::sendEvent(&Box, &digit);
  EXPECT_TRUE(Typed.empty()) << "Ctrl with a key that is no letter gives nothing";
}

}  // namespace
