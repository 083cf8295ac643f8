/*
 * Turns a view into words of a command line and back. ViewArguments writes a TViewLine as options
 * in a fixed order, and ViewCommandLine quotes them for a shell. In the other direction
 * ReadViewLine splits a line, has QCommandLineParser parse it and passes the result to
 * TViewOptions::Read, which fills in the table, the columns, the filters and the sort through the
 * helpers here. Whatever cannot be followed ends in an EViewLineError that names the cause, so a
 * caller gets a whole view or none. Both directions have to agree on how titles are escaped and
 * where they end.
 */
#include "ViewLine.h"

#include "SettingsText.h"
#include "ShellWords.h"
#include "main.h"

#include <QFileInfo>

namespace {

// The writer states only this word, as ascending is the default; the reader takes either word, in
// any case.
const QString kDescending = QStringLiteral("descending");
const QString kAscending = QStringLiteral("ascending");

// An option and its value as two words, or as one where the value would read as an option.
void AppendOption(QStringList &words, const QString &name, const QString &value) {
  // With "-5" for hide this gives the one word "--hide=-5"; "Pins" gives the two words "--hide"
  // and "Pins".
  if (value.startsWith(u'-'))
    words.append(QStringLiteral("--%1=%2").arg(name, value));
  else
    words << QStringLiteral("--") + name << value;
}

// Names the offending option in messages. Both arguments go in by one arg call, so a "%1" or "%2"
// inside the value stays as the user wrote it.
QString Quoted(const QString &option, const QString &value) {
  return QStringLiteral("--%1 %2").arg(option, QuoteShellWord(value));
}

// Unescapes a title and rejects an empty one. `value` is the option's whole value, for the
// message; `written` is only the part of it that holds the title.
QString TitleOf(const QString &option, const QString &value, QStringView written) {
  const std::optional<QString> title = ReadTitle(written);
  // Qt would count the "%25" of the message as a place marker too. It survives because a single
  // arg call fills only the lowest marker, "%1".
  if (!title)
    throw EViewLineError(
        QStringLiteral("%1: a \"%\" in the title starts no escape (write %25 for a \"%\")").arg(Quoted(option, value)));
  if (title->isEmpty()) throw EViewLineError(QStringLiteral("%1: the title is empty").arg(Quoted(option, value)));
  return *title;
}

// Returns the list's own spelling, not the typed one, so that later exact look-ups by family name
// succeed.
QString FamilyNamed(const QString &name) {
  for (const QString &family : FamilyNames)
    if (family.compare(name, Qt::CaseInsensitive) == 0) return family;
  throw EViewLineError(QStringLiteral("--family %1: there is no such family; the families are %2")
                           .arg(QuoteShellWord(name), FamilyNames.join(QStringLiteral(", "))));
}

void ReadSource(const TViewOptions &options, const QCommandLineParser &parser, const QStringList &files,
                TViewLine &line) {
  const QStringList families = parser.values(options.Family);
  // Two --family options count as two tables and are refused, while a repeated --all-families
  // counts once. With a sum of 0 the source stays Shown.
  const int named = int(families.size()) + int(parser.isSet(options.AllFamilies)) + int(files.size());
  if (named > 1) throw EViewLineError(QStringLiteral("name one table only: --family, --all-families or one file"));
  if (!families.isEmpty()) {
    line.Source = TViewSource::Family;
    line.Family = FamilyNamed(families.front());
  } else if (parser.isSet(options.AllFamilies)) {
    line.Source = TViewSource::AllFamilies;
  } else if (!files.isEmpty()) {
    if (files.front().isEmpty()) throw EViewLineError(QStringLiteral("the file name is empty"));
    // No file system takes it: the name would be cut there.
    if (files.front().contains(QChar(0))) throw EViewLineError(QStringLiteral("the file name holds a NUL character"));
    line.Source = TViewSource::File;
    // Made absolute here, so the view no longer depends on the current directory, and
    // ViewArguments can write the name without its being taken for an option.
    line.File = QFileInfo(files.front()).absoluteFilePath();
  }
}

void ReadFilters(const TViewOptions &options, const QCommandLineParser &parser, TViewLine &line) {
  for (const QString &value : parser.values(options.Filter)) {
    // The first "=" ends the title, as an input may hold more of them: "CAN=>=1" splits at 3 into
    // the title "CAN" and the input ">=1". The input is taken as it is, without unescaping.
    const qsizetype equals = value.indexOf(u'=');
    if (equals < 0)
      throw EViewLineError(QStringLiteral("%1: no \"=\" ends the title (write TITLE=INPUT)")
                               .arg(Quoted(QStringLiteral("filter"), value)));
    const QString title = TitleOf(QStringLiteral("filter"), value, QStringView(value).left(equals));
    const QString input = value.mid(equals + 1);
    // Inputs of one title gather in one entry in the order given, and entries keep the order in
    // which their titles first came. An empty input is kept, since it holds a place: "Pins=" and
    // then "Pins=5" leave the first column of that title alone and filter the second.
    auto entry = std::find_if(line.View.Filters.begin(), line.View.Filters.end(),
                              [&](const TTitledInputs &filter) { return filter.Title == title; });
    if (entry == line.View.Filters.end()) entry = line.View.Filters.insert(entry, {title, {}});
    entry->Inputs.append(input);
  }
}

void ReadSort(const TViewOptions &options, const QCommandLineParser &parser, TViewLine &line) {
  const QStringList byTitle = parser.values(options.Sort), byValue = parser.values(options.SortByValue);
  // The two kinds of sort share one limit, so --sort together with --sort-by-value is refused as
  // well.
  if (byTitle.size() + byValue.size() > 1) throw EViewLineError(QStringLiteral("one sort at most"));
  if (!byTitle.isEmpty()) line.Sort = TViewSort{TitleOf(QStringLiteral("sort"), byTitle.front(), byTitle.front())};
  if (byValue.isEmpty()) return;
  const QString &value = byValue.front();
  // A "," in the title itself has to be escaped, so a bare one sets off the order:
  // "Mhz,descending" splits at 3, and "Mhz" alone sorts ascending. "Mhz," is refused, as an empty
  // word is no order.
  const qsizetype comma = value.lastIndexOf(u',');
  TViewSort sort;
  sort.ByValue = true;
  QStringView written = value;
  if (comma >= 0) {
    const QString order = value.mid(comma + 1).trimmed();
    if (order.compare(kDescending, Qt::CaseInsensitive) == 0)
      sort.Order = TValueOrder::Descending;
    else if (order.compare(kAscending, Qt::CaseInsensitive) != 0)
      throw EViewLineError(QStringLiteral("%1: after the \",\" comes ascending or descending, not %2")
                               .arg(Quoted(QStringLiteral("sort-by-value"), value), QuoteShellWord(order)));
    written = written.left(comma);
  }
  sort.Title = TitleOf(QStringLiteral("sort-by-value"), value, written);
  line.Sort = sort;
}

}  // namespace

