/*
 * Checks the two text helpers that need no companion files: matching a list line against a key,
 * and joining a directory to a name.
 */
#include "dnsift/companion.h"

#include <gtest/gtest.h>

namespace dnsift {
namespace {

// Agreement over the shorter side makes "MY" and "MYBBSX" both match "My BBS", and a line with no
// letters before the "=" matches any key. A match may still give an empty list name. The name of
// 16 letters comes back as 12 capitals, the most that copyname() keeps here.
TEST(DnsiftMatchlist, ComparesTheLettersLeftOfTheEqualsSign) {
  // An empty |listname| with |match| false marks a line that does not match.
  struct Case { std::string line, key; bool match; std::string listname; } cases[] = {
      {"My BBS = MYLIST\n", "MYBBS", true, "MYLIST"},
      {"My BBS = MYLIST\n", "MY", true, "MYLIST"},
      {"My BBS = MYLIST\n", "MYBBSX", true, "MYLIST"},
      {"My BBS = MYLIST\n", "MYBOARD", false, ""},
      {"my-bbs 2=mylist\n", "MYBBS", true, "MYLIST"},
      {"M\x86y BBS=L\n", "MYBBS", true, "L"},  // the accented letter is skipped
      {"The Best BBS Ever = BEST\n", "THEBESTB", true, "BEST"},
      {"=ALL\n", "ANYKEY", true, "ALL"},
      {"   =ALL\n", "", true, "ALL"},
      {"Other=X\n", "", true, "X"},
      {"Other=X\n", "MYBBS", false, ""},
      {"; MYBBS = X\n", "MYBBS", false, ""},
      {"   ;MYBBS = X\n", "MYBBS", false, ""},
      {"MYBBS X\n", "MYBBS", false, ""},
      {"=A", "MYBBS", false, ""},  // shorter than 3 characters
      {"=AB", "MYBBS", true, "AB"},
      {"MYBBS = \n", "MYBBS", true, ""},
      {"MYBBS=", "MYBBS", true, ""},
      {"MYBBS=abcdefghijklmnop\n", "MYBBS", true, "ABCDEFGHIJKL"},
      {"MYBBS = list=two  \n", "MYBBS", true, "LIST=TWO"},
      {"A=B=C\n", "A", true, "B=C"},
  };
  for (const Case& c : cases) {
    std::string listname;
    EXPECT_EQ(c.match, matchlist(c.line, c.key, listname)) << c.line << "/" << c.key;
    // The list name is compared only after a match, because a rejected line promises nothing about
    // it.
    if (c.match) {
      EXPECT_EQ(c.listname, listname) << c.line;
    }
  }
}

TEST(DnsiftDirjoin, AddsABackslashOnlyWhenTheDirectoryLacksOne) {
  EXPECT_EQ("C:\\TOOLS\\FILES\\X", dirjoin("C:\\TOOLS\\FILES\\", "X"));
  EXPECT_EQ("C:\\FL\\X", dirjoin("C:\\FL", "X"));
  EXPECT_EQ("/srv/fl/X", dirjoin("/srv/fl/", "X"));
  // An empty directory yields a path from the root, not a bare name.
  EXPECT_EQ("\\X", dirjoin("", "X"));
}

}  // namespace
}  // namespace dnsift
