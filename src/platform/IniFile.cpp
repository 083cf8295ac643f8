#include "IniFile.h"

#include "CodePage1252.h"
#include "EncodedTextFile.h"
#include "Exceptions.h"
#include "TextRules.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

namespace {

constexpr qsizetype kMaxValueLength = 2047;

struct TIniLines {
  QStringList Lines;
  TTextEncoding Encoding = TTextEncoding::Ansi;
};

// Reads the file's text as it stands; a missing file is empty. Raises EIniFileException with
// `failure` when the file exists but cannot be read.
TEncodedText ReadText(const QString &fileName, const QString &failure) {
  const QFileInfo info(fileName);
  if (!info.exists()) return {};
  try {
    if (info.isDir()) throw EFOpenError(QString());
    return LoadTextFile(fileName);
  } catch (const EFOpenError &) {
    throw EIniFileException(failure.arg(fileName));
  }
}

// Reads the file's lines; a missing file has none.
TIniLines ReadLines(const QString &fileName, const QString &failure) {
  const TEncodedText text = ReadText(fileName, failure);
  QStringList lines = NormalizeLineEnds(text.Text).split(QStringLiteral("\r\n"));
  if (lines.size() > 0 && lines.back().isEmpty()) lines.removeLast();  // after the last line end
  return {lines, text.Encoding};
}

// The lines of a text, each with the line end it has in the text (CR LF, a lone CR or a lone
// LF; none for a last line without one).
QStringList LinesWithTheirEnds(const QString &text) {
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') continue;
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    lines.append(text.mid(start, i + 1 - start));
    start = i + 1;
  }
  if (start < text.size()) lines.append(text.mid(start));
  return lines;
}

QString WithoutLineEnd(const QString &line) {
  qsizetype end = line.size();
  while (end > 0 && (line[end - 1] == u'\r' || line[end - 1] == u'\n')) --end;
  return line.left(end);
}

std::optional<QString> SectionName(const QString &line) {
  const QString trimmed = Trim(line);
  if (!trimmed.startsWith(u'[')) return std::nullopt;
  const qsizetype close = trimmed.indexOf(u']');
  return Trim(trimmed.mid(1, close < 0 ? -1 : close - 1));
}

// A key line's key and value; comments (";") and lines without "=" are not key lines.
bool SplitKeyLine(const QString &line, QString &key, QString &value) {
  const QString trimmed = Trim(line);
  const qsizetype equals = trimmed.indexOf(u'=');
  if (equals < 0 || trimmed.startsWith(u';')) return false;
  key = Trim(trimmed.left(equals));
  value = Trim(trimmed.mid(equals + 1));
  return true;
}

bool SameName(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Where a key stands in the lines, as line numbers (-1 where there is none): the section's
// header, the section's first and last key lines, and the line of the key asked for.
struct TKeyPlace {
  qsizetype SectionLine = -1;
  qsizetype FirstKeyLine = -1;
  qsizetype LastKeyLine = -1;
  qsizetype KeyLine = -1;
  QString Value;  // of the key asked for
};

TKeyPlace FindKey(const QStringList &lines, const QString &section, const QString &key) {
  TKeyPlace place;
  bool inSection = false;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (const auto name = SectionName(lines[i])) {
      if (place.SectionLine >= 0 && inSection) break;  // the first matching section is the one used
      inSection = SameName(*name, section);
      if (inSection) place.SectionLine = i;
      continue;
    }
    QString lineKey, lineValue;
    if (!inSection || !SplitKeyLine(lines[i], lineKey, lineValue)) continue;
    if (place.FirstKeyLine < 0) place.FirstKeyLine = i;
    place.LastKeyLine = i;
    if (place.KeyLine < 0 && SameName(lineKey, key)) {
      place.KeyLine = i;
      place.Value = lineValue;
    }
  }
  return place;
}

const QString kReadFailure = QStringLiteral("Unable to read from %1");
const QString kWriteFailure = QStringLiteral("Unable to write to %1");

void SaveIniText(const QString &fileName, const QString &text, TTextEncoding encoding) {
  // Nothing written may be lost: a text the 8-bit code page cannot hold goes out as UTF-8.
  if (encoding == TTextEncoding::Ansi && !FitsWindows1252(text)) encoding = TTextEncoding::Utf8;
  try {
    SaveTextFile(fileName, text, encoding);
  } catch (const Exception &) {
    throw EIniFileException(kWriteFailure.arg(fileName));
  }
}

}  // namespace

