#include "BackgroundRead.h"

#include "ReadingPool.h"
#include "ThreadHandOver.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>

namespace {

// Often enough for the count line to move smoothly, seldom enough to cost nothing.
constexpr std::chrono::milliseconds kPollInterval{50};

}  // namespace

// Shared by the reading thread and the owner; whichever lets go of it last frees it, so a read
// dropped, or one whose window is gone, needs nobody to wait for it.
struct TBackgroundRead::TJob : TBackgroundRead::TSteps {
  TWork Work;
  std::atomic<int> Steps{0};
  std::atomic<bool> Dropped{false};
  std::mutex Lock;
  std::condition_variable Finished;
  bool IsDone = false;  // under Lock, as are the two below
  TApply Apply;
  std::exception_ptr Failure;

  bool Done(int steps) override {
    Steps.store(steps, std::memory_order_relaxed);
    return !Dropped.load(std::memory_order_relaxed);
  }

  void Run() {
    TApply apply;
    std::exception_ptr failure;
    try {
      apply = Work(*this);
    } catch (...) {
      failure = std::current_exception();
    }
    Work = nullptr;
    const std::lock_guard<std::mutex> hold(Lock);
    Apply = std::move(apply);
    Failure = failure;
    IsDone = true;
    Finished.notify_all();
  }
};

TBackgroundRead::TBackgroundRead() {
  FPoll.setInterval(kPollInterval);
  connect(&FPoll, &QTimer::timeout, this, &TBackgroundRead::Poll);
}

TBackgroundRead::~TBackgroundRead() { Cancel(); }

bool TBackgroundRead::Start(TProgressText progressText, TWork work) {
  Cancel();
  auto job = std::make_shared<TJob>();
  job->Work = std::move(work);
  FJob = job;
  FProgressText = std::move(progressText);
  FShownSteps = -1;
  HandOver(job.get());
  // Nobody waits for the future: the job itself tells when it is done.
  QtConcurrent::run(&ReadingPool(), HandedOver(job.get(), [job] { job->Run(); }));
  {
    std::unique_lock<std::mutex> hold(job->Lock);
    if (job->Finished.wait_for(hold, kWaitInAction, [&] { return job->IsDone; })) return true;
  }
  FPoll.start();
  return false;
}

void TBackgroundRead::Cancel() {
  FPoll.stop();
  if (FJob) FJob->Dropped.store(true, std::memory_order_relaxed);
  FJob.reset();
}

QString TBackgroundRead::Progress() const {
  return FJob ? FProgressText(FJob->Steps.load(std::memory_order_relaxed)) : QString();
}

bool TBackgroundRead::Done() const {
  if (!FJob) return false;
  const std::lock_guard<std::mutex> hold(FJob->Lock);
  return FJob->IsDone;
}

TBackgroundRead::TApply TBackgroundRead::TakeResult() {
  if (!Done()) return [] {};
  const std::shared_ptr<TJob> job = std::exchange(FJob, nullptr);
  FPoll.stop();
  TakeOver(job.get());
  const std::lock_guard<std::mutex> hold(job->Lock);
  if (job->Failure) std::rethrow_exception(job->Failure);
  return std::move(job->Apply);
}

QString FamiliesReadLine(int families, int read) {
  return QStringLiteral("Reading %1 families \u2026 %2 of %1").arg(families).arg(read);
}

void TBackgroundRead::Poll() {
  if (Done()) {
    if (!OnDone || OnDone()) FPoll.stop();
    return;
  }
  const int steps = FJob ? FJob->Steps.load(std::memory_order_relaxed) : 0;
  if (steps == FShownSteps) return;
  FShownSteps = steps;
  if (OnProgress) OnProgress();
}
