/*
 * Checks makenode() and archivecut() on the same names, then follows one held text through two
 * nodes.
 */
#include "upsift/node.h"

#include <gtest/gtest.h>

namespace upsift {
namespace {

TEST(UpsiftNode, SplitsAnArchiveExtensionOnlyWhereItEndsTheName) {
  // The lower-case name stays whole: the match expects names already folded, as classify() leaves
  // them.
  struct Case {
    std::string in, name, ext;
  } cases[] = {
      {"TOOL.ZIP", "TOOL", ".ZIP"},     {"X.ARC", "X", ".ARC"},
      {"X.LZH", "X", ".LZH"},           {"X.ZOO", "X", ".ZOO"},
      {"README.TXT", "README.TXT", ""}, {".ZIP", ".ZIP", ""},
      {"A.ZIPPER", "A.ZIPPER", ""},     {"A.ZIP.ARC", "A.ZIP", ".ARC"},
      {"tool.zip", "tool.zip", ""},     {"TOOLZIP", "TOOLZIP", ""},
  };
  for (const Case& c : cases) {
    std::optional<std::string> held;
    Node n = makenode(c.in, "C:\\UP\\", held);
    EXPECT_EQ(c.name, n.name) << c.in;
    EXPECT_EQ(c.ext, n.ext) << c.in;
    // The split only moves characters from name to ext, so path() must give back the whole input.
    EXPECT_EQ("C:\\UP\\" + c.in, n.path());
    // The catalog pass cuts a name in place by the same rule.
    EXPECT_EQ(c.name.size(), archivecut(c.in)) << c.in;
  }
}

TEST(UpsiftNode, TakesTheHeldTextOnce) {
  // An empty string is still a held text, so the second node must differ by having none.
  std::optional<std::string> held = std::string();
  Node first = makenode("A.ZIP", "C:\\", held);
  Node second = makenode("B.ZIP", "C:\\", held);
  EXPECT_EQ(std::optional<std::string>(""), first.ptext);  // empty, yet held
  EXPECT_FALSE(second.ptext);
  EXPECT_FALSE(held);
}

}  // namespace
}  // namespace upsift