TIniFile::TIniFile(QString fileName) : FFileName(std::move(fileName)) {}

bool TIniFile::SectionExists(const QString &section) const {
  return FindKey(ReadLines(FFileName, kReadFailure).Lines, section, QString()).FirstKeyLine >= 0;
}

QString TIniFile::ReadString(const QString &section, const QString &key, const QString &defaultValue) const {
  const TKeyPlace place = FindKey(ReadLines(FFileName, kReadFailure).Lines, section, key);
  return place.KeyLine >= 0 ? place.Value.left(kMaxValueLength) : defaultValue;
}

bool ParseIniInteger(const QString &text, int &value) {
  // Leading zeros are skipped before the digits are counted: only a value past 32 bits is refused.
  static const QRegularExpression hex(QStringLiteral("\\A0[xX]0*([0-9A-Fa-f]{1,8})\\z"));
  static const QRegularExpression decimal(QStringLiteral("\\A[+-]?[0-9]+\\z"));
  if (const auto match = hex.match(text); match.hasMatch()) {
    value = static_cast<int>(match.captured(1).toUInt(nullptr, 16));  // the 32 bits as written
    return true;
  }
  if (!decimal.match(text).hasMatch()) return false;
  bool ok = false;
  const int parsed = text.toInt(&ok, 10);
  if (ok) value = parsed;
  return ok;
}

int TIniFile::ReadInteger(const QString &section, const QString &key, int defaultValue) const {
  int value = defaultValue;
  return ParseIniInteger(ReadString(section, key, QString()), value) ? value : defaultValue;
}

void TIniFile::WriteString(const QString &section, const QString &key, const QString &value) {
  TIniLines file = ReadLines(FFileName, kWriteFailure);
  const TKeyPlace place = FindKey(file.Lines, section, key);
  const QString keyLine = key + u'=' + value;
  if (place.KeyLine >= 0)
    file.Lines[place.KeyLine] = keyLine;
  else if (place.SectionLine >= 0)
    file.Lines.insert((place.LastKeyLine >= 0 ? place.LastKeyLine : place.SectionLine) + 1, keyLine);
  else
    file.Lines << u'[' + section + u']' << keyLine;

  SaveIniText(FFileName, file.Lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), file.Encoding);
}

void TIniFile::WriteInteger(const QString &section, const QString &key, int value) {
  WriteString(section, key, QString::number(value));
}

TIniKeys TIniFile::ReadSectionValues(const QString &section) const {
  TIniKeys keys;
  bool inSection = false;
  for (const QString &line : ReadLines(FFileName, kReadFailure).Lines) {
    if (const auto name = SectionName(line)) {
      if (inSection) break;  // the first occurrence is the one read
      inSection = SameName(*name, section);
      continue;
    }
    QString key, value;
    if (inSection && SplitKeyLine(line, key, value)) keys.emplace_back(key, value);
  }
  return keys;
}

void TIniFile::ReplaceSection(const QString &section, const TIniKeys &keys) {
  const TEncodedText file = ReadText(FFileName, kWriteFailure);
  QString block;
  if (!keys.empty()) {
    block = u'[' + section + QStringLiteral("]\r\n");
    for (const auto &[key, value] : keys) block += key + u'=' + value + QStringLiteral("\r\n");
  }
  QString text;
  bool inSection = false, placed = false;
  for (const QString &line : LinesWithTheirEnds(file.Text)) {
    if (const auto name = SectionName(WithoutLineEnd(line))) {
      inSection = SameName(*name, section);
      if (inSection && !placed) {
        text += block;
        placed = true;
      }
    }
    if (!inSection) text += line;
  }
  if (!placed && !block.isEmpty()) {
    if (!text.isEmpty() && !text.endsWith(u'\r') && !text.endsWith(u'\n')) text += QStringLiteral("\r\n");
    text += block;
  }
  if (text == file.Text) return;  // a missing file reads as empty, so no keys create nothing
  SaveIniText(FFileName, text, file.Encoding);
}
