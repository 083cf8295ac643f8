// A view as one command line: the shell's quoting both ways, random views written and read back
// (directly and as a shell runs the line), the lines that cannot be followed with their
// messages, and the window's state applying a line and writing it again.
#include "ViewLine.h"
#include "ShellWords.h"
#include "ViewColumns.h"
#include "WindowState.h"

#include "FixedPitchMeasurer.h"
#include "SettingsBytes.h"
#include "WorkFolder.h"
#include "main.h"

#include <gtest/gtest.h>
#include <QProcess>
#include <QRandomGenerator>

namespace {

// The words a POSIX shell passes to `partscope` when it runs the line.
QStringList WordsTheShellPasses(const QString &line) {
  // The line is run against a shell function named partscope, so it has to start with that word.
  // The function prints each argument followed by a NUL, a character no argument can hold, so
  // blanks and line breaks inside a word survive. The test for zero arguments is needed because
  // printf without any would still print one NUL, which would read as one empty word.
  QProcess shell;
  shell.start(
      QStringLiteral("sh"),
      {QStringLiteral("-c"), QStringLiteral("partscope() { [ $# -eq 0 ] || printf '%s\\0' \"$@\"; }\n") + line});
  // False after ten seconds, and also when sh could not be started. The expectations here do not
  // stop the test, so what follows then works on whatever output there is.
  EXPECT_TRUE(shell.waitForFinished(10000));
  EXPECT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
  QStringList words = QString::fromUtf8(shell.readAllStandardOutput()).split(QChar(0));
  // Words a and b arrive as a, NUL, b, NUL and split into "a", "b" and "", so the last piece is
  // dropped. Empty output splits into a single "", which leaves an empty list.
  EXPECT_EQ(words.takeLast(), QString());  // after the last NUL, or nothing at all
  return words;
}

// Each case is held against a list written by hand and, where the line is one command to a shell,
// against sh as well, so a wrong expectation shows up too.
TEST(ShellWordsTest, SplitsAsAPosixShellDoes) {
  struct TCase {
    const char *Line;
    QStringList Words;
  };
  const TCase cases[] = {
      {"a  b\tc\n d", {"a", "b", "c", "d"}},
      {"'a b' \"c d\" e\\ f", {"a b", "c d", "e f"}},
      {"'it'\\''s' \"say \\\"hi\\\" \\$x \\a\"", {"it's", "say \"hi\" $x \\a"}},
      {"'' \"\" x''y", {"", "", "xy"}},
      {"--filter 'CAN=>=1' --sort 'Progr (Kb)'", {"--filter", "CAN=>=1", "--sort", "Progr (Kb)"}},
      {"a\\\nb", {"ab"}},
      {"--all-families \\\n  --near-misses", {"--all-families", "--near-misses"}},  // a line written over two
      {"", {}},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Line);
    const QString line = QString::fromUtf8(c.Line);
    EXPECT_EQ(SplitShellWords(line), c.Words);
    // A shell ends the command at a line break; a pasted line may be wrapped there.
    if (!line.contains(u'\n') || line.contains(u'\\'))
      EXPECT_EQ(WordsTheShellPasses(QStringLiteral("partscope ") + line), c.Words);
  }
  // A quote left open or a backslash with nothing after it must throw instead of giving the words
  // found so far. These lines go to the splitter alone.
  for (const char *broken : {"'open", "\"open", "ends in \\"}) {
    SCOPED_TRACE(broken);
    EXPECT_THROW(SplitShellWords(QString::fromUtf8(broken)), EViewLineError);
  }
}

// Characters that titles and inputs are made of: blanks, quotes, "=", "%", ",", what a shell
// treats specially, a leading "-", and beyond ASCII.
const QString kCharacters = QStringLiteral("aZ09 -=%,\"'\\$`!*?~#&|;<>()[]{}\t\u00b0\u00b5\u2265\u00e9\u4e2d");

// The length is 0 to maxLength: bounded() leaves out its upper limit, hence the + 1. Every
// character of kCharacters is a single UTF-16 unit, so picking by index cannot cut one in half.
QString RandomText(QRandomGenerator &random, int maxLength) {
  QString text;
  for (int n = int(random.bounded(maxLength + 1)); n > 0; --n) text += kCharacters[random.bounded(kCharacters.size())];
  return text;
}

// One of every form an input may take, with random text around or inside.
QString RandomInput(QRandomGenerator &random) {
  static const QStringList forms = {"%1",   "\"%1\"",  "=%1",       "<>%1",    "!=%1", "\u2260%1",
                                    ">%1",  ">=%1",    "\u2265%1",  "<%1",     "<=%1", "\u2264%1",
                                    "1~%1", "1..%1",   "/^%1\\d+/", "%1|%1",   "@3.3", "@3.3 V",
                                    "@2~5", ">=16MHz", "<$1",       "*ART>=2", "%1*?", "line\nbreak%1"};
  // Both places in "%1|%1" get the same text, and forms without a "%1" stay as they are. The form
  // is copied first because replace() changes the string it is called on.
  return QString(forms[random.bounded(forms.size())]).replace(QStringLiteral("%1"), RandomText(random, 6));
}

