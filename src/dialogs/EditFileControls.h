#pragma once
// What the edit-file dialog's rules need of the window system. The widgets implement these
// (src/ui/EditFileWindow.*); tests use plain fakes. No widget header here.
#include <QString>

#include <functional>
#include <memory>

// The multi-line text box (Memo1). Positions and lengths count UTF-16 code units of the
// whole text with every line end counting as two (CR LF).
class IEditFileTextBox {
public:
  virtual ~IEditFileTextBox() = default;
  virtual void Clear() = 0;
  // The program's replacement of the whole text: notifies a change, leaves the modified flag.
  virtual void SetText(const QString &text) = 0;
  virtual QString Text() const = 0;  // line ends CR LF
  // The lines as shown: a wrapped line counts as one line per row; the empty line after a
  // final line end does not count.
  virtual qsizetype LineCount() const = 0;
  virtual QString Line(qsizetype index) const = 0;
  virtual qsizetype SelStart() const = 0;
  // Places the caret there, with an empty selection.
  virtual void SetSelStart(qsizetype start) = 0;
  virtual qsizetype SelLength() const = 0;
  // Keeps the selection's start, selects `length` code units from there and scrolls them
  // into view.
  virtual void SetSelLength(qsizetype length) = 0;
  virtual bool Modified() const = 0;
  virtual void SetModified(bool modified) = 0;
  virtual void SetFocus() = 0;
};

class IEditFileButton {
public:
  virtual ~IEditFileButton() = default;
  virtual bool Visible() const = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  // The result a click gives the dialog; mrNone for a button that does not end it.
  virtual int ModalResult() const = 0;
  virtual void SetModalResult(int result) = 0;
};

// The title line above the text box.
class IEditFileTitle {
public:
  virtual ~IEditFileTitle() = default;
  virtual void SetVisible(bool visible) = 0;
  virtual void SetText(const QString &text) = 0;
};

// The dialog window itself.
class IEditFileWindow {
public:
  virtual ~IEditFileWindow() = default;
  virtual void SetCaption(const QString &caption) = 0;
  // Shows the dialog modally (the window runs TEditFileForm::FormShow on showing) and returns
  // the result it closed with. Every close goes through TEditFileForm::RequestClose, which
  // ends the showing with EndModal.
  virtual int ShowModal() = 0;
  // Ends the modal showing: ShowModal returns `result`.
  virtual void EndModal(int result) = 0;
  virtual int ModalResult() const = 0;
  virtual void SetModalResult(int result) = 0;
  // Back to normal size when maximized.
  virtual void Restore() = 0;
  virtual void BringToFront() = 0;
  // Runs the action; an error it raises is shown to the user and ends the action, and the
  // dialog goes on. True when the action ran through.
  virtual bool Guarded(const std::function<void()> &action) = 0;
};

// The one-line input dialog: shows `value` selected, takes at most 255 characters, and
// replaces `value` only on OK. True when OK ended it.
class IInputQuery {
public:
  virtual ~IInputQuery() = default;
  virtual bool Execute(const QString &caption, const QString &prompt, QString &value) = 0;
};

// One print job of a text output bound to a printer: each line is drawn below the one
// before, on a new page when the page is full. Destroying a job that was not closed
// abandons it.
class ITextPrintJob {
public:
  virtual ~ITextPrintJob() = default;
  // The font of the lines to come, in points, with no style.
  virtual void SetFont(const QString &name, int points) = 0;
  virtual void WriteLine(const QString &line) = 0;
  // Ends the job; it goes to the printer.
  virtual void Close() = 0;
};

class ITextPrinter {
public:
  virtual ~ITextPrinter() = default;
  // Starts a job on the current printer; raises EPrinterError when there is none.
  virtual std::unique_ptr<ITextPrintJob> Rewrite() = 0;
};

// The controls and services one edit-file dialog works through.
struct TEditFileControls {
  IEditFileWindow &Form;
  IEditFileTitle &Title;
  IEditFileTextBox &Memo1;
  IEditFileButton &FindButton;
  IEditFileButton &FindNextButton;
  IEditFileButton &PrintButton;
  IEditFileButton &BewaarButton;
  IEditFileButton &SluitenButton;
  IInputQuery &InputQuery;
  ITextPrinter &Printer;
};
