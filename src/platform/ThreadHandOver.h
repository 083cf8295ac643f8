#pragma once
// Where work passes between threads through Qt's thread pool. Qt's own locks are hidden from
// ThreadSanitizer (the library is not built with it), so in that build each passing is told to
// it: what one thread did before HandOver(token) comes before what another does after
// TakeOver(token). In every other build these calls are nothing.
#ifdef PARTSCOPE_THREAD_SANITIZE
#include <sanitizer/tsan_interface.h>
#endif

#include <utility>

inline void HandOver([[maybe_unused]] const void *token) {
#ifdef PARTSCOPE_THREAD_SANITIZE
  __tsan_release(const_cast<void *>(token));
#endif
}

inline void TakeOver([[maybe_unused]] const void *token) {
#ifdef PARTSCOPE_THREAD_SANITIZE
  __tsan_acquire(const_cast<void *>(token));
#endif
}

// Work for a thread of the pool. The pool keeps its own moved copy of it, written by the
// caller and read by the thread that runs it, before any code of ours runs there; so each move
// takes over from the copy it reads and hands over the copy it wrote. Once running, it takes
// over what the caller handed over with `token`, and hands its results back under the same
// token when it is done.
template <class Work>
class THandedOver {
public:
  THandedOver(const void *token, Work work) : FToken(token), FWork(std::move(work)) {}
  THandedOver(THandedOver &&other) : FToken((TakeOver(&other), other.FToken)), FWork(std::move(other.FWork)) {
    HandOver(this);
  }
  THandedOver(const THandedOver &) = delete;
  THandedOver &operator=(const THandedOver &) = delete;
  THandedOver &operator=(THandedOver &&) = delete;

  void operator()() {
    TakeOver(FToken);
    FWork();
    HandOver(FToken);
  }

private:
  const void *FToken;
  Work FWork;
};

template <class Work>
THandedOver<Work> HandedOver(const void *token, Work work) {
  return THandedOver<Work>(token, std::move(work));
}
