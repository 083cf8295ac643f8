// What the command line asks for: help, version and errors end the program with their text and
// exit code and touch nothing; otherwise the settings folder (made ready) and the file to show.
#include "CommandLine.h"
#include "OtherUser.h"
#include "QtPrinters.h"
#include "SettingsFolderOption.h"
#include "WorkFolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Starts from an empty environment, so a HOME or XDG_CONFIG_HOME of the test run itself cannot
// reach a case. A name given twice keeps its last value.
QProcessEnvironment Environment(const std::vector<std::pair<QString, QString>> &variables) {
  QProcessEnvironment environment;
  for (const auto &[name, value] : variables) environment.insert(name, value);
  return environment;
}

class CommandLineTest : public ::testing::Test {
protected:
  // Puts a program path first, since ReadCommandLine takes the whole argument list as main gets
  // it. The list is taken by value, so the case's own stays as written for its trace. Without an
  // environment given, no variable is set at all.
  TCommandLine Read(QStringList arguments, const QProcessEnvironment &environment = {}) {
    arguments.prepend(QStringLiteral("/usr/bin/partscope"));
    return ReadCommandLine(arguments, environment);
  }
  // What a call left in the work folder; names that begin with a dot are not listed, as
  // QDir::Hidden is not asked for.
  QStringList Entries() const { return QDir(Work.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }

  TWorkFolder Work;  // the current directory
};

// Each of these prints and ends the program before any folder is made or file is looked at.
TEST_F(CommandLineTest, HelpVersionAndErrorsEndTheProgramAndTouchNothing) {
  struct TCase {
    QStringList Arguments;
    int ExitCode;
    const char *Output;  // a pattern; empty: nothing on standard output
    const char *Errors;  // a pattern; empty: nothing on standard error
  };
  // Two levels deep, so that making even the parent alone would show up in Entries().
  const QString unmade = QStringLiteral("unmade/settings");
  // The order of the checks shows here: -h wins over two files, which alone are an error, while an
  // unknown option wins over --help. A file after "--" counts with those before it, so "a.csv --
  // b.csv" is two.
  const TCase cases[] = {
      {{"--help"}, 0, "^Usage: \\S+ \\[options\\] \\[file\\]\n(.|\n)*--settings-dir <folder>", ""},
      {{"-h", "--settings-dir", unmade, "a.csv", "b.csv"}, 0, "^Usage: ", ""},
      {{"--version"}, 0, "^Partscope \\d+\\.\\d+\\.\\d+\n$", ""},
      {{"--version", "--settings-dir=" + unmade}, 0, "^Partscope ", ""},
      {{"--bogus"}, 2, "", "^partscope: Unknown option 'bogus'\\.\n\nUsage: "},
      {{"-x", "--help"}, 2, "", "^partscope: Unknown option 'x'\\.\n\nUsage: "},
      {{"--settings-dir"}, 2, "", "^partscope: Missing value after '--settings-dir'\\.\n\nUsage: "},
      {{"--settings-dir="}, 2, "", "^partscope: --settings-dir needs a folder\n\nUsage: "},
      {{"--settings-dir", ""}, 2, "", "^partscope: --settings-dir needs a folder\n"},
      {{"a.csv", "b.csv"}, 2, "", "^partscope: one file at most, not 2\n\nUsage: "},
      {{"--settings-dir", unmade, "a.csv", "--", "b.csv"}, 2, "", "^partscope: one file at most, not 2\n"},
      {{""}, 2, "", "^partscope: the file name is empty\n"},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Arguments.join(u' ').toStdString());
    const TCommandLine command = Read(c.Arguments);
    EXPECT_TRUE(command.Exit);
    EXPECT_EQ(command.ExitCode, c.ExitCode);
    // An empty pattern has to be a case of its own: as a regular expression it would match any
    // text, and unexpected output would pass.
    const auto matches = [](const QString &text, const char *pattern) {
      return *pattern ? QRegularExpression(QString::fromUtf8(pattern)).match(text).hasMatch() : text.isEmpty();
    };
    EXPECT_TRUE(matches(command.Output, c.Output)) << command.Output.toStdString();
    EXPECT_TRUE(matches(command.Errors, c.Errors)) << command.Errors.toStdString();
    // Checked after each case and not once at the end, so the trace names the command line that
    // made something.
    EXPECT_EQ(Entries(), QStringList());
  }
}