// The escaping lets ReadFilters cut at the first "=" and ReadSort at the last "," without ever
// cutting inside a title.
QString WrittenTitle(const QString &title) { return EscapeSettingsText(title, u"=,"); }

std::optional<QString> ReadTitle(QStringView written) { return UnescapeSettingsText(written); }

// Parts at their default write nothing, and reading the words gives those defaults again. A part
// added to the view needs its option here as well as in AddTo, AnySet and Read.
QStringList ViewArguments(const TViewLine &line) {
  QStringList words;
  switch (line.Source) {
  case TViewSource::Shown:
    break;
  case TViewSource::Family:
    AppendOption(words, QStringLiteral("family"), line.Family);
    break;
  case TViewSource::AllFamilies:
    words << QStringLiteral("--all-families");
    break;
  case TViewSource::File:
    break;  // last, after the options
  }
  const TStoredView &view = line.View;
  if (view.LeftOutColumns) words << QStringLiteral("--left-out-columns");
  if (view.NearMisses) words << QStringLiteral("--near-misses");
  for (const QString &title : view.HiddenTitles) AppendOption(words, QStringLiteral("hide"), WrittenTitle(title));
  // Each input becomes a --filter of its own, empty ones included, so that ReadFilters rebuilds
  // the same list by position.
  for (const TTitledInputs &filter : view.Filters)
    for (const QString &input : filter.Inputs)
      AppendOption(words, QStringLiteral("filter"), WrittenTitle(filter.Title) + u'=' + input);
  if (!view.AnyColumnFilter.isEmpty()) AppendOption(words, QStringLiteral("words"), view.AnyColumnFilter);
  if (line.Sort && !line.Sort->ByValue) AppendOption(words, QStringLiteral("sort"), WrittenTitle(line.Sort->Title));
  if (line.Sort && line.Sort->ByValue)
    AppendOption(words, QStringLiteral("sort-by-value"),
                 WrittenTitle(line.Sort->Title) +
                     (line.Sort->Order == TValueOrder::Descending ? u',' + kDescending : QString()));
  if (line.Source == TViewSource::File) words << line.File;  // absolute, so never read as an option
  return words;
}

