// File and path helpers.
#include "QtPrinters.h"
#include "Paths.h"
#include "TempDir.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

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
  const QString saved = ProgramFilePath();
  EXPECT_FALSE(saved.isEmpty());
  SetProgramFilePath("/opt/x/Partscope");
  EXPECT_EQ(ProgramFilePath(), "/opt/x/Partscope");
  SetProgramFilePath(saved);
}

}  // namespace
