// The built program run as a script runs it: --count, --list and --export print or write the
// rows the window shows for the same view, for a family, all families and a file; a line that
// cannot be followed ends with status 2, its message and the usage; no window system is needed
// and no settings file is written.
#include "Export.h"
#include "FamilyWindow.h"
#include "NearMisses.h"
#include "ProgramRun.h"
#include "RowCopy.h"
#include "ShellWords.h"
#include "ViewLine.h"

#include <QProcess>
#include <QRegularExpression>

namespace {

const QString kSamples = QStringLiteral(PARTSCOPE_SAMPLE_DATA);

// Each test can set two sides against each other: the window, which runs inside the test process,
// and the built program, which Run starts as a process of its own. The window's rows are the
// expected value for what the program prints or writes.
class ViewLineRunTest : public TFamilyWindowTest {
public:
  // The program in an empty folder of its own, with no window system at all.
  TProgramEnd Run(const QStringList &arguments, const QString &folder) {
    TProgramStart start{QStringLiteral(PARTSCOPE_EXE), folder, arguments};
    // The test process may itself run with a platform chosen, and the program would inherit that
    // choice. With this variable and the two below gone, a run that succeeds shows that it needs
    // no display.
    start.Environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    start.Environment.remove(QStringLiteral("DISPLAY"));
    start.Environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return RunProgramToEnd(start);
  }
  QStringList Entries(const QString &folder) const {
    // Hidden entries count too, so a dot file left behind is noticed. The order is by name with
    // case, which puts Partscope.ini before out.csv.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
  }
  // A CSV text as Python's csv module reads it, each row's fields joined by tabs.
  static QString ReadByPython(const QByteArray &csv) {
    QProcess python;
    // The text is split at line breaks and the empty piece after the last one dropped by [:-1].
    // Output without a final line break would lose its last row here and fail the comparison.
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv, sys\n"
                                 "for row in csv.reader(sys.stdin.buffer.read().decode().split('\\n')[:-1]):\n"
                                 "    sys.stdout.write('\\t'.join(row) + '\\n')\n")});
    python.write(csv);
    // The script reads its input to the end before it prints anything, so without this it would
    // wait until the timeout below.
    python.closeWriteChannel();
    // An ASSERT_ macro returns without a value and would not compile in a function that returns a
    // QString.
    EXPECT_TRUE(python.waitForFinished(10000));
    return QString::fromUtf8(python.readAllStandardOutput());
  }
  // With near misses shown, their last column too.
  TTableSource RowsInView() {
    return NearMissTable(Cells(), Window.State().NearMisses(), Grid()->ShownRows(), Grid()->ShownColumns());
  }
};