// Draws again until the text is not empty, because a filter with an empty title is refused when
// the line is read. A title of nothing but blanks, or one starting with "-", can still come out.
QString RandomTitle(QRandomGenerator &random) {
  QString title;
  while (title.isEmpty()) title = RandomText(random, 12);
  return title;
}

// Builds only views that a line can give back exactly, since the round trip compares whole views.
// So the family and the file are filled in only for the source that writes them.
TViewLine RandomView(QRandomGenerator &random) {
  TViewLine line;
  line.Source = TViewSource(random.bounded(4));
  if (line.Source == TViewSource::Family) line.Family = FamilyNames[random.bounded(FamilyNames.size())];
  if (line.Source == TViewSource::File) line.File = QStringLiteral("/tmp/") + RandomTitle(random) + ".csv";
  TStoredView &view = line.View;
  view.LeftOutColumns = random.bounded(2) == 1;
  view.NearMisses = random.bounded(2) == 1;
  for (int n = int(random.bounded(3)); n > 0; --n) view.HiddenTitles << RandomTitle(random);
  for (int n = int(random.bounded(4)); n > 0; --n) {
    const QString title = RandomTitle(random);
    // Filters of one title are written as repeated options and read back as one filter with
    // several inputs. Two entries of the same title would therefore come back merged and compare
    // unequal. A skipped title still uses up its turn, so there may be fewer filters than drawn.
    if (std::any_of(view.Filters.begin(), view.Filters.end(), [&](const TTitledInputs &f) { return f.Title == title; }))
      continue;
    TTitledInputs filter{title, {}};
    // One to three inputs, about a quarter of them empty on purpose: an empty input holds the
    // place of one column where several share the title.
    for (int k = 1 + int(random.bounded(3)); k > 0; --k)
      filter.Inputs << (random.bounded(4) ? RandomInput(random) : "");
    view.Filters.push_back(filter);
  }
  if (random.bounded(2)) view.AnyColumnFilter = RandomInput(random);
  // 0 is no sort, 1 the title click's sort, 2 by value ascending and 3 by value descending.
  if (const int sort = int(random.bounded(4)); sort > 0)
    line.Sort = TViewSort{RandomTitle(random), sort > 1, sort == 3 ? TValueOrder::Descending : TValueOrder::Ascending};
  return line;
}

// Reads words that are already split, going round SplitShellWords. The options must be added
// before parsing, or each would be unknown. The parser skips the first word as the program's name,
// so one is put in front.
TViewLine ReadArguments(const QStringList &words) {
  QCommandLineParser parser;
  const TViewOptions options;
  options.AddTo(parser);
  EXPECT_TRUE(parser.parse(QStringList{ViewLineProgram} + words)) << parser.errorText().toStdString();
  return options.Read(parser, parser.positionalArguments());
}

TEST(ViewLineTest, RandomViewsWrittenAndReadBackAreTheSameView) {
  // The seed is fixed, so each run goes through the same 300 views and a failure can be repeated.
  QRandomGenerator random(20261219);
  for (int round = 0; round < 300; ++round) {
    const TViewLine line = RandomView(random);
    const QString written = ViewCommandLine(line);
    SCOPED_TRACE(written.toStdString());
    EXPECT_FALSE(written.contains(u'\n') && !written.contains(u'\''));  // a line break only inside quotes
    EXPECT_EQ(ReadViewLine(written), line);
    // Rounds 0, 5, 10 and so on, 60 in all, also start a real sh. Its words must equal the
    // arguments before quoting, and reading them must give the view again, so quoting and option
    // reading are checked apart.
    if (round % 5 == 0) {
      const QStringList words = WordsTheShellPasses(written);
      EXPECT_EQ(words, ViewArguments(line));
      EXPECT_EQ(ReadArguments(words), line);
    }
  }
}

