/*
 * Turns the process arguments into one command record: text to print with an exit code, a run
 * without a window, or what the window should open on. The options are described to the parser,
 * the line is parsed, and help and version are answered before the view and output options are
 * checked. An EViewLineError from those checks is caught in one place and becomes a refusal with
 * the usage. The settings folder is handled last, since preparing it can create a folder.
 */
#include "CommandLine.h"

#include "SettingsFolderOption.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace {

// One set of option objects serves both for registering and for looking up, so a name is spelled
// in one place; an option added here must also be added in Describe, or the parser does not know
// it.
struct TOptions {
  QCommandLineOption Help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit.")};
  QCommandLineOption Version{QStringLiteral("version"), QStringLiteral("Show the version and exit.")};
  QCommandLineOption SettingsDir{
      QStringLiteral("settings-dir"),
      QStringLiteral("Read and write the settings file Partscope.ini in <folder> instead of the current directory; "
                     "the folder is created when missing. \"auto\" stands for the user's configuration folder, "
                     "$XDG_CONFIG_HOME/partscope or else ~/.config/partscope."),
      QStringLiteral("folder")};
  TViewOptions View;
  QCommandLineOption List{QStringLiteral("list"),
                          QStringLiteral("Print the rows the view shows, titles first, without a window, e.g. "
                                         "--family 'PIC18 MCU' --filter 'Pins=<=28' --list.")};
  QCommandLineOption Format{QStringLiteral("format"),
                            QStringLiteral("The format of --list: csv (the default) or tsv, e.g. --list --format tsv."),
                            QStringLiteral("csv|tsv")};
  QCommandLineOption Count{QStringLiteral("count"),
                           QStringLiteral("Print the number of devices the view shows, without a window, e.g. "
                                          "--all-families --words USB --count.")};
  QCommandLineOption Export{
      QStringLiteral("export"),
      QStringLiteral("Write the rows the view shows to <file> as File > Export shown rows does, without a window, "
                     "e.g. --all-families --filter 'CAN=>=1' --export can.csv."),
      QStringLiteral("file")};
  QCommandLineOption ExportFormat{
      QStringLiteral("export-format"),
      QStringLiteral("The format of --export: csv (UTF-8, the default) or family (a family file), e.g. "
                     "--export pic18.csv --export-format family."),
      QStringLiteral("csv|family")};
  QCommandLineOption DataDir{
      QStringLiteral("data-dir"),
      QStringLiteral("With --list, --count or --export: read the family files from <folder> instead of the folder "
                     "the settings file names, e.g. --data-dir ~/pic-data."),
      QStringLiteral("folder")};
};

// Has to run before the parser parses; the order of the calls is the order of the options in the
// help text.
void Describe(QCommandLineParser &parser, const TOptions &options) {
  parser.setApplicationDescription(
      QStringLiteral("Shows the parametric table of a PIC microcontroller family, or of one family file."));
  parser.addOption(options.Help);
  parser.addOption(options.Version);
  parser.addOption(options.SettingsDir);
  options.View.AddTo(parser);
  parser.addOptions(
      {options.List, options.Format, options.Count, options.Export, options.ExportFormat, options.DataDir});
  parser.addPositionalArgument(
      QStringLiteral("file"),
      QStringLiteral("A family file (comma-separated, titles in the first line) to show instead of a family."),
      QStringLiteral("[file]"));
}

// The one value of an option given at most once; empty when it is not given.
QString SingleValue(const QCommandLineParser &parser, const QCommandLineOption &option) {
  // An option that is absent and one given an empty value both come out as empty here, so callers
  // that must tell them apart ask isSet first.
  const QStringList values = parser.values(option);
  if (values.size() > 1) throw EViewLineError(QStringLiteral("--%1 once at most").arg(option.names().constLast()));
  return values.value(0);
}

