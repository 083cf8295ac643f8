#include "CommandLine.h"

#include "SettingsFolderOption.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace {

struct TOptions {
  QCommandLineOption Help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit.")};
  QCommandLineOption Version{QStringLiteral("version"), QStringLiteral("Show the version and exit.")};
  QCommandLineOption SettingsDir{
      QStringLiteral("settings-dir"),
      QStringLiteral("Read and write the settings file Partscope.ini in <folder> instead of the current directory; "
                     "the folder is created when missing. \"auto\" stands for the user's configuration folder, "
                     "$XDG_CONFIG_HOME/partscope or else ~/.config/partscope."),
      QStringLiteral("folder")};
};

void Describe(QCommandLineParser &parser, const TOptions &options) {
  parser.setApplicationDescription(
      QStringLiteral("Shows the parametric table of a PIC microcontroller family, or of one family file."));
  parser.addOption(options.Help);
  parser.addOption(options.Version);
  parser.addOption(options.SettingsDir);
  parser.addPositionalArgument(
      QStringLiteral("file"),
      QStringLiteral("A family file (comma-separated, titles in the first line) to show instead of a family."),
      QStringLiteral("[file]"));
}

TCommandLine Printed(const QString &output) {
  TCommandLine command;
  command.Exit = true;
  command.Output = output;
  return command;
}

// The reason on its own line, then the usage, for standard error.
TCommandLine Refused(const QString &program, const QString &reason, const QString &usage) {
  TCommandLine command;
  command.Exit = true;
  command.ExitCode = kUsageExitCode;
  command.Errors = program + QStringLiteral(": ") + reason + QStringLiteral("\n\n") + usage;
  return command;
}

}  // namespace

QString VersionLine() { return QStringLiteral("Partscope " PARTSCOPE_VERSION); }

TCommandLine ReadCommandLine(const QStringList &arguments, const QProcessEnvironment &environment) {
  const QString program = QFileInfo(arguments.value(0, QStringLiteral("partscope"))).fileName();
  QCommandLineParser parser;
  const TOptions options;
  Describe(parser, options);
  if (!parser.parse(arguments)) return Refused(program, parser.errorText(), parser.helpText());
  if (parser.isSet(options.Help)) return Printed(parser.helpText());
  if (parser.isSet(options.Version)) return Printed(VersionLine() + u'\n');

  TCommandLine command;
  const QStringList files = parser.positionalArguments();
  if (files.size() > 1)
    return Refused(program, QStringLiteral("one file at most, not %1").arg(files.size()), parser.helpText());
  if (files.size() == 1) {
    if (files.front().isEmpty()) return Refused(program, QStringLiteral("the file name is empty"), parser.helpText());
    command.FileToOpen = QFileInfo(files.front()).absoluteFilePath();
  }

  if (parser.isSet(options.SettingsDir)) {
    const QString option = parser.value(options.SettingsDir);
    if (option.isEmpty()) return Refused(program, QStringLiteral("--settings-dir needs a folder"), parser.helpText());
    command.SettingsFolder = ResolveSettingsFolder(option, environment);
    if (command.SettingsFolder.isEmpty())
      return Refused(program,
                     QStringLiteral("--settings-dir=auto needs XDG_CONFIG_HOME or HOME set to an absolute path"),
                     parser.helpText());
    if (const QString problem = PrepareSettingsFolder(command.SettingsFolder); !problem.isEmpty())
      return Refused(program, QStringLiteral("settings folder: ") + problem, parser.helpText());
  }
  return command;
}
