#pragma once
// The edit-file dialog's rules: a small modal editor for one text file with search, printing
// and saving, which asks before it discards changes. The window (src/ui/EditFileWindow.*)
// forwards every event here; everything below works through the interfaces of
// EditFileControls.h.
#include "EditFileControls.h"
#include "EncodedTextFile.h"
#include "ModalResults.h"

#include <QString>

// The typed control characters of the text box's shortcuts (Memo1KeyPress).
constexpr char16_t kCtrlF = 6;   // Find
constexpr char16_t kCtrlN = 14;  // Find Next
constexpr char16_t kCtrlP = 16;  // Print
constexpr char16_t kCtrlS = 19;  // Save

class TEditFileForm {
public:
  // Runs FormCreate.
  explicit TEditFileForm(const TEditFileControls &controls);
  TEditFileForm(const TEditFileForm &) = delete;
  TEditFileForm &operator=(const TEditFileForm &) = delete;

  // Prepares the dialog for the file, shows it modally and returns how it ended: mrOk when the
  // file was saved and the dialog then closed by Close or by Yes to the close question,
  // mrCancel otherwise. Raises, without showing the dialog, when the file cannot be created
  // or read.
  int Execute(const QString &caption, const QString &title, const QString &fileName, bool createIfMissing);
  void LoadFile(const QString &caption, const QString &title, const QString &fileName, bool createIfMissing);

  // A click on `button`: runs its handler `click` (none for Close) under the window's guard;
  // when that ran through and the button carries a modal result, the click requests the
  // close with it. Returns the result the dialog ends with, or mrNone when it stays open.
  int ButtonPressed(const IEditFileButton &button, void (TEditFileForm::*click)());
  // A close by the close box, the system menu or Alt+F4. It carries the Close button's
  // current result, so that a close after a save in this showing reports the save (mrOk)
  // just as the Close button does. Returns as ButtonPressed does.
  int CloseBoxPressed();
  // A request to close that carries `requested`: runs the close query under the window's
  // guard and ends the showing with the result the query allows. Returns that result, or
  // mrNone when the dialog stays open: the query refused, or it raised (a failed save after
  // Yes), which abandons the close.
  int RequestClose(int requested);

  // Event handlers.
  void FormCreate();
  void FormShow();
  void FormCloseQuery(bool &canClose);
  void Memo1Change();
  void Memo1KeyPress(char16_t key);
  void FindButtonClick();
  void FindNextButtonClick();
  void PrintButtonClick();
  void BewaarButtonClick();

  const QString &SearchText() const { return FSearchText; }
  const QString &FileName() const { return FFileName; }
  // The encoding the next save writes: that of the last file loaded, Windows-1252 before any,
  // and UTF-8 once a text that Windows-1252 cannot hold has been saved.
  TTextEncoding Encoding() const { return FEncoding; }

private:
  void UpdateButtons();
  void SaveText();

  TEditFileControls FControls;
  QString FSearchText;
  QString FFileName;
  TTextEncoding FEncoding = TTextEncoding::Ansi;
};

// The one edit-file dialog of the program, set by the window that hosts it
// (CreateEditFileForm in src/ui/EditFileWindow.h); null while there is none.
extern TEditFileForm *EditFileForm;

// Creates an empty file unless a file of that name exists; an existing file is left as it
// is. Raises EInOutError when it cannot be created.
void CreateEmptyFileIfMissing(const QString &fileName);
