/*
 * Pins the code page 865 table by spot checks, by properties of the whole upper half, and by ASCII
 * and control bytes passing through toutf8() unchanged.
 */
#include "dos/codepage.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(CodepageTest, NordicLettersAndTheBannerByte) {
  struct Case {
    unsigned char byte;
    const char* utf8;
  };
  // 0x9B, 0x9D and 0xAF are where code page 865 departs from 437 (¢, ¥ and » there), so a 437
  // table fails here.
  const Case cases[] = {
      {0x92, "Æ"}, {0x9D, "Ø"}, {0x8F, "Å"}, {0x91, "æ"}, {0x9B, "ø"}, {0x86, "å"},
      {0x90, "É"}, {0xE1, "ß"}, {0xAF, "¤"}, {0x9E, "₧"}, {0xB0, "░"}, {0xFF, "\u00A0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.utf8, dos::toutf8(std::string(1, static_cast<char>(c.byte)))) << int(c.byte);
}

TEST(CodepageTest, EveryUpperByteIsItsOwnPrintableCharacter) {
  std::set<char32_t> seen;
  // An int counter, since an unsigned char would wrap from 0xFF to 0 and never end the loop.
  for (int b = 0x80; b <= 0xFF; ++b) {
    char32_t c = dos::cp865char(static_cast<unsigned char>(b));
    EXPECT_GE(c, 0xA0u) << b;  // neither ASCII nor a C1 control
    EXPECT_TRUE(seen.insert(c).second) << b;
  }
}

TEST(CodepageTest, AsciiAndControlsStandAsTheyAre) {
  std::string ascii;
  for (int b = 1; b < 0x80; ++b) ascii += static_cast<char>(b);
  EXPECT_EQ(ascii, dos::toutf8(ascii));
  // The "." ends the escape \x90; a hex digit there would be read as part of it.
  EXPECT_EQ("\rCAFÉ.ZIP\033[K\r\n", dos::toutf8("\rCAF\x90.ZIP\033[K\r\n"));
}

}  // namespace
