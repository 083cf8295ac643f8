// The real program started with options: --help, --version and a wrong command line print and
// end without a window system and without touching a file; --settings-dir moves the settings
// file; a file named on the command line is shown and the family stored last is not stored.
#include "FileReads.h"
#include "ProgramRun.h"
#include "SettingsBytes.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QRegularExpression>

namespace {

class StartOptionsTest : public ::testing::Test {
protected:
  TProgramStart Start(const QStringList &arguments) const {
    return TProgramStart{QStringLiteral(PARTSCOPE_EXE), Work.Path(), arguments};
  }
  QStringList Entries(const QString &folder) const {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  }
  TTempDir Work;
};

TEST_F(StartOptionsTest, HelpVersionAndAWrongCommandLineNeedNoDisplayAndTouchNoFile) {
  // A window system that is not there: a program that opened a window would abort.
  QProcessEnvironment noDisplay = QProcessEnvironment::systemEnvironment();
  noDisplay.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  noDisplay.remove(QStringLiteral("DISPLAY"));
  noDisplay.remove(QStringLiteral("WAYLAND_DISPLAY"));
  noDisplay.insert(QStringLiteral("HOME"), Work.File(QStringLiteral("home")));
  noDisplay.remove(QStringLiteral("XDG_CONFIG_HOME"));
  struct TCase {
    QStringList Arguments;
    int ExitCode;
    const char *Output, *Errors;  // patterns; empty: nothing
  };
  const TCase cases[] = {
      {{"--help"}, 0, "^Usage: \\S*Partscope \\[options\\] \\[file\\]\n(.|\n)*--settings-dir <folder>", ""},
      {{"--version", "--settings-dir=auto"}, 0, "^Partscope \\d+\\.\\d+\\.\\d+\n$", ""},
      {{"--settings-dir", "made", "-h"}, 0, "^Usage: ", ""},
      {{"--no-such-option"}, 2, "", "^Partscope: Unknown option 'no-such-option'\\.\n\nUsage: "},
      {{"a.csv", "b.csv", "--settings-dir=auto"}, 2, "", "^Partscope: one file at most, not 2\n"},
      {{"--settings-dir="}, 2, "", "^Partscope: --settings-dir needs a folder\n"},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Arguments.join(u' ').toStdString());
    TProgramStart start = Start(c.Arguments);
    start.Environment = noDisplay;
    const TProgramEnd end = RunProgramToEnd(start);
    EXPECT_EQ(end.ExitCode, c.ExitCode) << end.Errors.toStdString();
    const auto matches = [](const QByteArray &text, const char *pattern) {
      return *pattern ? QRegularExpression(QString::fromUtf8(pattern)).match(QString::fromUtf8(text)).hasMatch()
                      : text.isEmpty();
    };
    EXPECT_TRUE(matches(end.Output, c.Output)) << end.Output.toStdString();
    EXPECT_TRUE(matches(end.Errors, c.Errors)) << end.Errors.toStdString();
    EXPECT_EQ(Entries(Work.Path()), QStringList());
  }
}

TEST_F(StartOptionsTest, TheSettingsFolderHoldsTheSettingsReadAndWritten) {
  const QString folder = Work.File(QStringLiteral("settings"));
  QDir().mkpath(folder);
  Work.Write(QStringLiteral("settings/Partscope.ini"), SettingsFileBytes(PARTSCOPE_SAMPLE_DATA, "0x2"));
  TProgramStart start = Start({QStringLiteral("--settings-dir"), QStringLiteral("settings")});
  start.SettingsFile = folder + QStringLiteral("/Partscope.ini");
  // The stored family is loaded from the folder's settings and stored back there as decimal.
  const QByteArray settings = RunProgramUntil(start, [](const QByteArray &s) { return s.contains("Selection=2\r\n"); });
  EXPECT_EQ(settings, SettingsFileBytes(PARTSCOPE_SAMPLE_DATA, "2"));
  EXPECT_EQ(Entries(Work.Path()), QStringList{QStringLiteral("settings")});

  // A folder that is not there yet is made, and a first run writes its settings in it.
  start = Start({QStringLiteral("--settings-dir=new/deeper")});
  start.SettingsFile = Work.File(QStringLiteral("new/deeper/Partscope.ini"));
  EXPECT_EQ(RunProgramUntil(start, [](const QByteArray &s) { return s.contains("MikroProgPath"); }),
            SettingsFileBytes(PARTSCOPE_SAMPLE_DATA "/"));
  EXPECT_EQ(QDir(Work.Path()).entryList(QDir::Files), QStringList());

  // Onto a file: an error, and nothing is written.
  Work.Write(QStringLiteral("plain"), "x");
  const TProgramEnd end = RunProgramToEnd(Start({QStringLiteral("--settings-dir=plain")}));
  EXPECT_EQ(end.ExitCode, 2);
  EXPECT_TRUE(end.Errors.startsWith("Partscope: settings folder: " + Work.File(QStringLiteral("plain")).toUtf8() +
                                    " is not a folder\n\nUsage: "))
      << end.Errors.toStdString();
  EXPECT_EQ(TTempDir::Read(Work.File(QStringLiteral("plain"))), "x");
}

// The stored family would be loaded and stored back as "Selection=2" before the file is read,
// were it loaded; the file is read twice, once to look at it and once by the loader.
TEST_F(StartOptionsTest, AFileArgumentIsShownAndTheStoredFamilyIsNeitherLoadedNorStored) {
  const QByteArray stored = SettingsFileBytes(PARTSCOPE_SAMPLE_DATA, "0x2");
  Work.Write(QStringLiteral("Partscope.ini"), stored);
  const QString file = Work.Write(QStringLiteral("export.csv"), "Product,Pin Count\r\nPIC16F84A,18\r\n");
  TFileReads reads(file);
  QProcess program;
  program.setWorkingDirectory(Work.Path());
  program.start(QStringLiteral(PARTSCOPE_EXE), {QStringLiteral("export.csv")});
  ASSERT_TRUE(program.waitForStarted(10000));
  EXPECT_TRUE(reads.WaitFor(2)) << "the program never read the file";
  EXPECT_EQ(program.state(), QProcess::Running);
  program.kill();
  program.waitForFinished(10000);
  EXPECT_EQ(SettingsFileIn(Work.Path()), stored);
}

}  // namespace
