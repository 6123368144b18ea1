#include "mklist/entry.h"

#include <gtest/gtest.h>

namespace {

TEST(Skipnum, GivesWhereTheDescriptionStarts) {
  struct {
    std::string text;
    size_t pos;
    size_t start;
  } table[] = {
      {"X 1 2 3", 1, 6},          // a third plain run
      {"X 1k 2 3 4", 1, 9},       // k: a fourth run
      {"X 1K 2 3", 1, 7},         // only a small k counts
      {"X 1m 2 3 4 5", 1, 11},    // m: a fifth run
      {"X 1 -2", 1, 4},           // a dash outside a run
      {"X 05-12-91 1 d", 1, 13},  // a date is one run
      {"X 1x 2 3", 1, 7},         // the byte that ends a run is passed
      {"X 12|ab", 1, 6},          // a bar that ends a run: the byte after it too
      {"X 1 |", 1, 5},            // a bar at the end: not beyond it
      {"X 1 |ab", 1, 6},
      {"X 1 2", 1, 5},            // nothing after the columns
      {"X 12", 3, 4},             // from the given position
  };
  for (const auto& t : table) {
    SCOPED_TRACE(t.text);
    EXPECT_EQ(mklist::skipnum(t.text, t.pos), t.start);
  }
}

}  // namespace
