#pragma once
// Reads an 8-bit text file line by line, decoding each line from Windows-1252.
// Lines end at LF or CR LF; a lone CR is dropped and the line goes on. A byte 26 (the DOS
// end-of-file mark) at the start of a line ends the reading; inside a line it ends that
// line, and the rest of that physical line is skipped. No byte-order mark is recognised and
// lines have no length limit.
#include <QByteArray>
#include <QString>

#include <functional>

class TTextFileReader {
public:
  // Raises EInOutError, naming the file and the system's reason, when it cannot be opened.
  explicit TTextFileReader(const QString &fileName);
  // Reads only the bytes from `from` up to `to` (the end of the file for -1), as if they were
  // the whole file; `from` should be the start of a line.
  TTextFileReader(const QString &fileName, qint64 from, qint64 to);
  // The same for the file `other` has open, however its name is used meanwhile: another
  // program may have replaced the file under that name since.
  TTextFileReader(const TTextFileReader &other, qint64 from, qint64 to);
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

  // Reads no byte at or past `offset` from now on.
  void EndAt(qint64 offset);
  // The file offset of the next line to be read.
  qint64 Position() const { return FBufferStart + FPos; }
  // The size of the file as it was opened.
  qint64 FileSize() const { return FFileSize; }
  // Whether the reading ended at the end-of-file mark rather than at the end of the bytes.
  bool EndedAtMark() const { return FEndedAtMark; }
  // The offset of the first line that starts after `offset` (just after a line feed at or past
  // it), or -1 when no line feed follows. Leaves the reading where it was.
  qint64 NextLineStart(qint64 offset) const;

  // Told the number of bytes of each read from the file, on the thread that reads.
  std::function<void(qint64 bytes)> OnBytesRead;

private:
  bool FillBuffer();
  void ThrowSystemError(int error, const char *action) const;

  QString FFileName;
  int FHandle = -1;
  QByteArray FBuffer;
  qsizetype FPos = 0;
  qsizetype FEnd = 0;
  bool FEndOfFile = false;
  bool FEndedAtMark = false;
  bool FSequential = false;  // a pipe, read in its order
  qint64 FBufferStart = 0;  // the file offset of FBuffer[0]
  qint64 FLimit = -1;       // the offset where the bytes read end; -1: the end of the file
  qint64 FFileSize = 0;
};
