#pragma once
// The pool that reads family files with every thread taken until Release: work given to it
// meanwhile surely waits, however fast the machine, so a read started then is surely still
// running.
#include "ReadingPool.h"
#include "ThreadHandOver.h"

#include <condition_variable>
#include <mutex>

class TBusyPool {
public:
  TBusyPool() {
    QThreadPool &pool = ReadingPool();
    for (int k = 0; k < pool.maxThreadCount(); ++k)
      pool.start([this] {
        {
          std::unique_lock<std::mutex> hold(FLock);
          FChanged.wait(hold, [this] { return FReleased; });
        }
        HandOver(this);  // done with this object: the pool's waiting for it orders that
      });
  }
  TBusyPool(const TBusyPool &) = delete;
  TBusyPool &operator=(const TBusyPool &) = delete;
  // Waits for everything the pool was given, the work queued behind these threads too.
  ~TBusyPool() {
    Release();
    ReadingPool().waitForDone();
    TakeOver(this);
  }

  void Release() {
    const std::lock_guard<std::mutex> hold(FLock);
    FReleased = true;
    FChanged.notify_all();
  }

private:
  std::mutex FLock;
  std::condition_variable FChanged;
  bool FReleased = false;
};
