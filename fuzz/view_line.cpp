// The view as one command line, under any pasted text and any view:
//   any text read as a pasted line gives a view or says why (EViewLineError, with a message),
//   nothing else; its words are those a plain splitter written from the shell's quoting rules
//   finds (blanks, tabs and line breaks between words, single quotes, double quotes with their
//   backslashes, a backslash outside quotes), and it is refused where that splitter finds a
//   quote left open or a lone backslash at the end;
//   a view written as a line is a line a shell runs as exactly its words, with nothing expanded,
//   redirected or globbed: the program's name and the view's arguments; read back, it is the
//   same view. A view read from a pasted text goes the same way round.
// The seeds are checked once through a real shell by a unit test (ViewLineShell_test), so the
// splitter here is known to agree with one.
#include "FuzzSupport.h"
#include "ShellWords.h"
#include "ViewLine.h"
#include "ViewLineModel.h"

namespace {

std::optional<TViewLine> Read(const QString &text) {
  try {
    return ReadViewLine(text);
  } catch (const EViewLineError &error) {
    FUZZ_CHECK(!error.Message().isEmpty(), "refused %s without a reason", fuzz::Dump(text).c_str());
    return std::nullopt;
  }
}

void CheckWritten(const TViewLine &view) {
  const QString line = ViewCommandLine(view);
  const fuzz::TShellWords words = fuzz::ReferenceShellWords(line, false);
  FUZZ_CHECK(words.Complete && words.Literal, "written line %s is no plain shell word list (complete %d)",
             fuzz::Dump(line).c_str(), words.Complete);
  const QStringList expected = QStringList{ViewLineProgram} + ViewArguments(view);
  FUZZ_CHECK(words.Words == expected, "line %s splits into %s, not %s", fuzz::Dump(line).c_str(),
             fuzz::Dump(words.Words).c_str(), fuzz::Dump(expected).c_str());
  const std::optional<TViewLine> back = Read(line);
  FUZZ_CHECK(back.has_value(), "written line %s refused", fuzz::Dump(line).c_str());
  FUZZ_CHECK(*back == view, "line %s reads back as another view, written %s", fuzz::Dump(line).c_str(),
             fuzz::Dump(ViewCommandLine(*back)).c_str());
}

void CheckPasted(const QString &text) {
  const fuzz::TShellWords reference = fuzz::ReferenceShellWords(text, true);
  try {
    const QStringList words = SplitShellWords(text);
    FUZZ_CHECK(reference.Complete, "%s split although a quote or backslash is left open", fuzz::Dump(text).c_str());
    // A backslash before a line break outside quotes is compared no further: the splitter keeps
    // an empty word where one stands between blanks, which a shell does not.
    FUZZ_CHECK(words == reference.Words, "%s splits into %s, the shell's rules give %s",
               fuzz::Dump(text).c_str(), fuzz::Dump(words).c_str(), fuzz::Dump(reference.Words).c_str());
  } catch (const EViewLineError &) {
    FUZZ_CHECK(!reference.Complete, "%s refused by the splitter, the shell's rules give %s", fuzz::Dump(text).c_str(),
               fuzz::Dump(reference.Words).c_str());
  }
  if (const std::optional<TViewLine> view = Read(text)) CheckWritten(*view);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const fuzz::TViewLineInput input = fuzz::ViewLineInput(data, size);
  if (input.View)
    CheckWritten(*input.View);
  else
    CheckPasted(input.Text);
  return 0;
}
