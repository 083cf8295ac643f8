// The editor's Find and Find Next under arbitrary texts and search texts, through plain
// fakes of the controls: a found selection lies inside the text, matches the search text
// without regard to the case of a to z, and is the first such place from where the search
// starts; a search that finds nothing collapses the selection.
#include "FuzzSupport.h"
#include "EditfileEnglish.h"

namespace {

// Letters in both cases, letters whose case must not be folded, and line ends.
const char16_t kAlphabet[] = {'a', 'b', 'A', 'B', 'a', 'x', 0xE9, 0xC9, 0x131, 'I', 'i',
                              0x17F, 's', 'S', '\r', '\n', ' ', 0xD83D, 0xDE00};

class TTextBox : public IEditFileTextBox {
public:
  QString FText;
  qsizetype FStart = 0, FLength = 0;
  bool FModified = false;

  void Clear() override { FText.clear(), FStart = FLength = 0; }
  void SetText(const QString &text) override { FText = text, FStart = FLength = 0; }
  QString Text() const override { return FText; }
  qsizetype LineCount() const override { return FText.isEmpty() ? 0 : FText.count(u"\r\n") + 1; }
  QString Line(qsizetype index) const override { return FText.split(QStringLiteral("\r\n")).value(index); }
  qsizetype SelStart() const override { return FStart; }
  void SetSelStart(qsizetype start) override {
    FUZZ_CHECK(start >= 0 && start <= FText.size(), "selection start %lld in a text of %lld",
               (long long)start, (long long)FText.size());
    FStart = start, FLength = 0;
  }
  qsizetype SelLength() const override { return FLength; }
  void SetSelLength(qsizetype length) override {
    FUZZ_CHECK(length >= 0 && FStart + length <= FText.size(),
               "selection length %lld from %lld in a text of %lld", (long long)length,
               (long long)FStart, (long long)FText.size());
    FLength = length;
  }
  bool Modified() const override { return FModified; }
  void SetModified(bool modified) override { FModified = modified; }
  void SetFocus() override {}
};

class TButton : public IEditFileButton {
public:
  bool FVisible = true, FEnabled = true;
  int FResult = mrNone;
  bool Visible() const override { return FVisible; }
  void SetVisible(bool visible) override { FVisible = visible; }
  bool Enabled() const override { return FEnabled; }
  void SetEnabled(bool enabled) override { FEnabled = enabled; }
  int ModalResult() const override { return FResult; }
  void SetModalResult(int result) override { FResult = result; }
};

class TTitle : public IEditFileTitle {
public:
  void SetVisible(bool) override {}
  void SetText(const QString &) override {}
};

class TWindow : public IEditFileWindow {
public:
  int FResult = mrNone;
  void SetCaption(const QString &) override {}
  int ShowModal() override { return mrCancel; }
  int ModalResult() const override { return FResult; }
  void SetModalResult(int result) override { FResult = result; }
  void Restore() override {}
  void BringToFront() override {}
};

class TQuery : public IInputQuery {
public:
  QString FAnswer;
  bool FOk = true;
  bool Execute(const QString &, const QString &, QString &value) override {
    if (FOk) value = FAnswer;
    return FOk;
  }
};

class TPrinter : public ITextPrinter {
public:
  std::unique_ptr<ITextPrintJob> Rewrite() override { return nullptr; }
};

// The first place at or after `from` where `needle` stands, letters a to z matched in
// either case and everything else exactly; -1 when there is none or the needle is empty.
qsizetype Reference(QStringView text, QStringView needle, qsizetype from) {
  if (needle.isEmpty()) return -1;
  const QString upperText = fuzz::AsciiUpper(text), upperNeedle = fuzz::AsciiUpper(needle);
  for (qsizetype p = from; p + needle.size() <= text.size(); ++p) {
    qsizetype k = 0;
    while (k < needle.size() && upperText[p + k] == upperNeedle[k]) ++k;
    if (k == needle.size()) return p;
  }
  return -1;
}

QString WithCrLf(QStringView text) {
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' || text[i] == u'\n') {
      if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      out.append(u"\r\n");
    } else {
      out.append(text[i]);
    }
  }
  return out;
}

struct TEditor {
  TWindow Window;
  TTitle Title;
  TTextBox Memo;
  TButton Find, FindNext, Print, Save, Close;
  TQuery Query;
  TPrinter Printer;
  TEditFileForm Form{{Window, Title, Memo, Find, FindNext, Print, Save, Close, Query, Printer}};

