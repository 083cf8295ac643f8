// The error classes hand their message to what() as UTF-8, which the tests' error matchers
// compare.
#include "ErrorMatchers.h"

#include <gtest/gtest.h>

namespace {

TEST(Exceptions, WhatHoldsTheMessageAsUtf8) {
  const QString message = QString::fromUtf16(u"File C:\\Caf\u00E9\\\u4E2D\U0001F600.csv does not exist.");
  const char *utf8 = "File C:\\Caf\xC3\xA9\\\xE4\xB8\xAD\xF0\x9F\x98\x80.csv does not exist.";
  const EFOpenError error(message);
  EXPECT_EQ(error.Message(), message);
  EXPECT_STREQ(error.what(), utf8);
  EXPECT_THAT([&] { throw error; }, testing::ThrowsMessage<EFOpenError>(testing::StrEq(utf8)));
}

}  // namespace
