#pragma once
// The tests expect an error in one way, with googletest's matchers on the call:
//   EXPECT_THAT([&] { table.GoToRecord(9); }, ThrowsMessage<ERangeError>(StrEq("...")));
// ThrowsMessage compares what(), which holds the error's message as UTF-8.
#include "Exceptions.h"

#include <gmock/gmock.h>

// Raises EInOutError with a message that `message` matches and with the system's error code.
template <typename MessageMatcher>
auto ThrowsInOutError(MessageMatcher message) {
  return testing::Throws<EInOutError>(
      testing::AllOf(testing::Property("what", &EInOutError::what, message),
                     testing::Field("ErrorCode", &EInOutError::ErrorCode, testing::Ne(0))));
}
