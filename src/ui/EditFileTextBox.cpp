#include "EditFileTextBox.h"

#include <QKeyEvent>
#include <QPlainTextDocumentLayout>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>

TEditFileTextBox::TEditFileTextBox(QWidget *parent) : QPlainTextEdit(parent) {
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // Long words break at the edge too: nothing ever needs a horizontal scroll bar.
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setTabChangesFocus(false);  // Tab inserts a tab
  connect(document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
    FShownLinesValid = false;
    if (!FProgramChange && (removed != 0 || added != 0)) FModified = true;
  });
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    FShownLinesValid = false;
    if (OnChange) OnChange();
  });
}

void TEditFileTextBox::ReplaceByProgram(const QString &text) {
  const QScopedValueRollback programChange(FProgramChange, true);
  setPlainText(text);  // also empties the undo history: an undo cannot bring the old file back
}

void TEditFileTextBox::Clear() { ReplaceByProgram(QString()); }

void TEditFileTextBox::SetText(const QString &text) { ReplaceByProgram(text); }

QString TEditFileTextBox::Text() const {
  // The raw text keeps every character as typed (toPlainText would turn no-break spaces into
  // spaces); blocks are separated by U+2029.
  QString raw = document()->toRawText();
  return raw.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
}

const std::vector<TEditFileTextBox::TShownLine> &TEditFileTextBox::ShownLines() const {
  if (FShownLinesValid) return FShownLines;
  FShownLines.clear();
  const QTextDocument *doc = document();
  auto *layout = qobject_cast<QPlainTextDocumentLayout *>(doc->documentLayout());
  for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
    if (layout) layout->ensureBlockLayout(block);
    const QTextLayout *blockLayout = block.layout();
    const int rows = blockLayout ? blockLayout->lineCount() : 0;
    if (rows == 0) {
      FShownLines.push_back({block.blockNumber(), 0, block.length() - 1});
      continue;
    }
    for (int row = 0; row < rows; ++row) {
      const QTextLine line = blockLayout->lineAt(row);
      FShownLines.push_back({block.blockNumber(), line.textStart(), line.textLength()});
    }
  }
  // The empty line after a final line end does not count, nor does the one line of an
  // empty text.
  const QTextBlock last = doc->lastBlock();
  if (last.length() == 1 && !FShownLines.empty() && FShownLines.back().Block == last.blockNumber())
    FShownLines.pop_back();
  FShownLinesValid = true;
  return FShownLines;
}

qsizetype TEditFileTextBox::LineCount() const { return qsizetype(ShownLines().size()); }

QString TEditFileTextBox::Line(qsizetype index) const {
  const std::vector<TShownLine> &lines = ShownLines();
  if (index < 0 || index >= qsizetype(lines.size())) return QString();
  const TShownLine &line = lines[size_t(index)];
  return document()->findBlockByNumber(line.Block).text().mid(line.Start, line.Length);
}

qsizetype TEditFileTextBox::ToTextPosition(int documentPosition) const {
  const int last = document()->characterCount() - 1;
  const int position = std::clamp(documentPosition, 0, last);
  return qsizetype(position) + document()->findBlock(position).blockNumber();
}

int TEditFileTextBox::ToDocumentPosition(qsizetype textPosition) const {
  const QTextDocument *doc = document();
  // Block b starts at text position block.position() + b (each earlier line end is one more
  // there). Find the last block starting at or before the position.
  const auto textStart = [doc](int blockNumber) {
    return qsizetype(doc->findBlockByNumber(blockNumber).position()) + blockNumber;
  };
  int low = 0, high = doc->blockCount() - 1;
  const qsizetype position = std::max<qsizetype>(textPosition, 0);
  while (low < high) {
    const int middle = low + (high - low + 1) / 2;
    if (textStart(middle) <= position)
      low = middle;
    else
      high = middle - 1;
  }
  const QTextBlock block = doc->findBlockByNumber(low);
  // Between CR and LF, or past the end: the end of that line.
  const qsizetype offset = std::min<qsizetype>(position - textStart(low), block.length() - 1);
  return block.position() + int(offset);
}

qsizetype TEditFileTextBox::SelStart() const { return ToTextPosition(textCursor().selectionStart()); }

qsizetype TEditFileTextBox::SelLength() const {
  const QTextCursor cursor = textCursor();
  return ToTextPosition(cursor.selectionEnd()) - ToTextPosition(cursor.selectionStart());
}

void TEditFileTextBox::SetSelStart(qsizetype start) {
  QTextCursor cursor = textCursor();
  cursor.setPosition(ToDocumentPosition(start));
  setTextCursor(cursor);
}

void TEditFileTextBox::SetSelLength(qsizetype length) {
  const qsizetype start = SelStart();
  QTextCursor cursor = textCursor();
  cursor.setPosition(ToDocumentPosition(start));
  cursor.setPosition(ToDocumentPosition(start + std::max<qsizetype>(length, 0)), QTextCursor::KeepAnchor);
  setTextCursor(cursor);
  ensureCursorVisible();
}

void TEditFileTextBox::SetModified(bool modified) {
  FModified = modified;
  document()->setModified(modified);
}

void TEditFileTextBox::SetFocus() { setFocus(Qt::OtherFocusReason); }

void TEditFileTextBox::keyPressEvent(QKeyEvent *event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  const int key = event->key();
  const bool control = modifiers & Qt::ControlModifier;
  const bool altOrMeta = modifiers & (Qt::AltModifier | Qt::MetaModifier);
  if (OnKeyPress) {
    if (control && !altOrMeta && key >= Qt::Key_A && key <= Qt::Key_Z) {
      OnKeyPress(char16_t(key - Qt::Key_A + 1));
    } else if (!control && !altOrMeta) {
      for (const QChar c : event->text()) OnKeyPress(c.unicode());
    }
  }
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (modifiers & Qt::ShiftModifier)) {
    // Shift+Enter would put a line separator inside the line; here Enter always ends a line.
    QKeyEvent plain(event->type(), key, event->modifiers() & ~Qt::ShiftModifier, event->text(),
                    event->isAutoRepeat(), ushort(event->count()));
    QPlainTextEdit::keyPressEvent(&plain);
    event->setAccepted(plain.isAccepted());
    return;
  }
  QPlainTextEdit::keyPressEvent(event);  // a control character inserts nothing
}

void TEditFileTextBox::resizeEvent(QResizeEvent *event) {
  QPlainTextEdit::resizeEvent(event);
  FShownLinesValid = false;  // the rows wrap anew
}

void TEditFileTextBox::changeEvent(QEvent *event) {
  QPlainTextEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    setTabStopDistance(8 * fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    FShownLinesValid = false;
  }
}