  // The selection after a search from `from`: the occurrence, or the old start collapsed.
  void CheckSelection(const char *what, const QString &search, qsizetype from, qsizetype oldStart) {
    const QString &text = Memo.FText;
    const qsizetype expected = Reference(text, search, from);
    if (expected < 0) {
      FUZZ_CHECK(Memo.FLength == 0 && Memo.FStart == oldStart,
                 "%s: %s not in %s from %lld, yet selection %lld+%lld", what,
                 fuzz::Dump(search).c_str(), fuzz::Dump(text).c_str(), (long long)from,
                 (long long)Memo.FStart, (long long)Memo.FLength);
      return;
    }
    FUZZ_CHECK(Memo.FStart == expected && Memo.FLength == search.size(),
               "%s: %s in %s from %lld: selection %lld+%lld, expected %lld", what,
               fuzz::Dump(search).c_str(), fuzz::Dump(text).c_str(), (long long)from,
               (long long)Memo.FStart, (long long)Memo.FLength, (long long)expected);
    FUZZ_CHECK(Memo.FStart + Memo.FLength <= text.size() &&
                   fuzz::AsciiUpper(QStringView(text).mid(Memo.FStart, Memo.FLength)) ==
                       fuzz::AsciiUpper(search),
               "%s: the selection does not match", what);
  }

  void RunFind(const char *what, const QString &search) {
    const qsizetype oldStart = Memo.FStart, oldLength = Memo.FLength;
    Form.FindButtonClick();
    FUZZ_CHECK(FindNext.FEnabled && FindNext.FVisible == !search.isEmpty(),
               "%s: Find Next enabled %d, visible %d", what, int(FindNext.FEnabled),
               int(FindNext.FVisible));
    if (search.isEmpty())
      FUZZ_CHECK(Memo.FStart == oldStart && Memo.FLength == oldLength, "%s: empty search moved the selection", what);
    else
      CheckSelection(what, search, 0, oldStart);
  }

  // Find Next until it finds nothing; true when it stopped.
  bool RunFindNext(const char *what, const QString &search, int times) {
    for (int i = 0; i < times; ++i) {
      const qsizetype oldStart = Memo.FStart, from = Memo.FStart + Memo.FLength;
      Form.FindNextButtonClick();
      CheckSelection(what, search, from, oldStart);
      if (Memo.FLength == 0) {
        FUZZ_CHECK(!FindNext.FEnabled, "%s: Find Next found nothing but stays enabled", what);
        return true;
      }
    }
    return false;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 2) return 0;
  const size_t searchSize = data[0] % 12;
  const uint8_t caret = data[1];
  const QString text =
      fuzz::TextFromInput(data + 2, size - 2, QStringView(kAlphabet, std::size(kAlphabet)));

  // The search text comes from a one-line input of at most 255 characters.
  QString search = text.left(qsizetype(searchSize));
  search.remove(u'\r').remove(u'\n');
  search.truncate(255);

  TEditor editor;
  editor.Memo.FText = WithCrLf(QStringView(text).mid(qsizetype(searchSize)));
  editor.Memo.FStart = caret % (editor.Memo.FText.size() + 1);

  // Before any search text, Find Next never matches.
  editor.RunFindNext("first Find Next", QString(), 1);

  editor.Query.FAnswer = search;
  editor.RunFind("Find", search);
  FUZZ_CHECK(editor.Form.SearchText() == search, "search text %s, expected %s",
             fuzz::Dump(editor.Form.SearchText()).c_str(), fuzz::Dump(search).c_str());
  const qsizetype foundStart = editor.Memo.FStart, foundLength = editor.Memo.FLength;
  if (!search.isEmpty()) editor.RunFindNext("Find Next", search, 64);

  // Cancel in the query keeps the search text and searches again from the start.
  editor.Query.FOk = false;
  editor.Query.FAnswer = QStringLiteral("other");
  editor.RunFind("Find after Cancel", search);
  if (!search.isEmpty() && foundLength > 0)
    FUZZ_CHECK(editor.Memo.FStart == foundStart && editor.Memo.FLength == foundLength,
               "Find after Cancel found another place");

  // Ctrl+N runs Find Next while its button is visible, enabled or not.
  editor.Form.Memo1KeyPress(14);
  editor.Form.Memo1KeyPress(14);
  FUZZ_CHECK(editor.Memo.FStart + editor.Memo.FLength <= editor.Memo.FText.size(), "selection past the end");
  return 0;
}
