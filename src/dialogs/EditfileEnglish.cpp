#include "EditfileEnglish.h"

#include "CodePage1252.h"
#include "Exceptions.h"
#include "Paths.h"
#include "TextRules.h"
#include "Ync_frm_e.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

TEditFileForm *EditFileForm = nullptr;

namespace {
const QString kCloseQuestion = QStringLiteral("File changed. Save?");
}  // namespace

void CreateEmptyFileIfMissing(const QString &fileName) {
  // O_EXCL: an existing file is never opened for writing, so nothing can be truncated, even
  // when the file appears between the caller's check and this call.
  const int handle = ::open(QFile::encodeName(fileName).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  int error = errno;
  if (handle >= 0) {
    if (::close(handle) == 0) return;
    error = errno;
  } else if (error == EEXIST) {
    if (FileExists(fileName)) return;
    error = EISDIR;  // the name is taken by a folder
  }
  throw EInOutError(
      error,
      QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, QString::fromLocal8Bit(std::strerror(error))));
}

TEditFileForm::TEditFileForm(const TEditFileControls &controls) : FControls(controls) { FormCreate(); }

int TEditFileForm::Execute(const QString &caption, const QString &title, const QString &fileName,
                           bool createIfMissing) {
  LoadFile(caption, title, fileName, createIfMissing);
  FControls.Memo1.SetModified(false);
  UpdateButtons();
  return FControls.Form.ShowModal();
}

void TEditFileForm::LoadFile(const QString &caption, const QString &title, const QString &fileName,
                             bool createIfMissing) {
  FControls.Memo1.Clear();
  FFileName = Trim(fileName);
  if (createIfMissing && !FileExists(FFileName)) CreateEmptyFileIfMissing(FFileName);
  FControls.Form.SetCaption(Trim(caption));
  const QString trimmedTitle = Trim(title);
  if (trimmedTitle.isEmpty()) {
    FControls.Title.SetVisible(false);
  } else {
    FControls.Title.SetVisible(true);
    FControls.Title.SetText(trimmedTitle);
  }
  if (FileExists(FFileName)) {
    const TEncodedText loaded = LoadTextFile(FFileName);
    FEncoding = loaded.Encoding;
    FControls.Memo1.SetText(NormalizeLineEnds(loaded.Text));
  }
}

void TEditFileForm::UpdateButtons() {
  FControls.BewaarButton.SetVisible(FControls.Memo1.Modified());
  FControls.PrintButton.SetVisible(FControls.Memo1.LineCount() > 0);
  FControls.FindNextButton.SetVisible(!FSearchText.isEmpty());
}

void TEditFileForm::SaveText() {
  const QString text = FControls.Memo1.Text();
  // A text the 8-bit code page cannot hold would lose characters: that file goes out as UTF-8
  // with a mark from now on, until a file is loaded again.
  if (FEncoding == TTextEncoding::Ansi && !FitsWindows1252(text)) FEncoding = TTextEncoding::Utf8;
  SaveTextFile(FFileName, text, FEncoding);
}

int TEditFileForm::ButtonPressed(const IEditFileButton &button, void (TEditFileForm::*click)()) {
  if (click && !FControls.Form.Guarded([&] { (this->*click)(); })) return mrNone;
  return button.ModalResult() == mrNone ? mrNone : RequestClose(button.ModalResult());
}

int TEditFileForm::CloseBoxPressed() { return RequestClose(FControls.SluitenButton.ModalResult()); }

int TEditFileForm::RequestClose(int requested) {
  IEditFileWindow &form = FControls.Form;
  form.SetModalResult(requested);
  bool canClose = true;
  if (!form.Guarded([&] { FormCloseQuery(canClose); })) canClose = false;
  const int result = canClose ? form.ModalResult() : mrNone;
  form.SetModalResult(result);
  if (result != mrNone) form.EndModal(result);
  return result;
}

void TEditFileForm::FormCreate() { FSearchText.clear(); }

void TEditFileForm::FormShow() { FControls.SluitenButton.SetModalResult(mrCancel); }

void TEditFileForm::FormCloseQuery(bool &canClose) {
  if (!FControls.Memo1.Modified()) return;
  FControls.Form.Restore();
  FControls.Form.BringToFront();
  switch (YesNoCancel(kCloseQuestion)) {
  case mrYes:
    SaveText();  // raising here leaves the dialog open: the close is abandoned
    FControls.Form.SetModalResult(mrOk);
    break;
  case mrCancel:
    canClose = false;
    break;
  default:  // No: close without saving
    break;
  }
}

void TEditFileForm::Memo1Change() { UpdateButtons(); }

void TEditFileForm::Memo1KeyPress(char16_t key) {
  switch (key) {
  case kCtrlF:
    if (FControls.FindButton.Visible()) FindButtonClick();
    break;
  case kCtrlN:
    // Runs even while the button is disabled, as long as it shows.
    if (FControls.FindNextButton.Visible()) FindNextButtonClick();
    break;
  case kCtrlP:
    if (FControls.PrintButton.Visible()) PrintButtonClick();
    break;
  case kCtrlS:
    if (FControls.BewaarButton.Visible()) BewaarButtonClick();
    break;
  default:
    break;
  }
}

void TEditFileForm::FindButtonClick() {
  // Which button ended the query does not matter: after Cancel the old search text is searched.
  FControls.InputQuery.Execute(QStringLiteral("Search"), QString(), FSearchText);
  if (!FSearchText.isEmpty()) {
    IEditFileTextBox &memo = FControls.Memo1;
    const qsizetype found = IndexOfIgnoringAsciiCase(memo.Text(), FSearchText);
    if (found >= 0) {
      memo.SetSelStart(found);
      memo.SetSelLength(FSearchText.size());
    } else {
      memo.SetSelLength(0);
    }
    memo.SetFocus();
  }
  FControls.FindNextButton.SetEnabled(true);
  UpdateButtons();
}

void TEditFileForm::FindNextButtonClick() {
  IEditFileTextBox &memo = FControls.Memo1;
  // 0-based index of the first code unit after the selection (or after the caret).
  const qsizetype from = memo.SelStart() + memo.SelLength();
  const qsizetype found = FSearchText.isEmpty() ? -1 : IndexOfIgnoringAsciiCase(memo.Text(), FSearchText, from);
  if (found >= 0) {
    memo.SetSelStart(found);
    memo.SetSelLength(FSearchText.size());
  } else {
    memo.SetSelLength(0);
    FControls.FindNextButton.SetEnabled(false);
  }
  memo.SetFocus();
}

void TEditFileForm::PrintButtonClick() {
  std::unique_ptr<ITextPrintJob> job = FControls.Printer.Rewrite();
  job->SetFont(QStringLiteral("Courier New"), 10);
  // Every line is printed, however many: the counter is wide enough for any text.
  const qsizetype count = FControls.Memo1.LineCount();
  for (qsizetype index = 0; index < count; ++index) job->WriteLine(FControls.Memo1.Line(index));
  job->Close();
}

void TEditFileForm::BewaarButtonClick() {
  SaveText();  // raising here keeps the modified flag, Save and the Close button's result
  FControls.Memo1.SetModified(false);
  UpdateButtons();
  FControls.SluitenButton.SetModalResult(mrOk);
}