TEST(ViewLineTest, TheExampleLineIsWrittenAsAPersonWritesIt) {
  TViewLine line;
  line.Source = TViewSource::AllFamilies;
  line.View.Filters = {{"CAN", {">=1"}}, {"Progr (Kb)", {">=64"}}, {"Pins", {"<=28"}}};
  line.Sort = TViewSort{"Progr (Kb)"};
  // The first "=" ends the title, so CAN=>=1 is the title CAN with the input >=1. The quotes keep
  // the shell from taking ">" as a redirection.
  EXPECT_EQ(ViewCommandLine(line),
            "partscope --all-families --filter 'CAN=>=1' --filter 'Progr (Kb)=>=64' "
            "--filter 'Pins=<=28' --sort 'Progr (Kb)'");
  // Starts from an empty view, so that the first example's filters do not carry over.
  line = {};
  line.Source = TViewSource::Family;
  line.Family = "PIC18 MCU";
  // Each title holds something the line uses itself: "=" ends a filter's title, "%" starts an
  // escape and "," comes before the sort's direction, so they become %3D, %25 and %2C. The title
  // -x is joined to its option by "=", since as a word of its own it would look like an option.
  line.View.HiddenTitles = {"a=b", "T (\u00b0C)", "-x"};
  line.View.Filters = {{"100%", {"", "x"}}};
  line.Sort = TViewSort{"1,2", true, TValueOrder::Descending};
  EXPECT_EQ(ViewCommandLine(line),
            "partscope --family 'PIC18 MCU' --hide a%3Db --hide 'T (%B0C)' --hide=-x "
            "--filter 100%25= --filter 100%25=x --sort-by-value 1%2C2,descending");
}

TEST(ViewLineTest, ALineThatCannotBeFollowedSaysWhichOptionAndWhy) {
  struct TCase {
    const char *Line, *Message;
  };
  // Lines with and without the program's name in front are both taken. The expected texts are only
  // the beginnings of the messages, as the one for an unknown family goes on with the list of
  // families.
  const TCase cases[] = {
      {"partscope --bogus", "Unknown option 'bogus'."},
      {"partscope --family 'PIC18 MCU' --count",
       "--count prints without a window: run the line in a terminal, or leave it out to see the view here"},
      {"--list --format tsv", "--list prints without a window"},
      {"--family", "Missing value after '--family'."},
      {"--family pic99", "--family pic99: there is no such family; the families are PIC10 MCU, "},
      {"--family 'PIC18 MCU' --all-families", "name one table only: --family, --all-families or one file"},
      {"a.csv b.csv", "one file at most, not 2"},
      {"--filter Pins", "--filter Pins: no \"=\" ends the title (write TITLE=INPUT)"},
      {"--filter '=x'", "--filter =x: the title is empty"},
      {"--filter '5%=x'", "--filter 5%=x: a \"%\" in the title starts no escape (write %25 for a \"%\")"},
      {"--sort A --sort-by-value B", "one sort at most"},
      {"--sort-by-value 'Mhz,down'",
       "--sort-by-value Mhz,down: after the \",\" comes ascending or descending, not down"},
      {"--words a --words b", "--words once at most"},
      {"--sort 'a", "a single quote is not closed"},
      {"  ", "the line is empty"},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Line);
    try {
      ReadViewLine(QString::fromUtf8(c.Line));
      ADD_FAILURE() << "no error";
    } catch (const EViewLineError &error) {
      EXPECT_TRUE(error.Message().startsWith(QString::fromUtf8(c.Message))) << error.Message().toStdString();
    }
  }
  // A path ending in the program's name counts as the program, not as a file to open. The family
  // is found in any case and comes back in its own spelling.
  EXPECT_EQ(ReadViewLine("/usr/bin/partscope --family 'pic18 mcu'").Family, "PIC18 MCU");
  // A name no file system takes, which the line written back could not give again.
  try {
    ReadViewLine(QStringLiteral("'a") + QChar(0) + QStringLiteral(".csv'"));
    ADD_FAILURE() << "no error";
  } catch (const EViewLineError &error) {
    EXPECT_EQ(error.Message(), "the file name holds a NUL character");
  }
}

class ViewLineStateTest : public ::testing::Test {
protected:
  // The files must be there before FormShow. The changes it leaves are taken here, so that a test
  // starts with none pending.
  void SetUp() override {
    Work.Write(QStringLiteral("PIC18 MCU.csv"),
               "Product,Pin Count,USB,DMA,DMA\r\n"
               "A,28,None,1,x\r\nB,40,Full,2,y\r\nC,28,Full,0,z\r\nD,64,Low,,x\r\n");
    Work.Write(QStringLiteral("PIC16 MCU.csv"), "Product,Pin Count,RAM\r\nP,18,68\r\nQ,40,368\r\n");
    Work.Write(QStringLiteral("Partscope.ini"), SettingsFileBytes(Work.Path() + "/", "2"));
    State.FormShow();
    State.TakeChanges();
  }
  // The names come in the order shown, so comparing them checks the filters and the sort at once.
  QStringList ShownNames() {
    State.TakeChanges();
    QStringList names;
    for (const int row : State.ShownRows()) names << State.Grid().Cells(0, row);
    return names;
  }
  // Gives the message whether reading the line or applying it failed, and an empty text when the
  // line was followed.
  QString Error(const QString &line) {
    try {
      State.ApplyViewLine(ReadViewLine(line));
    } catch (const EViewLineError &error) {
      return error.Message();
    }
    return {};
  }