TEST_F(ViewLineRunTest, CountListAndExportGiveTheRowsTheWindowShows) {
  // The fields hold what CSV must quote: commas and doubled quotes. The literal is broken after
  // \xb5 because a hex escape takes in all hex digits that follow, the A included. The lone byte
  // B5 is no valid UTF-8; in Latin-1 it is the micro sign.
  Work.Write(QStringLiteral("small.csv"),
             "Name,Pins,Note\r\nx1,8,\"a, b\"\r\nx2,28,\"say \"\"hi\"\"\"\r\nxy3,14,=1+1\r\n"
             "x4,20,\"5 \xb5"
             "A, \"\"low\"\"\"\r\n");
  Work.Write(QStringLiteral("Partscope.ini"), SettingsFileBytes(kSamples + "/", "3"));
  // The program gets a folder apart from small.csv, so that the listing at the end of each case
  // shows just its settings file and what it wrote.
  const QString script = Work.File(QStringLiteral("script"));
  QDir().mkpath(script);
  struct TCase {
    QStringList View;
    QStringList DataDir;  // the settings file's folder when empty
  };
  // One view each of a family, all families, a file, and a family with near misses. In Pins=<=28
  // the title is Pins and the condition <=28.
  const TCase cases[] = {
      {{"--family", "PIC18 MCU", "--filter", "Pins=<=28", "--hide", "EEPROM", "--sort", "Progr (Kb)"}, {}},
      {{"--all-families", "--filter", "CAN=>=1", "--filter", "Progr (Kb)=>=64", "--filter", "Pins=<=28", "--sort",
        "Progr (Kb)"},
       {"--data-dir", kSamples}},
      {{Work.File("small.csv"), "--words", "x", "--sort-by-value", "Pins,descending"}, {}},
      {{"--family", "PIC18 MCU", "--filter", "RAM (B)=>=1536", "--filter", "Pins=28", "--near-misses"}, {}},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.View.join(u' ').toStdString());
    Work.Write(QStringLiteral("script/Partscope.ini"), SettingsFileBytes(kSamples + "/", "3"));
    if (!Window.isVisible()) ShowActive();
    // The words are joined with shell quoting, so that PIC18 MCU is still one word when the line
    // is read back. DataDir goes to the program alone.
    Window.Run([&] { Window.State().ApplyViewLine(ReadViewLine(JoinShellWords(c.View))); });
    const TTableSource rows = RowsInView();
    const TNearMisses *nearMisses = Window.State().NearMisses();
    ASSERT_EQ(nearMisses != nullptr, c.View.contains("--near-misses"));
    // With no near miss in the samples the last case would pass without testing them.
    if (nearMisses) ASSERT_GT(nearMisses->Count(), 0);
    // The table's first row holds the titles. With 5 devices and 3 near misses it has 9 rows, and
    // 9 - 1 - 3 gives the 5 that --count must print.
    const int devices = rows.Rows - 1 - int(nearMisses ? nearMisses->Count() : 0);  // a near miss fails the view
    ASSERT_GT(devices, 1);
    const QStringList view = c.View + c.DataDir;

    TProgramEnd end = Run(view + QStringList{"--count"}, script);
    EXPECT_EQ(end.ExitCode, 0) << end.Errors.toStdString();
    EXPECT_EQ(end.Output, QByteArray::number(devices) + "\n");
    end = Run(view + QStringList{"--list"}, script);
    EXPECT_EQ(end.ExitCode, 0) << end.Errors.toStdString();
    // A reader that shares no code with the program undoes the quoting, so a mistake made alike in
    // writing and reading cannot hide.
    EXPECT_EQ(ReadByPython(end.Output), TabSeparatedText(rows));
    end = Run(view + QStringList{"--list", "--format", "tsv"}, script);
    EXPECT_EQ(QString::fromUtf8(end.Output), TabSeparatedText(rows));
    end = Run(view + QStringList{"--export", "out.csv"}, script);
    EXPECT_EQ(end.ExitCode, 0) << end.Errors.toStdString();
    EXPECT_EQ(TTempDir::Read(script + "/out.csv"), ExportBytes(rows, TExportFormat::CsvUtf8));
    // out.csv still exists from the run before, so this also checks that an export replaces the
    // file.
    end = Run(view + QStringList{"--export", "out.csv", "--export-format", "family"}, script);
    EXPECT_EQ(end.ExitCode, 0) << end.Errors.toStdString();
    EXPECT_EQ(TTempDir::Read(script + "/out.csv"), ExportBytes(rows, TExportFormat::FamilyFile));
    // The settings file is read, never written.
    EXPECT_EQ(TTempDir::Read(script + "/Partscope.ini"), SettingsFileBytes(kSamples + "/", "3"));
    EXPECT_EQ(Entries(script), QStringList({"Partscope.ini", "out.csv"}));
    QFile::remove(script + "/out.csv");
  }
}

TEST_F(ViewLineRunTest, WithoutASettingsFileTheFamilyFolderIsTheSamplesAndNothingIsWritten) {
  // The settings folder is relative to the empty work folder. The listing below would show it if
  // the program created it.
  const TProgramEnd end =
      Run({"--family", "PIC18 MCU", "--filter", "Pins=<=28", "--count", "--settings-dir", "not/made"}, Work.Path());
  EXPECT_EQ(end.ExitCode, 0) << end.Errors.toStdString();
  // toInt gives 0 for text that is no number, so empty or garbled output fails here too.
  EXPECT_GT(end.Output.trimmed().toInt(), 0);
  EXPECT_EQ(Entries(Work.Path()), QStringList());
}

