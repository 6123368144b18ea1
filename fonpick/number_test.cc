/*
 * Checks scanint() and baudlevel() against tables of inputs and expected results; a failing row
 * prints its input, and the rows after it still run.
 */
#include "fonpick/number.h"

#include <gtest/gtest.h>

namespace fonpick {
namespace {

TEST(ScanInt, ReadsAsPercentIDoes) {
  const struct {
    const char* text;
    // No value means no digit was read, which is not the same as reading 0: "0xg" gives 0, "abc"
    // gives nothing.
    std::optional<long> value;
  } cases[] = {
      {"2400\r\n", 2400},
      {" \t 9600", 9600},
      {"+300", 300},
      {"-1200", -1200},
      {"0x960", 2400},
      {"0X1c2000", 1843200},
      {"-0x10", -16},
      {"04540", 2400},  // octal
      {"089", 0},       // 8 is no octal digit
      {"0", 0},
      {"0x", 0},        // the 0 is read, the x is not a digit
      {"0xg", 0},
      {"19200 bps", 19200},
      {"", std::nullopt},
      {"\n", std::nullopt},
      {"abc", std::nullopt},
      {"+ 5", std::nullopt},
      {"-", std::nullopt},
      {"2147483647", 2147483647L},
      {"99999999999999999999999", 2147483647L},  // held at the top
      {"-2147483648", -2147483647L - 1},
      {"-99999999999999999999999", -2147483647L - 1},
      {"0xFFFFFFFFFFFF", 2147483647L},
  };
  for (const auto& c : cases) EXPECT_EQ(scanint(c.text), c.value) << c.text;
}

// A rate equal to 61 * 2^k still has level k: 61 gives 0, 62 gives 1. Both 38400 and 57600 lie
// above 31232 and below 62464, so both give 10.
TEST(BaudLevel, SmallestPowerOfTwoAbove) {
  const struct {
    long rate;
    int level;
  } cases[] = {
      {-5, 0},     {0, 0},      {30, 0},     {61, 0},      {62, 1},
      {110, 1},    {150, 2},    {300, 3},    {600, 4},     {1200, 5},
      {2400, 6},   {4800, 7},   {9600, 8},   {19200, 9},   {38400, 10},
      {57600, 10}, {115200, 11}, {2147483647L, 26},
  };
  for (const auto& c : cases) EXPECT_EQ(baudlevel(c.rate), c.level) << c.rate;
}

}  // namespace
}  // namespace fonpick
