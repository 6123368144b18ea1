#include "upsift/node.h"

#include <gtest/gtest.h>

namespace upsift {
namespace {

TEST(UpsiftNode, SplitsAnArchiveExtensionOnlyWhereItEndsTheName) {
  struct Case {
    std::string in, name, ext;
  } cases[] = {
      {"TOOL.ZIP", "TOOL", ".ZIP"},     {"X.ARC", "X", ".ARC"},
      {"X.LZH", "X", ".LZH"},           {"X.ZOO", "X", ".ZOO"},
      {"README.TXT", "README.TXT", ""}, {".ZIP", ".ZIP", ""},
      {"A.ZIPPER", "A.ZIPPER", ""},     {"A.ZIP.ARC", "A.ZIP", ".ARC"},
      {"tool.zip", "tool.zip", ""},     {"TOOLZIP", "TOOLZIP", ""},
  };
  // One probe refilled for every name, as the catalog pass does, holds
  // what a fresh node would: nothing of the name before it stays.
  Node probe;
  probe.dir = "C:\\DOWN\\";
  probe.ptext = "text";
  probe.desc = {"old"};
  probe.deleted = true;
  for (const Case& c : cases) {
    std::optional<std::string> held;
    Node n = makenode(c.in, "C:\\UP\\", held);
    EXPECT_EQ(c.name, n.name) << c.in;
    EXPECT_EQ(c.ext, n.ext) << c.in;
    EXPECT_EQ("C:\\UP\\" + c.in, n.path());
    refill(probe, c.in);
    EXPECT_EQ(c.in, probe.path());
    EXPECT_EQ(c.ext, probe.ext) << c.in;
    EXPECT_FALSE(probe.deleted || probe.ptext || !probe.desc.empty()) << c.in;
  }
}

TEST(UpsiftNode, TakesTheHeldTextOnce) {
  std::optional<std::string> held = std::string();
  Node first = makenode("A.ZIP", "C:\\", held);
  Node second = makenode("B.ZIP", "C:\\", held);
  EXPECT_EQ(std::optional<std::string>(""), first.ptext);  // empty, yet held
  EXPECT_FALSE(second.ptext);
  EXPECT_FALSE(held);
}

}  // namespace
}  // namespace upsift