TEST_F(ViewLineRunTest, ALineThatCannotBeFollowedEndsWithStatus2ItsMessageAndTheUsage) {
  const QString empty = Work.File(QStringLiteral("empty"));
  QDir().mkpath(empty);
  // Each text is only the start of the message.
  const std::pair<QStringList, QString> cases[] = {
      {{"--count", "--bogus"}, "Unknown option 'bogus'."},
      {{"--family", "PIC18 MCU", "--filter", "Flash=1", "--count"}, "--filter Flash=1: no column has that title"},
      {{"--family", "PIC18 MCU", "--hide", "Flash", "--list"}, "--hide Flash: no column has that title"},
      {{"--family", "PIC18 MCU", "--sort", "Flash", "--list"}, "--sort Flash: no column has that title"},
      {{"--family", "PIC18 MCU", "--filter", "Pins=>=", "--count"},
       "--filter 'Pins=>=': A number is missing: this column compares numbers."},
      {{"--family", "PIC12 MCU", "--count", "--data-dir", empty}, "File " + empty + "/PIC12 MCU.csv does not exist."},
      {{Work.File("none.csv"), "--count"}, "File " + Work.File("none.csv") + " does not exist."},
      {{"--family", "PIC99", "--count"}, "--family PIC99: there is no such family"},
      {{"--family", "PIC18 MCU", "--count", "--list"}, "one of --list, --count and --export at most"},
      {{"--family", "PIC18 MCU", "--count", "--format", "tsv"}, "--format goes with --list"},
      {{"--family", "PIC18 MCU", "--list", "--format", "xml"}, "--format xml: csv or tsv"},
      {{"--family", "PIC18 MCU", "--export", "x.csv", "--export-format", "pdf"}, "--export-format pdf: csv or family"},
      {{"--family", "PIC18 MCU", "--data-dir", empty}, "--data-dir goes with --list, --count or --export"},
      {{"--count"}, "name a table: --family NAME, --all-families or a file"},
  };
  for (const auto &[arguments, message] : cases) {
    SCOPED_TRACE(arguments.join(u' ').toStdString());
    const TProgramEnd end = Run(arguments, Work.Path());
    EXPECT_EQ(end.ExitCode, 2);
    // A script that reads standard output must not take an error for rows.
    EXPECT_EQ(end.Output, QByteArray());
    const QString errors = QString::fromUtf8(end.Errors);
    EXPECT_TRUE(errors.startsWith("Partscope: " + message)) << errors.toStdString();
    // A blank line parts the message from the usage. \S* lets the program's name come with a path
    // before it.
    EXPECT_TRUE(errors.contains(QRegularExpression("\n\nUsage: \\S*Partscope \\[options\\] \\[file\\]\n")))
        << errors.toStdString();
    // The cases with --export must not leave an x.csv either.
    EXPECT_EQ(Entries(Work.Path()), QStringList({"empty"}));
  }
}

TEST_F(ViewLineRunTest, HelpListsEveryOptionWithAnExample) {
  const TProgramEnd end = Run({"--help"}, Work.Path());
  const QString help = QString::fromUtf8(end.Output);
  for (const char *option :
       {"--family", "--all-families", "--filter", "--words", "--hide", "--sort", "--sort-by-value",
        "--left-out-columns", "--near-misses", "--list", "--format", "--count", "--export", "--export-format", "--data-dir"}) {
    SCOPED_TRACE(option);
    // The option's entry runs to the next option's; its example names it again.
    const qsizetype start = help.indexOf(QRegularExpression(QStringLiteral("\n  %1[ <]").arg(option)));
    // The pattern wants a blank or < right after the name, so --sort does not match the entry of
    // --sort-by-value. Without a match start is -1.
    ASSERT_GE(start, 0);
    // The match begins with a line break, which start + 1 skips; otherwise the search for the next
    // entry would find this one again. With start 100 and the next entry at 160, mid takes 59
    // characters, 101 to 159.
    const QString entry =
        help.mid(start + 1, help.indexOf(QStringLiteral("\n  -"), start + 1) - start - 1).simplified();
    EXPECT_TRUE(entry.contains(QStringLiteral("e.g.")) && entry.count(QString::fromUtf8(option)) >= 2)
        << entry.toStdString();
  }
}

TEST_F(ViewLineRunTest, AllFamiliesLeaveOutTheFamiliesThatCannotBeReadAndSaySoAndNoTableIsTheOneStored) {
  const QString data = Work.File(QStringLiteral("data"));
  QDir().mkpath(data);
  QFile::copy(kSamples + "/PIC16 MCU.csv", data + "/PIC16 MCU.csv");
  QFile::copy(kSamples + "/PIC18 MCU.csv", data + "/PIC18 MCU.csv");
  // The 2 chooses PIC16 MCU, on which the last check of this test rests.
  Work.Write(QStringLiteral("Partscope.ini"), SettingsFileBytes(data + "/", "2"));
  // Gives the number printed and the text on standard error. Status 0 is expected even when
  // families are left out.
  const auto count = [&](const QStringList &arguments) {
    const TProgramEnd end = Run(arguments + QStringList{"--count"}, Work.Path());
    EXPECT_EQ(end.ExitCode, 0) << end.Errors.toStdString();
    return std::pair(end.Output.trimmed().toInt(), QString::fromUtf8(end.Errors));
  };
  const auto [pic16, none] = count({"--family", "PIC16 MCU"});
  const auto [pic18, alsoNone] = count({"--family", "PIC18 MCU"});
  EXPECT_EQ(none + alsoNone, QString());
  EXPECT_GT(pic16, 0);
  const auto [all, missing] = count({"--all-families"});
  EXPECT_EQ(all, pic16 + pic18);
  // Only two of the nine files were copied. The check covers the tally and the first family
  // missing, not the others named after it.
  EXPECT_TRUE(
      missing.startsWith("Partscope: 2 of 9 families; PIC10 MCU: File " + data + "/PIC10 MCU.csv does not exist."))
      << missing.toStdString();
  // No table is named here, which is followed only because a settings file is present; the same
  // line without one ends with status 2 in the test of bad lines above.
  EXPECT_EQ(count({}).first, pic16);  // the family the settings file chose last
}

}  // namespace
