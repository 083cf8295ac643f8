// A word read from any address, its first byte the lowest.
#include "LittleEndianLoad.h"

#include <gtest/gtest.h>

#include <array>

// The last offset is 8, where the word ends exactly at byte 15.
TEST(LittleEndianLoad, ReadsFromEveryOffsetWithTheFirstByteLowest) {
  std::array<unsigned char, 16> bytes{};
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(0x10 + i);
  for (size_t at = 0; at + 8 <= bytes.size(); ++at) {
    uint64_t expected = 0;
    // Goes from the highest byte down: at offset 0, bytes 0x10 to 0x17 give 0x1716151413121110,
    // whose low half 0x13121110 is the 32-bit answer.
    for (size_t k = 8; k-- > 0;) expected = expected << 8 | bytes[at + k];
    EXPECT_EQ(LoadLittleEndian(bytes.data() + at), expected) << "offset " << at;
    EXPECT_EQ(LoadLittleEndian<uint32_t>(bytes.data() + at), uint32_t(expected)) << "offset " << at;
  }
}

// The first unit, 0x0041, lands in the lowest 16 bits.
TEST(LittleEndianLoad, FourCodeUnitsComeInTheirOrderFromTheLowest) {
  const char16_t units[] = u"\x0041\xFFFE\x00E9\x20AC!";
  EXPECT_EQ(LoadLittleEndian(units), 0x20AC'00E9'FFFE'0041u);
  EXPECT_EQ(LoadLittleEndian(units + 1), 0x0021'20AC'00E9'FFFEu);
}
