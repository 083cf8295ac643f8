#pragma once
// A read that may take long, done on a thread of the pool so that the window answers meanwhile.
// One runs at a time: starting another drops the one running, as does cancelling it; a read
// dropped goes on to its next step only to stop there, and what it read is thrown away. Its
// result is put into the window's state on this (the owner's) thread, by the function the read
// gives back.
//
// A read that is done within a moment of starting is applied at once, in the action that
// started it, so a short read looks as it always did; a longer one tells of its progress on
// this thread (polled, so the read never waits for the window) until it is done.
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

class TBackgroundRead : public QObject {
public:
  // What the reading thread is given: it reports how far it got and learns whether to go on.
  class TSteps {
  public:
    virtual ~TSteps() = default;
    // Steps done so far; false once the read is dropped, when it is to stop.
    virtual bool Done(int steps) = 0;
  };
  // Runs on this thread: puts the result into the state.
  using TApply = std::function<void()>;
  // Runs on a thread of the pool.
  using TWork = std::function<TApply(TSteps &)>;
  // The progress as the count line shows it, from the steps done.
  using TProgressText = std::function<QString(int steps)>;

  // How long an action waits for its read before it lets the window answer again.
  static constexpr std::chrono::milliseconds kWaitInAction{20};

  TBackgroundRead();
  ~TBackgroundRead() override;

  // Drops any read running and starts `work`. True when it is done already: Finish then applies
  // it.
  bool Start(TProgressText progressText, TWork work);
  // Drops the read running, if any.
  void Cancel();
  bool Running() const { return FJob != nullptr; }
  // The progress of the read running; empty when none runs.
  QString Progress() const;
  // The result of a read that is done, taken once; the read's error is raised here.
  TApply TakeResult();
  bool Done() const;

  // Told on this thread when the progress changed, and when the read running is done: true when
  // the result was taken (TakeResult), false to be told again a moment later.
  std::function<void()> OnProgress;
  std::function<bool()> OnDone;

private:
  struct TJob;
  void Poll();

  std::shared_ptr<TJob> FJob;
  TProgressText FProgressText;
  int FShownSteps = -1;
  QTimer FPoll;
};

// What the count line says while a read runs: "Reading 9 families … 4 of 9".
QString FamiliesReadLine(int families, int read);
