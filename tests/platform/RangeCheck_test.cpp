// Checked narrowing.
#include "RangeCheck.h"
#include "ErrorMatchers.h"

#include <gtest/gtest.h>
#include <climits>
#include <cstdint>

namespace {

using testing::StrEq;
using testing::ThrowsMessage;

// Narrow is named by the caller and Wide follows from the argument, so the argument's own type
// decides which conversion is tested.
template <typename Narrow, typename Wide>
void ExpectRangeError(Wide value) {
  EXPECT_THAT([value] { (void)CheckedNarrow<Narrow>(value); }, ThrowsMessage<ERangeError>(StrEq("Range check error")))
      << "for " << value;
}

// Covers both ends of the signed ranges and the tops of the unsigned ones, from signed, unsigned
// and 64-bit sources.
TEST(RangeCheck, ValuesThatFitPassUnchanged) {
  EXPECT_EQ(CheckedNarrow<int8_t>(127), 127);
  EXPECT_EQ(CheckedNarrow<int8_t>(-128), -128);
  EXPECT_EQ(CheckedNarrow<uint8_t>(255), 255);
  EXPECT_EQ(CheckedNarrow<uint8_t>(0LL), 0);
  EXPECT_EQ(CheckedNarrow<int16_t>(-32768), -32768);
  EXPECT_EQ(CheckedNarrow<uint16_t>(65535u), 65535);
  EXPECT_EQ(CheckedNarrow<int32_t>(int64_t(INT32_MIN)), INT32_MIN);
  EXPECT_EQ(CheckedNarrow<int32_t>(qsizetype(INT32_MAX)), INT32_MAX);
}

// Most values lie one step outside the range. UINT32_MAX to int32_t and -1 to unsigned types are
// the mixed-sign cases, where a plain cast would quietly give -1 or a large number.
TEST(RangeCheck, ValuesThatDoNotFitRaise) {
  ExpectRangeError<int8_t>(128);
  ExpectRangeError<int8_t>(-129);
  ExpectRangeError<uint8_t>(256);
  ExpectRangeError<uint8_t>(-1);
  ExpectRangeError<int16_t>(32768);
  ExpectRangeError<int16_t>(-32769);
  ExpectRangeError<uint16_t>(-1);
  ExpectRangeError<int32_t>(int64_t(INT32_MAX) + 1);
  ExpectRangeError<int32_t>(int64_t(INT32_MIN) - 1);
  ExpectRangeError<int32_t>(UINT32_MAX);
  ExpectRangeError<uint32_t>(int64_t(-1));
}

}  // namespace
