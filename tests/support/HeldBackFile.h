#pragma once
// A file whose reader waits until the test lets it read: a named pipe, written by a thread of
// its own once Release is called. A read of it is then surely still running until then, however
// fast the machine. So that a program that wrongly waits for the read fails the test rather than
// hanging it, the bytes go anyway after half a minute.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class THeldBackFile {
public:
  THeldBackFile(const QString &path, QByteArray bytes) : FPath(QFile::encodeName(path)), FBytes(std::move(bytes)) {
    EXPECT_EQ(::mkfifo(FPath.constData(), 0600), 0) << path.toStdString();
    FWriter = std::thread([this] { Write(); });
  }
  THeldBackFile(const THeldBackFile &) = delete;
  THeldBackFile &operator=(const THeldBackFile &) = delete;
  // Release first, and wait for the readers: a reader that comes later than a few seconds after
  // this finds no writer.
  ~THeldBackFile() {
    Release();
    {
      const std::lock_guard<std::mutex> hold(FLock);
      FGone = true;
    }
    FWriter.join();
  }

  // The bytes go to the reader, once one has opened the pipe.
  void Release() {
    const std::lock_guard<std::mutex> hold(FLock);
    FReleased = true;
    FChanged.notify_all();
  }

private:
  void Write() {
    std::unique_lock<std::mutex> hold(FLock);
    FChanged.wait_for(hold, std::chrono::seconds(30), [this] { return FReleased; });
    int pipe = -1;
    for (int tries = 0; pipe < 0 && (!FGone || tries < 3000); ++tries) {
      hold.unlock();
      pipe = ::open(FPath.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);  // fails until a reader is there
      if (pipe < 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      hold.lock();
    }
    hold.unlock();
    if (pipe < 0) return;
    ::fcntl(pipe, F_SETFL, 0);
    for (qsizetype done = 0; done < FBytes.size();) {
      const ssize_t written = ::write(pipe, FBytes.constData() + done, size_t(FBytes.size() - done));
      if (written <= 0) break;
      done += written;
    }
    ::close(pipe);
  }

  QByteArray FPath;
  QByteArray FBytes;
  std::mutex FLock;
  std::condition_variable FChanged;
  bool FReleased = false, FGone = false;  // under FLock
  std::thread FWriter;
};
