#pragma once
// The INI file access of the runtime library. Every call reads the file as it is on disk at
// that moment and every write reaches the file before it returns; nothing is cached.
// Section and key names compare without regard to case. Files are read with byte-order-mark
// detection and written back in the encoding they were read in, with CR LF line ends.
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// A section's keys with their values, in file order.
using TIniKeys = std::vector<std::pair<QString, QString>>;

class TIniFile {
public:
  explicit TIniFile(QString fileName);
  virtual ~TIniFile() = default;
  TIniFile(const TIniFile &) = delete;
  TIniFile &operator=(const TIniFile &) = delete;

  const QString &FileName() const { return FFileName; }

  // True when the section holds at least one key.
  bool SectionExists(const QString &section) const;
  // The key's value, cut to 2047 characters; the default when file, section or key is missing.
  QString ReadString(const QString &section, const QString &key, const QString &defaultValue) const;
  // Decimal, or hexadecimal after "0x"/"0X"; the default for anything else.
  int ReadInteger(const QString &section, const QString &key, int defaultValue) const;
  // Raises EIniFileException "Unable to write to %s" when the file cannot be written; the old
  // file then stays as it was.
  void WriteString(const QString &section, const QString &key, const QString &value);
  void WriteInteger(const QString &section, const QString &key, int value);

  // Every key line of the section with its value whole (not cut), in file order; a section
  // that occurs twice is read where it first occurs, as the reads above do.
  TIniKeys ReadSectionValues(const QString &section) const;
  // Puts one section with exactly these key lines where the section first stood (at the end
  // when it is missing) and removes every other occurrence; no keys remove it. Every other
  // line keeps its bytes and its line end. Nothing is written when nothing changes. Raises
  // EIniFileException "Unable to write to %s" as WriteString does.
  void ReplaceSection(const QString &section, const TIniKeys &keys);

private:
  QString FFileName;
};

// The decimal or "0x" hexadecimal whole-number rule of ReadInteger; false when the text is neither.
bool ParseIniInteger(const QString &text, int &value);
