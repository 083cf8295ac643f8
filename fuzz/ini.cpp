// The INI file access under arbitrary file contents: reads never fail and agree with each
// other, a written key reads back as written, and a write leaves the other keys alone.
#include "EncodedTextFile.h"
#include "Exceptions.h"
#include "FuzzSupport.h"
#include "IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <limits>
#include <vector>

namespace {

const QString kDefault = QStringLiteral("\x01") + QStringLiteral("default");

struct TFiles {
  QTemporaryDir Dir{fuzz::ScratchFolder()};
  QString Ini = Dir.filePath(QStringLiteral("Settings.ini"));

  void Write(QByteArrayView bytes) const {
    std::FILE *file = std::fopen(QFile::encodeName(Ini).constData(), "wb");
    FUZZ_CHECK(file != nullptr, "cannot create %s", qPrintable(Ini));
    FUZZ_CHECK(std::fwrite(bytes.data(), 1, size_t(bytes.size()), file) == size_t(bytes.size()), "cannot write %s",
               qPrintable(Ini));
    std::fclose(file);
  }
};

// Without the characters in `drop` and without lone surrogates (slicing the text may split
// a pair, and a lone surrogate has no UTF-8 form), trimmed.
QString Filtered(QStringView text, QStringView drop) {
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      out.append(c).append(text[++i]);
    } else if (!c.isSurrogate() && !drop.contains(c)) {
      out.append(c);
    }
  }
  return fuzz::TrimmedView(out).toString();
}

// A section and a key as the file spells them, so the reads also hit existing entries.
void NamesInFile(const QString &text, QString &section, QString &key) {
  for (QStringView line : QStringView(text).split(u'\n')) {
    line = fuzz::TrimmedView(line);
    if (line.startsWith(u'[')) {
      const qsizetype close = line.indexOf(u']');
      if (section.isEmpty() && close > 1) section = fuzz::TrimmedView(line.mid(1, close - 1)).toString();
    } else if (key.isEmpty() && line.indexOf(u'=') > 0) {
      key = fuzz::TrimmedView(line.left(line.indexOf(u'='))).toString();
    }
  }
}

bool AllOf(QStringView text, QStringView allowed) {
  for (QChar c : text)
    if (!allowed.contains(c)) return false;
  return true;
}

// The written forms of a whole number whose reading is fixed: plain decimal and "0x" hex
// that fit 32 bits must be read; texts with characters no number form uses must not.
void CheckInteger(const QString &text) {
  int value = 12345;
  const bool parsed = ParseIniInteger(text, value);
  const QStringView digits = QStringView(text).mid(text.startsWith(u'+') || text.startsWith(u'-') ? 1 : 0);
  if (!digits.isEmpty() && digits.size() <= 12 && AllOf(digits, u"0123456789")) {
    const long long expected = text.toLongLong();
    if (expected >= std::numeric_limits<int>::min() && expected <= std::numeric_limits<int>::max())
      FUZZ_CHECK(parsed && value == expected, "decimal %s read as %d (parsed %d)", fuzz::Dump(text).c_str(), value,
                 int(parsed));
    else
      FUZZ_CHECK(!parsed, "decimal %s beyond 32 bits read as %d", fuzz::Dump(text).c_str(), value);
  }
  if (text.size() >= 3 && (text.startsWith(u"0x") || text.startsWith(u"0X")) &&
      AllOf(QStringView(text).mid(2), u"0123456789abcdefABCDEF")) {
    // Leading zeros carry no value; only more than 32 bits is refused.
    QStringView hexDigits = QStringView(text).mid(2);
    while (hexDigits.size() > 1 && hexDigits.front() == u'0') hexDigits = hexDigits.mid(1);
    if (hexDigits.size() <= 8)
      FUZZ_CHECK(parsed && uint32_t(value) == hexDigits.toUInt(nullptr, 16), "hex %s read as %d (parsed %d)",
                 fuzz::Dump(text).c_str(), value, int(parsed));
    else
      FUZZ_CHECK(!parsed, "hex %s beyond 32 bits read as %d", fuzz::Dump(text).c_str(), value);
  }
  if (text.isEmpty() || !AllOf(text, u"0123456789abcdefABCDEFxX+-$ \t"))
    FUZZ_CHECK(!parsed, "%s read as the number %d", fuzz::Dump(text).c_str(), value);
}