TEST_F(CommandLineTest, AFileToShowIsTakenAbsoluteWhereverItStands) {
  struct TCase {
    QStringList Arguments;
    QString File;  // relative to the current directory
  };
  // "sub" does not exist: the path is cleaned as text, so "sub/../Family One.CSV" becomes "Family
  // One.CSV" in the work folder without a look at the disk.
  const TCase cases[] = {
      {{}, {}},
      {{"export.csv"}, "export.csv"},
      {{"sub/../Family One.CSV"}, "Family One.CSV"},
      {{"--", "--help"}, "--help"},  // after "--" nothing is an option
      {{"--", "-"}, "-"},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Arguments.join(u' ').toStdString());
    const TCommandLine command = Read(c.Arguments);
    EXPECT_FALSE(command.Exit);
    EXPECT_EQ(command.Output + command.Errors, QString());
    // With no file on the command line the name must stay empty, so that case is kept out of the
    // path building.
    EXPECT_EQ(command.FileToOpen, c.File.isEmpty() ? QString() : QDir::cleanPath(Work.File(c.File)));
    EXPECT_EQ(command.SettingsFolder, QString()) << "the current directory";
  }
  EXPECT_EQ(Entries(), QStringList()) << "the file is not looked at here";

  // A path that is absolute already comes back unchanged, not joined to the current directory.
  const QString absolute = QStringLiteral("/elsewhere/x.csv");
  EXPECT_EQ(Read({absolute}).FileToOpen, absolute);
}

// The folder in every form the option takes; missing folders are made with their parents.
TEST_F(CommandLineTest, TheSettingsFolderIsMadeReadyAndGivenAbsolute) {
  // Only the paths are built here; neither folder exists yet, so the "auto" cases also have to
  // make the parents.
  const QString home = Work.File(QStringLiteral("home"));
  const QString config = Work.File(QStringLiteral("config"));
  struct TCase {
    QStringList Arguments;
    QProcessEnvironment Environment;
    QString Folder;
  };
  // XDG_CONFIG_HOME wins over HOME when both are usable, and HOME gets "/.config" added. Only the
  // bare word "auto" has this meaning: "./auto" is a plain folder of that name in the current
  // directory. The cases share one work folder, so the second that expects home/.config/partscope
  // finds it made by the one before, which must be accepted too.
  const TCase cases[] = {
      {{"--settings-dir", "a/b"}, {}, Work.File("a/b")},
      {{"--settings-dir=c"}, {}, Work.File("c")},
      {{"--settings-dir", Work.File("d/./e/")}, {}, Work.File("d/e")},
      {{"f.csv", "--settings-dir", "g"}, {}, Work.File("g")},
      {{"--settings-dir", "auto"}, Environment({{"XDG_CONFIG_HOME", config}, {"HOME", home}}), config + "/partscope"},
      {{"--settings-dir=auto"}, Environment({{"HOME", home}}), home + "/.config/partscope"},
      // A relative XDG_CONFIG_HOME is no valid setting and is passed over.
      {{"--settings-dir=auto"}, Environment({{"XDG_CONFIG_HOME", "rel"}, {"HOME", home}}), home + "/.config/partscope"},
      {{"--settings-dir=./auto"}, Environment({{"HOME", home}}), Work.File("auto")},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Arguments.join(u' ').toStdString());
    const TCommandLine command = Read(c.Arguments, c.Environment);
    EXPECT_FALSE(command.Exit) << command.Errors.toStdString();
    EXPECT_EQ(command.SettingsFolder, c.Folder);
    // Asked on the disk, since a right path in SettingsFolder alone does not show that the folder
    // was made.
    EXPECT_TRUE(QFileInfo(c.Folder).isDir());
  }
  EXPECT_FALSE(QFileInfo::exists(Work.File(QStringLiteral("rel")))) << "nothing made for the passed-over variable";
}

