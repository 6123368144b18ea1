// dnsift$ where its files could be lost or reached from outside: list names
// that would leave the companion folder, hidden request files, a download
// list that is a link, the modes of the files it rewrites, and the joining
// of the name at its limit. The Telix directory is C:\TELIX; the companion
// program lives in C:\FL.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testkit/testkit.h"

namespace {

using testkit::Changes;
using testkit::dostext;
using testkit::Files;

const std::string kWish =
    "\n\n\n\n\n\nChecking wishlist command file for files\n"
    "already downloaded. Please wait a sec...\n";
const std::string kFooLine = "FOO.ZIP      100  A file\r\n";

testkit::Result dnsift(const testkit::Scratch& s, const std::vector<std::string>& args) {
  return s.run(testkit::program("dnsift$"), args, "TELIX");
}

// A list name that is no plain name is refused before any request file is
// read or deleted; the request file at the place it would reach stays.
TEST(DnsiftFaults, ListNamesThatAreNoPlainNameAreRefused) {
  const struct {
    const char* listname;
    const char* reached;  // the request file the name would reach
  } rows[] = {
      {"../OUT", "OUT/OUT.D01"},
      {"C:OUT", "FL/OUT/OUT.D01"},
      {"O*", "FL/OUT/OUT.D01"},
      {"OU?", "FL/OUT/OUT.D01"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.listname);
    testkit::Scratch s;
    s.lay({{"TELIX/DOWNLOAD", dostext("foo.zip\n")},
           {"TELIX/CAT/MYBBS", kFooLine},
           {"FL/KOVANT.BBS", dostext(std::string("MyBBS=") + row.listname + "\n")},
           {row.reached, dostext("FileName=FOO.ZIP\n")}});
    s.set("KOVANT", "C:\\FL");
    Files before = s.snapshot();
    testkit::Result r = dnsift(s, {"MyBBS"});
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.out, std::string("List name ") + row.listname +
                         " in C:\\FL\\KOVANT.BBS is not a plain name!\n");
    EXPECT_EQ(testkit::difference(s.snapshot(),
                                  testkit::changed(before, {{"TELIX/MYBBS.DL", ""}})),
              "");
  }
}

// The directory search passes over names that start with a dot, so a list
// name ".X" finds no request file in C:\FL\.X and deletes none.
TEST(DnsiftFaults, HiddenRequestFilesAreNeitherReadNorDeleted) {
  testkit::Scratch s;
  s.lay({{"TELIX/WISH.LST", dostext("BAR.ZIP\n")},
         {"TELIX/DOWNLOAD", dostext("foo.zip\n")},
         {"TELIX/CAT/MYBBS", "BAR.ZIP      1  bar\r\n" + kFooLine},
         {"FL/KOVANT.BBS", dostext("MyBBS=.X\n")},
         {"FL/.X/.X.D01", dostext("FileName=FOO.ZIP\n")}});
  s.set("KOVANT", "C:\\FL");
  Files before = s.snapshot();
  testkit::Result r = dnsift(s, {"MyBBS"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, kWish + "One file inserted in tree.\n0 files deleted, 1 left.\n"
                           "\nUpdating wishlist.\n\nChecking BBS list file MYBBS.\n"
                           "We'll attempt to download 1 files.\n");
  EXPECT_EQ(testkit::difference(s.snapshot(),
                                testkit::changed(before, {{"TELIX/MYBBS.DL",
                                                           "BAR.ZIP      1  bar\r\n"}})),
            "");
}

// The words are joined while the joined name stays within 64 characters:
// a last word that brings it to exactly 64 is part of it.
TEST(DnsiftFaults, JoinsTheNameUpToExactlySixtyFourCharacters) {
  const struct {
    std::string digits;
    std::string key;
  } rows[] = {{std::string(60, '1'), "ABCD"}, {std::string(61, '1'), ""}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.digits.size());
    testkit::Scratch s;
    s.lay({{"TELIX/WISH.LST", dostext("FOO.ZIP\n")}, {"TELIX/CAT/ABCD", kFooLine}});
    testkit::Result r = dnsift(s, {row.digits, "ABCD"});
    EXPECT_NE(r.out.find("\nChecking BBS list file " + row.key + ".\n"), std::string::npos);
    EXPECT_EQ(r.status, row.key.empty() ? 255 : 1);
    EXPECT_EQ(s.read("TELIX/ABCD.DL"), row.key.empty() ? "" : kFooLine);
  }
}

}  // namespace
