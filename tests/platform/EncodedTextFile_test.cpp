// Whole text files with byte-order marks, line-end normalising and the safe file write.
#include "EncodedTextFile.h"
#include "ErrorMatchers.h"
#include "OtherUser.h"
#include "QtPrinters.h"
#include "SafeFileWrite.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>

namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// Follows text from bytes to QString and back, first in memory through DecodeText and EncodeText,
// then on disk through SaveTextFile and LoadTextFile. A byte-order mark picks the encoding on the
// way in and is written again on the way out; bytes without a whole mark are read as the 8-bit
// code page. The later tests turn to WriteFileSafely, which must replace a file whole or leave the
// old one as it was. Name and B serve the tables and the failure messages.
const char *Name(TTextEncoding e) {
  switch (e) {
  case TTextEncoding::Ansi:
    return "Ansi";
  case TTextEncoding::Utf8:
    return "Utf8";
  case TTextEncoding::Utf16LE:
    return "Utf16LE";
  case TTextEncoding::Utf16BE:
    return "Utf16BE";
  }
  return "?";
}

// The size is passed because UTF-16 bytes hold zeros, at which a QByteArray made from the pointer
// alone would stop.
QByteArray B(const char *bytes, qsizetype size) { return QByteArray(bytes, size); }

TEST(EncodedTextFile, DecodeDetectsTheMark) {
  struct TCase {
    QByteArray Bytes;
    TTextEncoding Encoding;
    QString Text;
  };
  const TCase cases[] = {
      {"", TTextEncoding::Ansi, ""},
      {"a\r\nb", TTextEncoding::Ansi, "a\r\nb"},
      {"\x80\xE9\x81", TTextEncoding::Ansi, QString::fromUtf16(u"\u20AC\u00E9\u0081")},
      {"\xEF\xBB\xBF", TTextEncoding::Utf8, ""},
      {"\xEF\xBB\xBF"
       "h\xC3\xA9\xE2\x82\xAC\n",
       TTextEncoding::Utf8, QString::fromUtf16(u"h\u00E9\u20AC\n")},
      {B("\xFF\xFE"
         "h\0\xE9\0\x3D\xD8\x00\xDE",
         10),
       TTextEncoding::Utf16LE, QString::fromUtf16(u"h\u00E9\U0001F600")},
      {B("\xFE\xFF\0h\0\xE9", 6), TTextEncoding::Utf16BE, QString::fromUtf16(u"h\u00E9")},
      {"\xEF\xBB", TTextEncoding::Ansi, QString::fromUtf16(u"\u00EF\u00BB")},  // half a mark is text
      {"\xFF", TTextEncoding::Ansi, QString::fromUtf16(u"\u00FF")},
      {"\xBB\xBF\xEF", TTextEncoding::Ansi, QString::fromUtf16(u"\u00BB\u00BF\u00EF")},
  };
  for (const TCase &c : cases) {
    const TEncodedText decoded = DecodeText(c.Bytes);
    EXPECT_EQ(decoded.Encoding, c.Encoding) << c.Bytes.toHex().constData();
    EXPECT_EQ(decoded.Text, c.Text) << c.Bytes.toHex().constData();
  }
}

TEST(EncodedTextFile, EncodeWritesTheMarkAndTheText) {
  const QString text = QString::fromUtf16(u"h\u00E9\u20AC\r\n\u4E2D");
  EXPECT_EQ(EncodeText(text, TTextEncoding::Ansi), QByteArray("h\xE9\x80\r\n?"));
  EXPECT_EQ(EncodeText(text, TTextEncoding::Utf8), QByteArray("\xEF\xBB\xBFh\xC3\xA9\xE2\x82\xAC\r\n\xE4\xB8\xAD"));
  // Fourteen bytes: two for the mark and two for each of the six characters.
  EXPECT_EQ(EncodeText(text, TTextEncoding::Utf16LE), B("\xFF\xFEh\0\xE9\0\xAC\x20\r\0\n\0\x2D\x4E", 14));
  EXPECT_EQ(EncodeText(text, TTextEncoding::Utf16BE), B("\xFE\xFF\0h\0\xE9\x20\xAC\0\r\0\n\x4E\x2D", 14));
  EXPECT_EQ(EncodeText(QString(), TTextEncoding::Ansi), QByteArray());
  // An empty text still gets its mark, so reading it back gives Utf8 and not Ansi.
  EXPECT_EQ(EncodeText(QString(), TTextEncoding::Utf8), QByteArray("\xEF\xBB\xBF"));
}

TEST(EncodedTextFile, SaveAndLoadKeepTextAndEncoding) {
  // Both texts mix \r\n, \n and \r, so a save or load that changed line ends would fail. The Ansi
  // text keeps to characters the code page holds, as any other would come back as a question mark.
  const QString unicodeText = QString::fromUtf16(u"[Partscope]\r\nMikroProgPath=C:\\x\\\n\u00E9\u4E2D\U0001F600\rend");
  const QString ansiText = QString::fromUtf16(u"[Partscope]\r\nSelection=2\n\u00E9\u20AC\u0081\rend");
  for (TTextEncoding e : {TTextEncoding::Ansi, TTextEncoding::Utf8, TTextEncoding::Utf16LE, TTextEncoding::Utf16BE}) {
    TTempDir dir;
    const QString name = dir.File("x.ini");
    const QString text = e == TTextEncoding::Ansi ? ansiText : unicodeText;
    SaveTextFile(name, text, e);
    // The raw bytes are compared before loading, so that two matching mistakes in saving and
    // loading cannot cancel out.
    EXPECT_EQ(TTempDir::Read(name), EncodeText(text, e)) << Name(e);
    const TEncodedText loaded = LoadTextFile(name);
    EXPECT_EQ(loaded.Encoding, e) << Name(e);
    EXPECT_EQ(loaded.Text, text) << Name(e);
    // Saving again over the file replaces it whole.
    SaveTextFile(name, QStringLiteral("z"), e);
    EXPECT_EQ(LoadTextFile(name).Text, QStringLiteral("z")) << Name(e);
  }
}