TEST_F(CommandLineTest, ASettingsFolderThatCannotBeUsedIsAnErrorOnStandardError) {
  // A file where the option expects a folder: named itself it is "not a folder", and as a parent
  // it makes the creation fail.
  Work.Write(QStringLiteral("plain"), "x");
  const QString locked = Work.File(QStringLiteral("locked"));
  ASSERT_TRUE(QDir(Work.Path()).mkdir(QStringLiteral("locked")));
  // The command lines are read as another user below, who must be able to enter the work folder;
  // otherwise each case would fail here and not at its own obstacle.
  SetMode(Work.Path(), 0755);
  // Read and enter but no write: the folder is found, yet nothing can be made in it.
  SetMode(locked, 0555);
  struct TCase {
    QStringList Arguments;
    QProcessEnvironment Environment;
    QString Errors;
  };
  // A relative folder is named by its absolute path in the message, followed by the system's own
  // reason. In the last case XDG_CONFIG_HOME is relative and HOME is not set, so "auto" has
  // nothing to go by.
  const TCase cases[] = {
      {{"--settings-dir", "plain"}, {}, "partscope: settings folder: " + Work.File("plain") + " is not a folder"},
      {{"--settings-dir", "plain/sub"},
       {},
       "partscope: settings folder: cannot create " + Work.File("plain/sub") + ": Not a directory"},
      {{"--settings-dir", "locked"},
       {},
       "partscope: settings folder: cannot write to " + locked + ": Permission denied"},
      {{"--settings-dir", "locked/new"},
       {},
       "partscope: settings folder: cannot create " + locked + "/new: Permission denied"},
      {{"--settings-dir=auto"},
       Environment({{"XDG_CONFIG_HOME", "rel"}}),
       "partscope: --settings-dir=auto needs XDG_CONFIG_HOME or HOME set to an absolute path"},
  };
  // The reason, a blank line and the usage, as after every other command line that cannot be
  // followed.
  const QString usage = Read({QStringLiteral("--help")}).Output;
  ASSERT_TRUE(usage.startsWith(QStringLiteral("Usage: "))) << usage.toStdString();
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Arguments.join(u' ').toStdString());
    // Declared outside the block so that the result outlives the change of user, which is needed
    // for the one call only.
    TCommandLine command;
    {
      TAsOtherUser other;  // so that the locked folder is locked for root too
      // GTEST_SKIP returns from the whole test, not from this case alone: with root's rights the
      // mode 0555 would stop nothing.
      if (!other.Ok()) GTEST_SKIP() << "cannot drop root rights here, so permissions do not apply";
      command = Read(c.Arguments, c.Environment);
    }
    EXPECT_TRUE(command.Exit);
    EXPECT_EQ(command.ExitCode, kUsageExitCode);
    EXPECT_EQ(command.Errors, c.Errors + QStringLiteral("\n\n") + usage);
    EXPECT_EQ(command.Output, QString());
  }
  EXPECT_EQ(QDir(locked).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
  // Write permission is given back, because entries cannot be removed from a folder that lacks it.
  SetMode(locked, 0755);
}

// View options open the window on that view; an output option prints it without a window, and
// a settings folder is then only looked in, never made.
TEST_F(CommandLineTest, ViewOptionsNameTheViewToOpenOrToPrint) {
  // The view options alone fill View and leave Windowless empty; the --list case below has it the
  // other way round.
  TCommandLine command = Read({"--family", "PIC18 MCU", "--hide", "USB"});
  ASSERT_FALSE(command.Exit);
  ASSERT_TRUE(command.View);
  EXPECT_FALSE(command.Windowless);
  EXPECT_EQ(command.View->Family, "PIC18 MCU");
  EXPECT_EQ(command.View->View.HiddenTitles, QStringList{"USB"});

  // With a view option the file goes into the view, and FileToOpen stays empty so that it is not
  // opened twice. The same file without such an option gives no View.
  command = Read({"a.csv", "--words", "x"});
  ASSERT_TRUE(command.View);
  EXPECT_EQ(command.View->File, Work.File("a.csv"));
  EXPECT_EQ(command.FileToOpen, QString());  // the view shows it
  EXPECT_FALSE(Read({"a.csv"}).View);

  // "unmade" does not exist and is no error here, unlike a folder that cannot be made for a
  // window. The data folder "d" is missing too and is just given as an absolute path.
  command = Read({"--all-families", "--list", "--format", "tsv", "--settings-dir", "unmade", "--data-dir", "d"});
  ASSERT_FALSE(command.Exit) << command.Errors.toStdString();
  // Has to stop the test on failure, as the lines below reach through Windowless.
  ASSERT_TRUE(command.Windowless);
  EXPECT_FALSE(command.View);
  EXPECT_EQ(command.Windowless->View.Source, TViewSource::AllFamilies);
  EXPECT_EQ(command.Windowless->Output, TViewOutput::List);
  EXPECT_EQ(command.Windowless->Format, TListFormat::Tsv);
  EXPECT_EQ(command.Windowless->DataDirectory, Work.File("d"));
  EXPECT_EQ(Entries(), QStringList());

  // --export makes the run windowless just as --list does, and its file name is taken relative to
  // the current directory.
  command = Read({"--export", "out.csv", "--export-format", "family", "--family", "PIC16 MCU"});
  ASSERT_TRUE(command.Windowless);
  EXPECT_EQ(command.Windowless->Output, TViewOutput::Export);
  EXPECT_EQ(command.Windowless->ExportFile, Work.File("out.csv"));
  EXPECT_EQ(command.Windowless->ExportFormat, TExportFormat::FamilyFile);
}

}  // namespace
