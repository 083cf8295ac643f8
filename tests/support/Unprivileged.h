#pragma once
// Root passes every permission check, so tests that need a refused write or read drop the
// effective user for the duration of the operation and take it back afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

class TUnprivileged {
public:
  static constexpr uid_t Nobody = 65534;
  TUnprivileged() {
    if (geteuid() == 0) FDropped = seteuid(Nobody) == 0;
  }
  ~TUnprivileged() {
    if (FDropped) EXPECT_EQ(seteuid(0), 0);
  }
  // Whether permissions now apply to this process.
  bool Active() const { return geteuid() != 0; }

private:
  bool FDropped = false;
};

#define SKIP_UNLESS_PERMISSIONS_APPLY(guard)                                               \
  if (!(guard).Active()) {                                                                \
    GTEST_SKIP() << "cannot drop root rights here, so permissions do not apply";          \
  }
