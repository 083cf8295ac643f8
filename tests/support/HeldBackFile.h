#pragma once
// A file whose reader waits until the test lets it read: a named pipe, written by a thread of
// its own once Release is called. A read of it is then surely still running until then, however
// fast the machine.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <thread>

class THeldBackFile {
public:
  THeldBackFile(const QString &path, QByteArray bytes) : FPath(QFile::encodeName(path)), FBytes(std::move(bytes)) {
    EXPECT_EQ(::mkfifo(FPath.constData(), 0600), 0) << path.toStdString();
  }
  THeldBackFile(const THeldBackFile &) = delete;
  THeldBackFile &operator=(const THeldBackFile &) = delete;
  // Release first, and wait for the readers: a reader that comes later than a few seconds after
  // this finds no writer.
  ~THeldBackFile() {
    Release();
    FGone = true;
    FWriter.join();
  }

  // The bytes go to the reader, once one has opened the pipe.
  void Release() {
    if (FWriter.joinable()) return;
    FWriter = std::thread([this] {
      int pipe = -1;
      for (int tries = 0; pipe < 0 && (!FGone || tries < 3000); ++tries) {
        pipe = ::open(FPath.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);  // fails until a reader is there
        if (pipe < 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      if (pipe < 0) return;
      ::fcntl(pipe, F_SETFL, 0);
      for (qsizetype done = 0; done < FBytes.size();) {
        const ssize_t written = ::write(pipe, FBytes.constData() + done, size_t(FBytes.size() - done));
        if (written <= 0) break;
        done += written;
      }
      ::close(pipe);
    });
  }

private:
  QByteArray FPath;
  QByteArray FBytes;
  std::atomic<bool> FGone{false};
  std::thread FWriter;
};
