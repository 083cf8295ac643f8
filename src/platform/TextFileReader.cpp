#include "TextFileReader.h"

#include "CodePage1252.h"
#include "Exceptions.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {
constexpr qsizetype kChunk = 1 << 16;
constexpr char kEndOfFileMark = 26;
}  // namespace

TTextFileReader::TTextFileReader(const QString &fileName) : TTextFileReader(fileName, 0, -1) {}

TTextFileReader::TTextFileReader(const QString &fileName, qint64 from, qint64 to)
    : FFileName(fileName), FBufferStart(from), FLimit(to) {
  FHandle = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC);
  if (FHandle < 0) ThrowSystemError(errno, "open");
  struct stat info;
  const bool placed = ::fstat(FHandle, &info) == 0 && (from == 0 || ::lseek(FHandle, from, SEEK_SET) >= 0);
  if (!placed) {
    const int error = errno;
    ::close(FHandle);  // no destructor runs for an object whose constructor fails
    ThrowSystemError(error, "open");
  }
  FFileSize = info.st_size;
  FBuffer.resize(kChunk);
}

TTextFileReader::TTextFileReader(const TTextFileReader &other, qint64 from, qint64 to)
    : FFileName(other.FFileName), FBufferStart(from), FLimit(to), FFileSize(other.FFileSize) {
  FHandle = ::fcntl(other.FHandle, F_DUPFD_CLOEXEC, 0);
  if (FHandle < 0) ThrowSystemError(errno, "open");
  FBuffer.resize(kChunk);
}

qint64 TTextFileReader::NextLineStart(qint64 offset) const {
  char chunk[4096];
  for (;;) {
    const ssize_t got = ::pread(FHandle, chunk, sizeof chunk, offset);
    if (got < 0) {
      if (errno == EINTR) continue;
      ThrowSystemError(errno, "read");
    }
    if (got == 0) return -1;
    if (const void *lf = std::memchr(chunk, '\n', size_t(got)))
      return offset + (static_cast<const char *>(lf) - chunk) + 1;
    offset += got;
  }
}

void TTextFileReader::EndAt(qint64 offset) {
  FLimit = offset;
  if (FBufferStart + FEnd > offset) FEnd = std::max<qsizetype>(FPos, qsizetype(offset - FBufferStart));
}

TTextFileReader::~TTextFileReader() {
  if (FHandle >= 0) ::close(FHandle);
}

void TTextFileReader::Close() {
  if (FHandle < 0) return;
  const int handle = FHandle;
  FHandle = -1;
  if (::close(handle) != 0) ThrowSystemError(errno, "close");
}

void TTextFileReader::ThrowSystemError(int error, const char *action) const {
  throw EInOutError(error,
                    QStringLiteral("Cannot %1 file \"%2\". %3")
                        .arg(QLatin1StringView(action), FFileName, QString::fromLocal8Bit(std::strerror(error))));
}

// Moves unread bytes to the front and reads more; false when nothing more can be read.
bool TTextFileReader::FillBuffer() {
  if (FEndOfFile) return false;
  if (FPos > 0) {
    std::memmove(FBuffer.data(), FBuffer.constData() + FPos, size_t(FEnd - FPos));
    FEnd -= FPos;
    FBufferStart += FPos;
    FPos = 0;
  }
  if (FEnd == FBuffer.size()) FBuffer.resize(FBuffer.size() * 2);  // a line longer than the buffer
  size_t wanted = size_t(FBuffer.size() - FEnd);
  if (FLimit >= 0) wanted = size_t(std::min<qint64>(qint64(wanted), std::max<qint64>(0, FLimit - FBufferStart - FEnd)));
  if (wanted == 0) {
    FEndOfFile = true;
    return false;
  }
  for (;;) {
    // At its own offset: a reader of the same open file may be reading elsewhere in it. A pipe
    // has no offsets; it is read in its order, and never in parts.
    const ssize_t got = FSequential ? ::read(FHandle, FBuffer.data() + FEnd, wanted)
                                    : ::pread(FHandle, FBuffer.data() + FEnd, wanted, FBufferStart + FEnd);
    if (got < 0) {
      if (errno == EINTR) continue;
      if (errno == ESPIPE && !FSequential) {
        FSequential = true;
        continue;
      }
      ThrowSystemError(errno, "read");
    }
    if (got == 0) {
      FEndOfFile = true;
      return false;
    }
    FEnd += got;
    if (OnBytesRead) OnBytesRead(qint64(got));
    return true;
  }
}

bool TTextFileReader::ReadLine(QString &line) {
  line.resize(0);  // keeps the buffer for the next line
  QByteArrayView bytes;
  if (!ReadLineBytes(bytes)) return false;
  AppendDecodedWindows1252(bytes, line);
  return true;
}

bool TTextFileReader::ReadLineBytes(QByteArrayView &line) {
  // Find the end of the physical line, reading more while none is in the buffer.
  qsizetype scanned = FPos;
  const char *lf = nullptr;
  for (;;) {
    lf = static_cast<const char *>(std::memchr(FBuffer.constData() + scanned, '\n', size_t(FEnd - scanned)));
    if (lf) break;
    scanned = FEnd - FPos;  // offsets survive the move to the front
    const bool more = FillBuffer();
    scanned += FPos;
    if (!more) break;
  }
  if (FPos == FEnd && !lf) return false;  // nothing left

  char *begin = FBuffer.data() + FPos;
  char *end = lf ? FBuffer.data() + (lf - FBuffer.constData()) : FBuffer.data() + FEnd;
  FPos = lf ? (lf - FBuffer.constData()) + 1 : FEnd;

  if (begin < end && *begin == kEndOfFileMark) {  // the end-of-file mark ends the reading
    FPos = FEnd;
    FEndOfFile = true;
    FEndedAtMark = true;
    return false;
  }
  if (char *mark = static_cast<char *>(std::memchr(begin, kEndOfFileMark, size_t(end - begin))))
    end = mark;  // the rest of this physical line is skipped

  // Carriage returns are taken out where the line stands; the bytes are read already.
  char *cr = static_cast<char *>(std::memchr(begin, '\r', size_t(end - begin)));
  if (cr) {
    char *out = cr;
    for (const char *in = cr; in < end; ++in)
      if (*in != '\r') *out++ = *in;
    end = out;
  }
  line = QByteArrayView(begin, end - begin);
  return true;
}