TEST(EncodedTextFile, LoadErrorsNameTheFile) {
  TTempDir dir;
  const QString name = dir.File("none.txt");
  EXPECT_THAT([&] { LoadTextFile(name); }, ThrowsMessage<EFOpenError>(HasSubstr(name.toStdString())));
  EXPECT_THROW(LoadTextFile(dir.Path()), EFOpenError);
}

TEST(EncodedTextFile, SaveIntoMissingFolderRaisesCreateError) {
  TTempDir dir;
  const QString name = dir.File("no/such/folder.txt");
  EXPECT_THROW(SaveTextFile(name, QStringLiteral("x"), TTextEncoding::Utf8), EFCreateError);
  EXPECT_FALSE(QFile::exists(name));
}

TEST(EncodedTextFile, NormalizeLineEnds) {
  struct TCase {
    QString Text, Expected;
  };
  // Only \r\n in that order is one line end: \r\r\n is a lone \r and a pair, giving two, and \n\r
  // is two lone ones, also giving two.
  const TCase cases[] = {
      {"", ""},
      {"abc", "abc"},
      {"a\nb", "a\r\nb"},
      {"a\rb", "a\r\nb"},
      {"a\r\nb", "a\r\nb"},
      {"a\n", "a\r\n"},
      {"\n\n", "\r\n\r\n"},
      {"\r\r\n", "\r\n\r\n"},
      {"a\n\rb", "a\r\n\r\nb"},
      {"\r", "\r\n"},
      {"x\r\n\r\ny\r", "x\r\n\r\ny\r\n"},
  };
  for (const TCase &c : cases) EXPECT_EQ(NormalizeLineEnds(c.Text), c.Expected) << c.Text.toStdString();
}

TEST(SafeFileWrite, WritesAndReplacesWholeFiles) {
  TTempDir dir;
  const QString name = dir.File("out.bin");
  // Each write is shorter than the one before, down to nothing, so a leftover tail of the old
  // contents would show.
  WriteFileSafely(name, QByteArray("first, longer contents\r\n"));
  EXPECT_EQ(TTempDir::Read(name), QByteArray("first, longer contents\r\n"));
  WriteFileSafely(name, B("x\0y", 3));
  EXPECT_EQ(TTempDir::Read(name), B("x\0y", 3));
  WriteFileSafely(name, QByteArray());
  EXPECT_EQ(TTempDir::Read(name), QByteArray());
  // Nothing but the file itself is left in the folder.
  EXPECT_EQ(QDir(dir.Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{"out.bin"});
}

TEST(SafeFileWrite, MissingFolderRaisesCreateErrorNamingTheFile) {
  TTempDir dir;
  const QString name = dir.File("missing/out.txt");
  EXPECT_THAT([&] { WriteFileSafely(name, "x"); }, ThrowsMessage<EFCreateError>(HasSubstr(name.toStdString())));
}

TEST(SafeFileWrite, DirectoryIsNotReplaced) {
  TTempDir dir;
  const QString folder = dir.File("sub");
  ASSERT_TRUE(QDir().mkpath(folder));
  // The file inside proves that the folder itself survived, and was not removed and made anew.
  dir.Write("sub/inner.txt", "kept");
  EXPECT_ANY_THROW(WriteFileSafely(folder, "x"));
  EXPECT_TRUE(QFileInfo(folder).isDir());
  EXPECT_EQ(TTempDir::Read(folder + "/inner.txt"), QByteArray("kept"));
}

TEST(SafeFileWrite, ReadOnlyFileIsNeverReplaced) {
  TTempDir dir;
  const QString name = dir.Write("ro.txt", "old bytes");
  // On POSIX systems renaming over a file needs write permission on the folder, not on the file,
  // so mode 0444 alone would not stop a replacement by rename.
  SetMode(name, 0444);
  EXPECT_THAT([&] { WriteFileSafely(name, "new bytes"); }, ThrowsMessage<EFCreateError>(HasSubstr(name.toStdString())));
  EXPECT_EQ(TTempDir::Read(name), QByteArray("old bytes"));
}

TEST(SafeFileWrite, OldContentsSurviveWhenTheWriteIsRefused) {
  struct TCase {
    const char *Name;
    mode_t DirMode, FileMode;
  };
  // Seen by another user: a read-only file in a folder anyone may write, and one in a folder
  // only its owner may write.
  const TCase cases[] = {{"read-only file, open folder", 0777, 0444}, {"read-only file, closed folder", 0755, 0444}};
  for (const TCase &c : cases) {
    TTempDir dir;
    const QString name = dir.Write("keep.txt", "old bytes");
    SetMode(dir.Path(), c.DirMode);
    SetMode(name, c.FileMode);
    {
      // The block ends the life of this object before the contents and the folder are checked.
      TAsOtherUser other;
      // GTEST_SKIP returns from the whole test, so the remaining cases are not run either.
      if (!other.Ok()) GTEST_SKIP() << "cannot change the effective user";
      EXPECT_ANY_THROW(WriteFileSafely(name, "new")) << c.Name;
    }
    EXPECT_EQ(TTempDir::Read(name), QByteArray("old bytes")) << c.Name;
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{"keep.txt"})
        << c.Name << ": temporary file left behind";
    SetMode(dir.Path(), 0700);
  }
}

}  // namespace
