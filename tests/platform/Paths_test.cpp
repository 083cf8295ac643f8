// File and path helpers.
#include "Paths.h"
#include "QtPrinters.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <QDir>

namespace {

// A delimiter already there is not doubled. The extension starts at the last dot of the file name
// alone: "a.tar.gz" loses only ".gz", and the dot in the folder "/x.d" is left alone.
TEST(Paths, NameHelpers) {
  EXPECT_EQ(IncludeTrailingPathDelimiter("/a/b"), "/a/b/");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/a/b/"), "/a/b/");
  EXPECT_EQ(ExtractFileName("/a/b.c/PIC16 MCU.csv"), "PIC16 MCU.csv");
  EXPECT_EQ(ExtractFileName("plain"), "plain");
  EXPECT_EQ(ExtractFileName("/a/"), "");
  EXPECT_EQ(ChangeFileExt("/usr/bin/Partscope", ".ini"), "/usr/bin/Partscope.ini");
  EXPECT_EQ(ChangeFileExt("/x/Partscope.exe", ".ini"), "/x/Partscope.ini");
  EXPECT_EQ(ChangeFileExt("/x.d/Partscope", ".ini"), "/x.d/Partscope.ini");
  EXPECT_EQ(ChangeFileExt("/x/a.tar.gz", ".ini"), "/x/a.tar.ini");
}

// An empty file counts as a file; a folder and an empty path do not.
TEST(Paths, FileExistsOnlyForFiles) {
  TTempDir dir;
  EXPECT_TRUE(FileExists(dir.Write("f.csv", "x")));
  EXPECT_TRUE(FileExists(dir.Write("empty.csv", "")));
  EXPECT_FALSE(FileExists(dir.Path()));
  EXPECT_FALSE(FileExists(dir.File("missing.csv")));
  EXPECT_FALSE(FileExists(QString()));
}

TEST(Paths, CurrentDirAndProgramFile) {
  EXPECT_EQ(QDir(GetCurrentDir()).canonicalPath(), QDir::current().canonicalPath());
  // The program path is shared by the whole process, so it is saved here and put back at the end
  // for the tests that follow.
  const QString saved = ProgramFilePath();
  EXPECT_FALSE(saved.isEmpty());
  SetProgramFilePath("/opt/x/Partscope");
  EXPECT_EQ(ProgramFilePath(), "/opt/x/Partscope");
  SetProgramFilePath(saved);
}

// Installed, the sample families lie under share/ beside bin/; in a build folder, a link named
// "families" beside the program leads to them. A plain folder of that name is no such link.
TEST(Paths, DefaultDataDirectoryIsFoundFromTheProgramFile) {
  TTempDir root;
  const QString saved = ProgramFilePath();
  QDir(root.Path()).mkpath("prefix/bin");
  QDir(root.Path()).mkpath("build/families");
  QDir(root.Path()).mkpath("src/data");
  QDir(root.Path()).mkpath("linked");
  ASSERT_TRUE(QFile::link(root.File("src/data"), root.File("linked/families")));
  struct Case {
    const char *program;
    QString expected;
  } cases[] = {
      {"prefix/bin/Partscope", root.File("prefix/share/partscope/families/")},
      {"build/Partscope", root.File("share/partscope/families/")},
      {"linked/Partscope", root.File("src/data/")},
  };
  // The installed path is built from the program's place without needing to exist: prefix/share is
  // never created, yet it is the answer. For build/Partscope the plain folder "families" is passed
  // over and the answer lies beside build; only the link is followed, to src/data.
  for (const Case &c : cases) {
    SetProgramFilePath(root.File(c.program));
    EXPECT_EQ(DefaultDataDirectory(), c.expected) << c.program;
  }
  SetProgramFilePath(saved);
}

}  // namespace
