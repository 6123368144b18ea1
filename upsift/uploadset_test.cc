/*
 * Checks the set by brute force over every order of adding a few names, and the list text on one
 * small set. The helpers build a node from a name and a directory and read the names back in
 * order.
 */
#include "upsift/uploadset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace upsift {
namespace {

Node named(const std::string& name, const std::string& dir = "") {
  Node n;
  n.name = name;
  n.dir = dir;
  return n;
}

std::vector<std::string> names(const UploadSet& set) {
  std::vector<std::string> out;
  for (const Node* n : set.inorder()) out.push_back(n->name);
  return out;
}

// Every order of adding gives the names sorted once each, the first of two
// equal names staying, and every stored name found.
TEST(UpsiftUploadSet, KeepsNamesInOrderOnceFromAnyOrder) {
  std::vector<std::string> order{"TOOL", "A", "TOOL.TXT", "TOOL", "B", "\x8F", "AB"};
  const std::vector<std::string> want{"A", "AB", "B", "TOOL", "TOOL.TXT", "\x8F"};
  // next_permutation reaches every order only from the sorted one: seven names with TOOL twice
  // make 2520.
  std::sort(order.begin(), order.end());
  do {
    UploadSet set;
    for (size_t i = 0; i < order.size(); ++i) {
      // The directory holds the position in the order, so the two TOOL nodes can be told apart
      // below.
      Node* stored = set.add(named(order[i], std::to_string(i)));
      bool seen = std::count(order.begin(), order.begin() + static_cast<long>(i), order[i]) > 0;
      ASSERT_EQ(!seen, stored != nullptr) << order[i];
    }
    ASSERT_EQ(want, names(set));
    for (const Node* n : set.inorder()) {
      // The first position of the name must be the one stored, which proves that the later TOOL
      // was dropped.
      size_t first = static_cast<size_t>(std::find(order.begin(), order.end(), n->name) - order.begin());
      ASSERT_EQ(std::to_string(first), n->dir);
    }
    for (const char* probe : {"TOOL.TXT", "A", "ZZZ", "B", "\x8F", "AA", "TOOL", ""}) {
      Node* hit = set.find(probe);
      bool stored = std::count(want.begin(), want.end(), probe) > 0;
      ASSERT_EQ(stored, hit != nullptr) << probe;
      if (hit) {
        ASSERT_EQ(probe, hit->name);
      }
    }
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST(UpsiftWriteList, WritesTheFilesLeftInNameOrder) {
  UploadSet set;
  Node tool = named("TOOL", "C:\\UP\\");
  tool.ext = ".ZIP";
  tool.ptext = "For the utilities";
  tool.desc = {"A tool", " and more"};
  set.add(tool);
  Node gone = named("GONE.TXT", "C:\\UP\\");
  // Marked through the pointer that add gives, so this reaches the stored node and not the local
  // copy.
  set.add(gone)->deleted = true;
  Node blank = named("A.TXT", "C:\\DOWN\\");
  // Present but empty, which still writes a bare "P:" line; an absent text writes none.
  blank.ptext = "";
  blank.desc = {""};
  set.add(blank);
  int count = -1;
  EXPECT_EQ(
      "P:\nF:C:\\DOWN\\A.TXT\nD:\n"
      "P:For the utilities\nF:C:\\UP\\TOOL.ZIP\nD:A tool\nD: and more\n",
      writelist(set, count));
  EXPECT_EQ(2, count);
}

}  // namespace
}  // namespace upsift
