#include "shared/namefilter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace text {
namespace {

// Names of every length from 1 to 20, the short ones as padded as the long.
std::string name(int i) {
  std::string s = std::to_string(i * 7919);
  return s + std::string(static_cast<size_t>(i % 20), static_cast<char>('A' + i % 26));
}

// Every name added is held; of the names never added, few pass, and the
// filter tells names apart by every byte and by their length.
TEST(NameFilter, HoldsEveryNameAddedAndFewOthers) {
  NameFilter filter;
  for (int i = 0; i < 10000; ++i) filter.add(name(i));
  for (int i = 0; i < 10000; ++i) ASSERT_TRUE(filter.mayhold(name(i))) << name(i);
  int passed = 0;
  for (int i = 10000; i < 110000; ++i) passed += filter.mayhold(name(i));
  EXPECT_LT(passed, 5000);

  NameFilter one;
  one.add("TOOL.ZIP");
  for (const std::string& other : std::vector<std::string>{"TOOL.ZIQ", "UOOL.ZIP", "TOOL.ZI", std::string("TOOL.ZIP\0", 9)})
    EXPECT_FALSE(one.mayhold(other)) << other;
  EXPECT_TRUE(one.mayhold("TOOL.ZIP"));
  EXPECT_FALSE(NameFilter().mayhold(""));
}

}  // namespace
}  // namespace text