// Which output the line asks for, without a window; none for the window.
std::optional<TWindowlessRun> ReadWindowless(const QCommandLineParser &parser, const TOptions &options) {
  // isSet is yes or no, so "--list --list" still adds up to 1, while "--list --count" makes 2 and
  // is refused.
  const int outputs =
      int(parser.isSet(options.List)) + int(parser.isSet(options.Count)) + int(parser.isSet(options.Export));
  if (outputs > 1) throw EViewLineError(QStringLiteral("one of --list, --count and --export at most"));
  const auto needs = [&](const QCommandLineOption &option, const QCommandLineOption &with) {
    if (parser.isSet(option) && !parser.isSet(with))
      throw EViewLineError(
          QStringLiteral("--%1 goes with --%2").arg(option.names().constLast(), with.names().constLast()));
  };
  // Checked before the return for the window, so that "--format tsv" alone is refused instead of
  // being ignored.
  needs(options.Format, options.List);
  needs(options.ExportFormat, options.Export);
  if (outputs == 0) {
    if (parser.isSet(options.DataDir))
      throw EViewLineError(QStringLiteral("--data-dir goes with --list, --count or --export"));
    return std::nullopt;
  }
  TWindowlessRun run;
  // Exactly one output is set by now, so neither --list nor --count leaves --export.
  run.Output = parser.isSet(options.List)    ? TViewOutput::List
               : parser.isSet(options.Count) ? TViewOutput::Count
                                             : TViewOutput::Export;
  // An empty value leaves the run's initial format in place; the comparison is case-sensitive, so
  // "TSV" is refused.
  if (const QString format = SingleValue(parser, options.Format); format == QStringLiteral("tsv"))
    run.Format = TListFormat::Tsv;
  else if (!format.isEmpty() && format != QStringLiteral("csv"))
    throw EViewLineError(QStringLiteral("--format %1: csv or tsv").arg(format));
  if (const QString format = SingleValue(parser, options.ExportFormat); format == QStringLiteral("family"))
    run.ExportFormat = TExportFormat::FamilyFile;
  else if (!format.isEmpty() && format != QStringLiteral("csv"))
    throw EViewLineError(QStringLiteral("--export-format %1: csv or family").arg(format));
  // isSet is asked first, so "--export=" reaches the empty check and is refused rather than taken
  // for an absent option.
  if (parser.isSet(options.Export)) {
    const QString file = SingleValue(parser, options.Export);
    if (file.isEmpty()) throw EViewLineError(QStringLiteral("--export needs a file name"));
    run.ExportFile = QFileInfo(file).absoluteFilePath();
  }
  if (parser.isSet(options.DataDir)) {
    const QString folder = SingleValue(parser, options.DataDir);
    if (folder.isEmpty()) throw EViewLineError(QStringLiteral("--data-dir needs a folder"));
    run.DataDirectory = QFileInfo(folder).absoluteFilePath();
  }
  return run;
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
  // Only the last part of the path names the program in messages, "/usr/bin/partscope" giving
  // "partscope"; an empty argument list falls back to that same name.
  const QString program = QFileInfo(arguments.value(0, QStringLiteral("partscope"))).fileName();
  QCommandLineParser parser;
  const TOptions options;
  Describe(parser, options);
  // parse() reports failure to the caller, where process() would print and end the program itself;
  // a line it rejects is refused even when it also holds --help.
  if (!parser.parse(arguments)) return Refused(program, parser.errorText(), parser.helpText());
  if (parser.isSet(options.Help)) return Printed(parser.helpText());
  if (parser.isSet(options.Version)) return Printed(VersionLine() + u'\n');

  TCommandLine command;
  command.Program = program;
  command.Usage = parser.helpText();
  try {
    const TViewLine view = options.View.Read(parser, parser.positionalArguments());
    command.Windowless = ReadWindowless(parser, options);
    // A windowless run takes the whole view; otherwise view options fill View, and a view that is
    // just a file goes to FileToOpen. With none of these the three fields stay empty.
    if (command.Windowless)
      command.Windowless->View = view;
    else if (options.View.AnySet(parser))
      command.View = view;
    else if (view.Source == TViewSource::File)
      command.FileToOpen = view.File;
  } catch (const EViewLineError &error) {
    return Refused(program, error.Message(), parser.helpText());
  }

  if (parser.isSet(options.SettingsDir)) {
    // value() gives the last one when the option is repeated.
    const QString option = parser.value(options.SettingsDir);
    if (option.isEmpty()) return Refused(program, QStringLiteral("--settings-dir needs a folder"), parser.helpText());
    command.SettingsFolder = ResolveSettingsFolder(option, environment);
    // An empty option has been refused above, so an empty result here can only come from "auto"
    // with neither variable usable.
    if (command.SettingsFolder.isEmpty())
      return Refused(program,
                     QStringLiteral("--settings-dir=auto needs XDG_CONFIG_HOME or HOME set to an absolute path"),
                     parser.helpText());
    // A run without a window writes nothing, so it makes no folder either.
    if (command.Windowless) return command;
    // Reached only for a run with a window; an empty text means the folder is ready.
    if (const QString problem = PrepareSettingsFolder(command.SettingsFolder); !problem.isEmpty())
      return Refused(program, QStringLiteral("settings folder: ") + problem, parser.helpText());
  }
  return command;
}