  // Declared before State, so it is built first and outlives it.
  TWorkFolder Work;
  TWindowState State{FixedPitchMeasurer()};
};

TEST_F(ViewLineStateTest, ALineAppliedShowsItsViewAndIsWrittenAgainAsItWasRead) {
  const QString line = QStringLiteral(
      "partscope --family 'PIC18 MCU' --hide USB --filter DMA= --filter DMA=x "
      "--words '\"\"' --sort-by-value Pins,descending");
  State.ApplyViewLine(ReadViewLine(line));
  EXPECT_EQ(ShownNames(), QStringList({"D", "A"}));  // x in the second DMA, by pins descending
  // Equal text is possible because the line already has its options in the writer's order and its
  // titles in the table's spelling.
  EXPECT_EQ(ViewCommandLine(State.CapturedViewLine()), line);
  // A title in another case stands for the table's; the title click's sort in its file's order.
  State.ApplyViewLine(ReadViewLine("--family 'PIC18 MCU' --filter pins=28 --sort usb"));
  // Both have 28 pins. C comes first because its USB text "Full" sorts before A's "None", while
  // the file has A first.
  EXPECT_EQ(ShownNames(), QStringList({"C", "A"}));
  EXPECT_EQ(ViewCommandLine(State.CapturedViewLine()), "partscope --family 'PIC18 MCU' --filter Pins=28 --sort USB");
  // Another table forgets the sort, and the titles hidden only in the table before; the filter
  // follows its title.
  State.HideColumn(2);
  State.ChooseFamily(2);
  EXPECT_EQ(ViewCommandLine(State.CapturedViewLine()), "partscope --family 'PIC16 MCU' --filter Pins=28");
  // Column 1 of the title row, which is Pins here. The click's sort becomes part of the captured
  // line just as one read from a line does.
  State.FixedCellClick(1, 0);
  EXPECT_EQ(ViewCommandLine(State.CapturedViewLine()), "partscope --family 'PIC16 MCU' --filter Pins=28 --sort Pins");
  // The near misses are part of the view: a line turns them on, and one without them off.
  State.ApplyViewLine(ReadViewLine("--family 'PIC18 MCU' --near-misses --filter Pins=28"));
  ASSERT_NE(State.NearMisses(), nullptr);
  EXPECT_EQ(ViewCommandLine(State.CapturedViewLine()), "partscope --family 'PIC18 MCU' --near-misses --filter Pins=28");
  State.ApplyViewLine(ReadViewLine("--family 'PIC18 MCU' --filter Pins=28"));
  EXPECT_EQ(State.NearMisses(), nullptr);
  EXPECT_EQ(ShownNames(), QStringList({"A", "C"}));
}

TEST_F(ViewLineStateTest, TitlesNoColumnHasAndInputsThatAreNoFilterNameTheirOption) {
  // These lines read without error and fail only against the table. With two DMA columns, DMA=1
  // and DMA=2 each find one and DMA=3 is left over. The message quotes the option again where a
  // shell would need it, as in 'Pins=>='.
  const std::pair<const char *, const char *> cases[] = {
      {"--family 'PIC18 MCU' --hide RAM", "--hide RAM: no column has that title"},
      {"--family 'PIC18 MCU' --filter 'RAM=1'", "--filter RAM=1: no column has that title"},
      {"--family 'PIC18 MCU' --sort RAM", "--sort RAM: no column has that title"},
      {"--family 'PIC18 MCU' --sort-by-value 'RAM,descending'", "--sort-by-value RAM: no column has that title"},
      {"--family 'PIC18 MCU' --filter DMA=1 --filter DMA=2 --filter DMA=3",
       "--filter DMA=3: the table has 2 column(s) of that title, fewer than the inputs for it"},
      {"--family 'PIC18 MCU' --hide usb --filter USB=x", "--filter USB=x: the column is out of sight (--hide)"},
      {"--family 'PIC18 MCU' --filter 'Pins=>='", "--filter 'Pins=>=': A number is missing"},
      {"--family 'PIC18 MCU' --filter 'USB=/(/'", "--filter 'USB=/(/': "},
  };
  for (const auto &[line, message] : cases) {
    SCOPED_TRACE(line);
    // A line that is accepted gives an empty text, which starts with none of these messages, so it
    // fails here too.
    EXPECT_TRUE(Error(line).startsWith(message)) << Error(line).toStdString();
  }
  // The counterpart to 'Pins=>=' above: with its number the same comparison is followed.
  EXPECT_EQ(Error("--family 'PIC18 MCU' --filter 'Pins=>=28'"), QString());
}

}  // namespace