struct TProbe {
  QString Section, Key, Value;
};

TProbe Probe(const TIniFile &ini, const QString &section, const QString &key) {
  const bool exists = ini.SectionExists(section);
  const QString value = ini.ReadString(section, key, kDefault);
  FUZZ_CHECK(value == kDefault || value.size() <= 2047, "[%s] %s: %lld characters", fuzz::Dump(section).c_str(),
             fuzz::Dump(key).c_str(), (long long)value.size());
  FUZZ_CHECK(exists || value == kDefault, "[%s] %s read %s from a section that does not exist",
             fuzz::Dump(section).c_str(), fuzz::Dump(key).c_str(), fuzz::Dump(value).c_str());

  const QString text = ini.ReadString(section, key, QString());
  CheckInteger(text);
  int parsed = 0;
  const int expected = ParseIniInteger(text, parsed) ? parsed : -7;
  const int number = ini.ReadInteger(section, key, -7);
  FUZZ_CHECK(number == expected, "[%s] %s: ReadInteger %d, text %s", fuzz::Dump(section).c_str(),
             fuzz::Dump(key).c_str(), number, fuzz::Dump(text).c_str());
  return {section, key, value};
}

bool SameName(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const TFiles files;
  const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
  files.Write(bytes);
  const QString text = DecodeText(bytes).Text;

  QString fileSection, fileKey;
  NamesInFile(text, fileSection, fileKey);
  QStringList sections = {QStringLiteral("Partscope")};
  QStringList keys = {QStringLiteral("MikroProgPath"), QStringLiteral("Selection")};
  if (!fileSection.isEmpty()) sections.append(fileSection);
  if (!fileKey.isEmpty()) keys.append(fileKey);

  TIniFile ini(files.Ini);
  std::vector<TProbe> before;
  for (const QString &section : sections)
    for (const QString &key : keys) before.push_back(Probe(ini, section, key));

  // A key and a value taken from the file's own text (so they fit its encoding): nothing
  // that would end the line, start a section or end the name, and no blanks at the ends. A
  // name starting with ";" would be a comment line.
  const qsizetype half = text.size() / 2;
  const QString name = Filtered(QStringView(text).left(std::min<qsizetype>(half, 24)), u"\r\n=[");
  const QString value = Filtered(QStringView(text).mid(half), u"\r\n");
  if (name.isEmpty() || name.startsWith(u';')) return 0;
  const QString section =
      (size % 2 == 0 || fileSection.isEmpty()) ? QStringLiteral("Partscope") : Filtered(fileSection, u"\r\n[]");
  if (section.isEmpty()) return 0;

  ini.WriteString(section, name, value);
  const QString back = ini.ReadString(section, name, kDefault);
  FUZZ_CHECK(back == value.left(2047), "[%s] %s = %s read back as %s", fuzz::Dump(section).c_str(),
             fuzz::Dump(name).c_str(), fuzz::Dump(value).c_str(), fuzz::Dump(back).c_str());
  FUZZ_CHECK(ini.SectionExists(section), "[%s] missing after a write", fuzz::Dump(section).c_str());

  for (const TProbe &probe : before) {
    if (SameName(probe.Section, section) && SameName(probe.Key, name)) continue;
    const QString now = ini.ReadString(probe.Section, probe.Key, kDefault);
    FUZZ_CHECK(now == probe.Value, "writing [%s] %s changed [%s] %s from %s to %s", fuzz::Dump(section).c_str(),
               fuzz::Dump(name).c_str(), fuzz::Dump(probe.Section).c_str(), fuzz::Dump(probe.Key).c_str(),
               fuzz::Dump(probe.Value).c_str(), fuzz::Dump(now).c_str());
  }
  return 0;
}
