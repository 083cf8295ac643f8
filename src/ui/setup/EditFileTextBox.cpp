#include "EditFileTextBox.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <vector>

namespace {
// What stands in the document for a character it cannot hold, and the format property that
// records the real character.
constexpr QChar kStandIn = QChar::ReplacementCharacter;
constexpr int kHeldCharacter = QTextFormat::UserProperty + 1;

// U+2029 would end the line, U+FDD0 and U+FDD1 mark frames.
bool DocumentCannotHold(QChar c) {
  return c == QChar::ParagraphSeparator || c.unicode() == 0xFDD0 || c.unicode() == 0xFDD1;
}

// The letter of a key pressed with Ctrl, as Qt::Key_A to Qt::Key_Z, or 0 for a key that is no
// letter. A Latin layout's letter is the key's own, wherever the layout puts it; a layout
// whose letters are not Latin gives the letter of the same key on a US keyboard, so Ctrl+F is
// the same key in every layout. The key's place is its XKB key code, as on X11 and Wayland.
int ControlLetter(const QKeyEvent &event) {
  const int key = event.key();
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;
  const bool otherScript = key > 0xFF && key < Qt::Key_Escape;
  if (!otherScript) return 0;
  static constexpr char kUsLetters[] = "QWERTYUIOP....ASDFGHJKL.....ZXCVBNM";  // key codes 24 to 58
  const quint32 code = event.nativeScanCode();
  if (code < 24 || code >= 24 + sizeof kUsLetters - 1 || kUsLetters[code - 24] == '.') return 0;
  return Qt::Key_A + (kUsLetters[code - 24] - 'A');
}

QTextCharFormat Without(QTextCharFormat format) {
  format.clearProperty(kHeldCharacter);
  return format;
}

QTextCharFormat Holding(QTextCharFormat format, QChar c) {
  format.setProperty(kHeldCharacter, int(c.unicode()));
  return format;
}
}  // namespace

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
  // Typing next to a stand-in would take over its format and with it the held character. (With
  // a selection the format would be applied to the selected text.)
  connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] {
    if (!textCursor().hasSelection() && currentCharFormat().hasProperty(kHeldCharacter))
      setCurrentCharFormat(Without(currentCharFormat()));
  });
}

void TEditFileTextBox::ReplaceByProgram(const QString &text) {
  const QScopedValueRollback programChange(FProgramChange, true);
  QString shown = text;
  std::vector<std::pair<qsizetype, QChar>> held;
  for (qsizetype i = 0; i < shown.size(); ++i) {
    if (!DocumentCannotHold(shown[i])) continue;
    held.emplace_back(i, shown[i]);
    shown[i] = kStandIn;
  }
  setPlainText(shown);  // also empties the undo history: an undo cannot bring the old file back
  if (held.empty()) return;
  QTextDocument *doc = document();
  doc->setUndoRedoEnabled(false);
  QTextCursor cursor(doc);
  for (const auto &[position, c] : held) {
    const int at = ToDocumentPosition(position);
    cursor.setPosition(at);
    cursor.setPosition(at + 1, QTextCursor::KeepAnchor);
    cursor.setCharFormat(Holding(cursor.charFormat(), c));
  }
  doc->setUndoRedoEnabled(true);
}

void TEditFileTextBox::InsertKeepingEveryCharacter(QTextCursor &cursor, const QString &text) {
  const QTextCharFormat format = Without(cursor.charFormat());
  qsizetype from = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (!DocumentCannotHold(text[i])) continue;
    cursor.insertText(text.mid(from, i - from), format);
    cursor.insertText(QString(kStandIn), Holding(format, text[i]));
    from = i + 1;
  }
  cursor.insertText(text.mid(from), format);
}

QString TEditFileTextBox::BlockText(const QTextBlock &block) const {
  QString text = block.text();
  for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment fragment = it.fragment();
    const QVariant held = fragment.charFormat().property(kHeldCharacter);
    if (!held.isValid()) continue;
    const int start = fragment.position() - block.position();
    for (int i = start; i < start + fragment.length() && i < text.size(); ++i)
      if (text[i] == kStandIn) text[i] = QChar(char16_t(held.toInt()));
  }
  return text;
}

QMimeData *TEditFileTextBox::createMimeDataFromSelection() const {
  auto *data = new QMimeData;
  data->setText(Text().mid(SelStart(), SelLength()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  return data;
}

void TEditFileTextBox::insertFromMimeData(const QMimeData *source) {
  if (!source || !source->hasText()) return;
  QTextCursor cursor = textCursor();
  cursor.beginEditBlock();
  InsertKeepingEveryCharacter(cursor, source->text());
  cursor.endEditBlock();
  setTextCursor(cursor);
  ensureCursorVisible();
}

void TEditFileTextBox::Clear() { ReplaceByProgram(QString()); }

void TEditFileTextBox::SetText(const QString &text) { ReplaceByProgram(text); }

QString TEditFileTextBox::Text() const {
  // The blocks' own texts keep every character as typed (toPlainText would turn no-break
  // spaces into spaces).
  const QTextDocument *doc = document();
  QString text;
  text.reserve(doc->characterCount() + doc->blockCount());
  for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
    if (block != doc->begin()) text += u"\r\n";
    text += BlockText(block);
  }
  return text;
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
  return BlockText(document()->findBlockByNumber(line.Block)).mid(line.Start, line.Length);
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
    if (control && !altOrMeta) {
      if (const int letter = ControlLetter(*event)) OnKeyPress(char16_t(letter - Qt::Key_A + 1));
    } else if (!control && !altOrMeta) {
      for (const QChar c : event->text()) OnKeyPress(c.unicode());
    }
  }
  if (altOrMeta && !control && !event->text().isEmpty()) {
    // An Alt key that no button took types nothing, as in the desktop's editors.
    event->ignore();
    return;
  }
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (modifiers & Qt::ShiftModifier)) {
    // Shift+Enter would put a line separator inside the line; here Enter always ends a line.
    QKeyEvent plain(event->type(), key, event->modifiers() & ~Qt::ShiftModifier, event->text(), event->isAutoRepeat(),
                    ushort(event->count()));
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
