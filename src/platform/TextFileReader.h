#pragma once
// Reads an 8-bit text file line by line, decoding each line from Windows-1252.
// Lines end at LF or CR LF; a lone CR is dropped and the line goes on. A byte 26 (the DOS
// end-of-file mark) at the start of a line ends the reading; inside a line it ends that
// line, and the rest of that physical line is skipped. No byte-order mark is recognised and
// lines have no length limit.
#include <QByteArray>
#include <QString>

class TTextFileReader {
public:
  // Raises EInOutError, naming the file and the system's reason, when it cannot be opened.
  explicit TTextFileReader(const QString &fileName);
  ~TTextFileReader();
  TTextFileReader(const TTextFileReader &) = delete;
  TTextFileReader &operator=(const TTextFileReader &) = delete;

  // The next line, without its terminator; false at the end. Raises EInOutError when a read fails.
  bool ReadLine(QString &line);
  // The same line as its undecoded bytes, carriage returns taken out; the view lives until the
  // next read (for readers that decode while they split).
  bool ReadLineBytes(QByteArrayView &line);
  // Closes the file; raises EInOutError when closing fails.
  void Close();

private:
  bool FillBuffer();
  void ThrowSystemError(int error, const char *action) const;

  QString FFileName;
  int FHandle = -1;
  QByteArray FBuffer;
  qsizetype FPos = 0;
  qsizetype FEnd = 0;
  bool FEndOfFile = false;
};
