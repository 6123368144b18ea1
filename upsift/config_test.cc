#include "upsift/config.h"

#include <gtest/gtest.h>

namespace upsift {
namespace {

TEST(UpsiftConfig, DirValueStartsAtTheOffsetAndEndsInOneBackslash) {
  struct Case {
    std::string line, want;
  } cases[] = {
      {"downdir=\"C:\\TELIX\\DOWN\\\"\n", "C:\\TELIX\\DOWN\\"},
      {"downdir=\"C:\\TELIX\\DOWN\"\n", "C:\\TELIX\\DOWN\\"},
      // Blanks inside the quotes stay, and the backslash goes after them.
      {"downdir=\"C:\\UP  \"  \n", "C:\\UP  \\"},
      {"downdir=\"\"\n", "\\"},
      {"downdir=\n", "\\"},
      {"downdir=", "\\"},
      // The offset counts from the start of the line, wherever the key is.
      {"  downdir=\"C:\\X\"\n", "=\"C:\\X\\"},
  };
  // Offset 9 is the 8 characters of "downdir=" plus the opening quote. A line that ends before it
  // gives an empty value, which becomes a single backslash.
  for (const Case& c : cases) EXPECT_EQ(c.want, dirvalue(c.line, 9)) << c.line;
}

}  // namespace
}  // namespace upsift
