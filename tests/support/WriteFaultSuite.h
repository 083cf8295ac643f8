#pragma once
// The faults that every file the program writes must survive: a read-only folder, a read-only
// file, a disk that fills up in the middle of the write, a final rename that fails (a closed or
// sticky folder). Each time the error names the problem and the old file is byte for byte what
// it was. A test file gives its writers to INSTANTIATE_TEST_SUITE_P(..., WriteFaultTest, ...).
#include "OtherUser.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QString>

#include <csignal>
#include <functional>
#include <optional>

#include <sys/resource.h>
#include <sys/stat.h>

// A writer that writes more than the small disk of the full-disk fault can take into the given
// file; it returns the message of the error it met, or an empty text when the write succeeded.
struct TWriter {
  const char *Name;
  std::function<QString(const QString &file)> Write;
};

const QByteArray kOldBytes = "[Partscope]\r\nSelection=2\r\n";

class WriteFaultTest : public ::testing::TestWithParam<TWriter> {
protected:
  QString OldFile() { return Dir.Write(QStringLiteral("target.ini"), kOldBytes); }
  // The writer's message when run as an unprivileged user; nothing when root rights cannot be
  // dropped here, so that permissions would not apply.
  std::optional<QString> WriteAsOtherUser(const QString &file) {
    TAsOtherUser guard;
    if (!guard.Ok()) return std::nullopt;
    return GetParam().Write(file);
  }
  static constexpr const char *kNoOtherUser = "cannot drop root rights here, so permissions do not apply";
  TTempDir Dir;
};

TEST_P(WriteFaultTest, AReadOnlyFolderKeepsTheOldFile) {
  const QString file = OldFile();
  SetMode(Dir.Path(), 0555);
  const std::optional<QString> written = WriteAsOtherUser(file);
  if (!written) {
    GTEST_SKIP() << kNoOtherUser;
  }
  const QString message = *written;
  SetMode(Dir.Path(), 0700);
  EXPECT_FALSE(message.isEmpty()) << "the write was reported as done";
  EXPECT_TRUE(message.contains(file)) << message.toStdString();
  EXPECT_EQ(TTempDir::Read(file), kOldBytes);
  EXPECT_EQ(QDir(Dir.Path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file left";
}

TEST_P(WriteFaultTest, AReadOnlyFileIsKept) {
  const QString file = OldFile();
  SetMode(file, 0444);
  const QString message = GetParam().Write(file);
  EXPECT_TRUE(message.contains(file)) << message.toStdString();
  EXPECT_EQ(TTempDir::Read(file), kOldBytes);
}

TEST_P(WriteFaultTest, ADiskThatFillsUpMidwayKeepsTheOldFile) {
  const QString file = OldFile();
  // The process may write files of at most 8 KB: the write fails part-way, as on a full disk.
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 8 * 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const QString message = GetParam().Write(file);
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_TRUE(message.contains(file)) << message.toStdString();
  EXPECT_EQ(TTempDir::Read(file), kOldBytes);
  EXPECT_EQ(QDir(Dir.Path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file left";
}

// What the writer writes where nothing stands in its way, to compare the in-place saves with.
inline QByteArray WrittenFreely(const TWriter &writer) {
  TTempDir free;
  const QString file = free.Write(QStringLiteral("target.ini"), kOldBytes);
  EXPECT_EQ(writer.Write(file), QString());
  return TTempDir::Read(file);
}

// A folder where the user may not make or rename files, holding a file the user may write:
// a read-only folder, or a shared folder with the sticky bit and another user's file, in which
// the temporary file can be written but not renamed over the old one.
struct TClosedFolder {
  const char *Name;
  mode_t Mode;
};
const TClosedFolder kClosedFolders[] = {{"ReadOnly", 0555}, {"SharedSticky", 01777}};

TEST_P(WriteFaultTest, AWritableFileInAClosedFolderIsWrittenInPlace) {
  const QByteArray expected = WrittenFreely(GetParam());
  ASSERT_NE(expected, kOldBytes);
  for (const TClosedFolder &folder : kClosedFolders) {
    const QString file = OldFile();
    SetMode(file, 0666);
    SetMode(Dir.Path(), folder.Mode);
    const std::optional<QString> message = WriteAsOtherUser(file);
    if (!message) {
      GTEST_SKIP() << kNoOtherUser;
    }
    SetMode(Dir.Path(), 0700);
    EXPECT_EQ(*message, QString()) << folder.Name;
    EXPECT_EQ(TTempDir::Read(file), expected) << folder.Name;
    EXPECT_EQ(QFileInfo(file).ownerId(), 0u) << folder.Name << ": the same file, not a new one";
    EXPECT_EQ(QDir(Dir.Path()).entryList(QDir::Files | QDir::Hidden).size(), 1)
        << folder.Name << ": no temporary file left";
  }
}

TEST_P(WriteFaultTest, AnInPlaceWriteThatFailsPutsTheOldBytesBack) {
  const QString file = OldFile();
  SetMode(file, 0666);
  SetMode(Dir.Path(), 0555);
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  QString message;
  {
    TAsOtherUser guard;
    if (!guard.Ok()) {
      std::signal(SIGXFSZ, oldHandler);
      GTEST_SKIP() << kNoOtherUser;
    }
    // The disk fills up part-way through the new bytes.
    rlimit small = old;
    small.rlim_cur = 8 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    message = GetParam().Write(file);
    setrlimit(RLIMIT_FSIZE, &old);
  }
  std::signal(SIGXFSZ, oldHandler);
  SetMode(Dir.Path(), 0700);
  EXPECT_TRUE(message.contains(file)) << message.toStdString();
  EXPECT_EQ(TTempDir::Read(file), kOldBytes);
}

TEST_P(WriteFaultTest, AStickyFolderKeepsAFileTheUserMayNotWrite) {
  const QString file = OldFile();
  SetMode(Dir.Path(), 01777);
  SetMode(file, 0644);
  const std::optional<QString> message = WriteAsOtherUser(file);
  if (!message) {
    GTEST_SKIP() << kNoOtherUser;
  }
  EXPECT_TRUE(message->contains(file)) << message->toStdString();
  EXPECT_EQ(TTempDir::Read(file), kOldBytes);
  EXPECT_EQ(QDir(Dir.Path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file left";
}
