#pragma once
// The edit-file dialog's text box (Memo1) on a QPlainTextEdit.
//
// The document holds lines as blocks separated by one character; the logic counts a line end
// as two (CR LF). Every position that crosses the interface is converted between the two.
// The modified flag is kept here, not in QTextDocument: the document calls itself unmodified
// when an undo returns to the loaded text, but an undo is a change the user made.
//
// Only CR LF, a lone CR and a lone LF end a line. The document would also break lines at
// U+2029 and use U+FDD0 and U+FDD1 as frame marks, so each of these stands in the document as
// one stand-in character whose format records the real one; the text read back, copied or
// printed holds the real characters, and every position stays the same.
#include "EditFileControls.h"

#include <QPlainTextEdit>

#include <functional>
#include <vector>

class TEditFileTextBox : public QPlainTextEdit, public IEditFileTextBox {
  Q_OBJECT
public:
  explicit TEditFileTextBox(QWidget *parent = nullptr);

  // Each typed character, before the text box acts on it. Ctrl+A to Ctrl+Z arrive as the
  // control codes 1 to 26 and then insert nothing.
  std::function<void(char16_t)> OnKeyPress;
  // Every change of the text, the user's and the program's.
  std::function<void()> OnChange;

  void Clear() override;
  void SetText(const QString &text) override;
  QString Text() const override;
  qsizetype LineCount() const override;
  QString Line(qsizetype index) const override;
  qsizetype SelStart() const override;
  void SetSelStart(qsizetype start) override;
  qsizetype SelLength() const override;
  void SetSelLength(qsizetype length) override;
  bool Modified() const override { return FModified; }
  void SetModified(bool modified) override;
  void SetFocus() override;

  // Position conversions, public for the tests: a document position and the position in the
  // text with CR LF line ends.
  qsizetype ToTextPosition(int documentPosition) const;
  int ToDocumentPosition(qsizetype textPosition) const;

protected:
  void keyPressEvent(QKeyEvent *event) override;
  QMimeData *createMimeDataFromSelection() const override;
  void insertFromMimeData(const QMimeData *source) override;
  void resizeEvent(QResizeEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  struct TShownLine {
    int Block;
    int Start;
    int Length;
  };
  void ReplaceByProgram(const QString &text);
  // Inserts at the cursor, the characters the document cannot hold as stand-ins.
  void InsertKeepingEveryCharacter(QTextCursor &cursor, const QString &text);
  // The block's text with the real characters in place of the stand-ins.
  QString BlockText(const QTextBlock &block) const;
  const std::vector<TShownLine> &ShownLines() const;

  bool FModified = false;
  bool FProgramChange = false;
  mutable bool FShownLinesValid = false;
  mutable std::vector<TShownLine> FShownLines;
};
