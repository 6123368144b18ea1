#include "fonpick/codes.h"

#include <gtest/gtest.h>

namespace fonpick {
namespace {

std::string repeat(const std::string& s, int times) {
  std::string out;
  while (times-- > 0) out += s;
  return out;
}

TEST(CutBlanks, CutsBytesUpToBlankFromTheEnd) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"L=9\n", "L=9"},
      {"L=9 \t\r\n", "L=9"},
      {"L= 9", "L= 9"},
      {"   ", ""},
      {"", ""},
      {std::string("X\x01\x1f", 3), "X"},
      {"X\x80", "X\x80"},  // a byte above 0x7F is above the blank
  };
  for (const auto& c : cases) {
    std::string s = c.in;
    cutblanks(s);
    EXPECT_EQ(s, c.out) << c.in;
  }
}

TEST(ExpandNum, ReplacesCodesThenDropsBlanksAndDashes) {
  const struct {
    Codes codes;
    std::string number, out;
  } cases[] = {
      {{"L=9", "", "", ""}, "L5-1", "951"},
      {{}, "L5-1", "L51"},
      {{}, " 1 - 2 ", "12"},
      {{"X", "", "", ""}, "X1X2", "12"},         // code without separator
      {{"X=", "", "", ""}, "X1X2", "12"},
      {{"-=/", "", "", ""}, "1-2 3", "1/23"},   // codes come before the drop
      {{"L=0", "L=1", "", ""}, "L", "0"},       // the first code line wins
      {{"", "A=7", "", "P=,,9"}, "PA1", ",,971"},
      {{"L=9 9", "", "", ""}, "L", "9 9"},      // a replacement keeps its blanks
      {{"L=123456789", "", "", ""}, std::string(15, 'L'), repeat("123456789", 15)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(expandnum(c.number, c.codes), c.out) << c.number;
}

}  // namespace
}  // namespace fonpick