QString ViewCommandLine(const TViewLine &line) {
  return JoinShellWords(QStringList{ViewLineProgram} + ViewArguments(line));
}

// Has to run before the parser parses, as Read and AnySet ask the parser about these options.
void TViewOptions::AddTo(QCommandLineParser &parser) const {
  parser.addOptions({Family, AllFamilies, Filter, Words, Hide, Sort, SortByValue, LeftOutColumns, NearMisses});
}

bool TViewOptions::AnySet(const QCommandLineParser &parser) const {
  for (const QCommandLineOption *option :
       {&Family, &AllFamilies, &Filter, &Words, &Hide, &Sort, &SortByValue, &LeftOutColumns, &NearMisses})
    if (parser.isSet(*option)) return true;
  return false;
}

// Expects a parser that AddTo has prepared and that has parsed its line. The view is built in a
// local, so an error halfway leaves nothing half filled.
TViewLine TViewOptions::Read(const QCommandLineParser &parser, const QStringList &files) const {
  if (files.size() > 1) throw EViewLineError(QStringLiteral("one file at most, not %1").arg(files.size()));
  TViewLine line;
  ReadSource(*this, parser, files, line);
  line.View.LeftOutColumns = parser.isSet(LeftOutColumns);
  line.View.NearMisses = parser.isSet(NearMisses);
  for (const QString &value : parser.values(Hide))
    line.View.HiddenTitles.append(TitleOf(QStringLiteral("hide"), value, value));
  ReadFilters(*this, parser, line);
  const QStringList words = parser.values(Words);
  if (words.size() > 1) throw EViewLineError(QStringLiteral("--words once at most"));
  if (!words.isEmpty()) line.View.AnyColumnFilter = words.front();
  ReadSort(*this, parser, line);
  return line;
}

TViewLine ReadViewLine(const QString &text) {
  QStringList words = SplitShellWords(text);
  if (words.isEmpty()) throw EViewLineError(QStringLiteral("the line is empty"));
  // A path before the program's name is allowed, as in "/usr/bin/partscope". Words starting with
  // "-" are ruled out first, because "--hide=a/partscope" has the same last path part and would be
  // dropped as the program.
  if (!words.front().startsWith(u'-') && QFileInfo(words.front()).fileName() == ViewLineProgram) words.removeFirst();
  QCommandLineParser parser;
  const TViewOptions options;
  options.AddTo(parser);
  // parse reports a failure by its result, where process would end the whole program on a bad
  // line. It takes the first word for the program's name, hence the name put in front again.
  if (!parser.parse(QStringList{ViewLineProgram} + words)) {
    // A line made for a script opens as its view; what it would print is no part of one.
    for (const QString &name : parser.unknownOptionNames())
      if (QStringList{"list", "format", "count", "export", "export-format", "data-dir"}.contains(name))
        throw EViewLineError(
            QStringLiteral("--%1 prints without a window: run the line in a terminal, or leave it out to see the view here")
                .arg(name));
    throw EViewLineError(parser.errorText());
  }
  return options.Read(parser, parser.positionalArguments());
}
