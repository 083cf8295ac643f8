#pragma once
// Counts how often a file is read to its close by anyone, another process included, through
// the kernel's file events. A test waits for a program to have read a file this way.
#include <QFile>
#include <QString>
#include <QTest>

#include <sys/inotify.h>
#include <unistd.h>

class TFileReads {
public:
  explicit TFileReads(const QString &fileName) : FHandle(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    // Opens are watched too: the kernel merges two like events in a row into one.
    if (FHandle >= 0) inotify_add_watch(FHandle, QFile::encodeName(fileName).constData(), IN_OPEN | IN_CLOSE_NOWRITE);
  }
  ~TFileReads() {
    if (FHandle >= 0) ::close(FHandle);
  }
  TFileReads(const TFileReads &) = delete;
  TFileReads &operator=(const TFileReads &) = delete;

  // Waits up to 15 seconds for the file to have been read `count` times in all; true if it was.
  bool WaitFor(int count) {
    for (int i = 0; i < 300 && FReads < count; ++i) {
      Collect();
      if (FReads < count) QTest::qWait(50);
    }
    return FReads >= count;
  }

private:
  void Collect() {
    alignas(inotify_event) char buffer[4096];
    for (ssize_t got; FHandle >= 0 && (got = ::read(FHandle, buffer, sizeof buffer)) > 0;)
      for (ssize_t at = 0; at < got;) {
        const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
        if (event->mask & IN_CLOSE_NOWRITE) ++FReads;
        at += ssize_t(sizeof(inotify_event)) + event->len;
      }
  }

  int FHandle;
  int FReads = 0;
};
