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

// A download list that is a symbolic link: the file it points at is never
// written, neither as the download list nor as the new wish list. The link
// gives way to the list itself.
TEST(DnsiftFaults, ADownloadListThatIsALinkLeavesItsTargetAlone) {
  testkit::Scratch s;
  s.lay({{"TELIX/WISH.LST", dostext("; wishes\nFOO.ZIP\nBAR.ZIP\n")},
         {"TELIX/DOWNLOAD", dostext("bar.zip\n")},
         {"TELIX/CAT/MYBBS", kFooLine},
         {"MINE.TXT", "the user's own file"}});
  s.symlink("TELIX/MYBBS.DL", "../MINE.TXT");
  Files before = s.snapshot();
  testkit::Result r = dnsift(s, {"MyBBS"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(testkit::difference(
                s.snapshot(), testkit::changed(before, {{"TELIX/WISH.LST", "FOO.ZIP\r\n"},
                                                        {"TELIX/MYBBS.DL", kFooLine}})),
            "");
}

// The wish list and the download list keep the modes they had: a private
// wish list stays private.
TEST(DnsiftFaults, RewrittenFilesKeepTheirModes) {
  testkit::Scratch s;
  s.lay({{"TELIX/WISH.LST", dostext("FOO.ZIP\nBAR.ZIP\n")},
         {"TELIX/DOWNLOAD", dostext("bar.zip\n")},
         {"TELIX/CAT/MYBBS", kFooLine},
         {"TELIX/MYBBS.DL", "old list\r\n"}});
  s.chmod("TELIX/WISH.LST", 0600);
  s.chmod("TELIX/MYBBS.DL", 0640);
  testkit::Result r = dnsift(s, {"MyBBS"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(s.read("TELIX/WISH.LST"), "FOO.ZIP\r\n");
  EXPECT_EQ(s.mode("TELIX/WISH.LST"), 0600);
  EXPECT_EQ(s.mode("TELIX/MYBBS.DL"), 0640);
}

// A fault of the host at one chosen operation, in a run over a wish list,
// a download log and a catalog.
struct Faulted {
  const char* setting;     // for the fault seam
  const char* verdict;  // the operation that failed, as the seam logs it
  int status;
  std::string err;
  Changes changes;  // all that the run changes
};

void check(const Faulted& row, const testkit::Files& files,
           const std::vector<std::string>& args = {"MyBBS"}) {
  SCOPED_TRACE(row.setting);
  testkit::Scratch s;
  s.lay(files);
  s.set("KOVANT", "C:\\FL");
  Files before = s.snapshot();
  s.fault(row.setting);
  testkit::Result r = dnsift(s, args);
  EXPECT_EQ(s.faultlog().substr(s.faultlog().find(' ') + 1), row.verdict);
  EXPECT_EQ(r.status, row.status);
  EXPECT_EQ(r.err, row.err);
  EXPECT_EQ(testkit::difference(s.snapshot(), testkit::changed(before, row.changes)), "");
}

const Files kFaultTree = {{"TELIX/WISH.LST", "FOO.ZIP\r\nBAR.ZIP\r\n"},
                          {"TELIX/DOWNLOAD", "bar.zip\r\n"},
                          {"TELIX/CAT/MYBBS", kFooLine},
                          {"TELIX/MYBBS.DL", "OLD.ZIP  from an earlier run\r\n"}};

// A read that fails is no end of the file: the run ends with the failure
// code and the reason, and writes nothing further. The wish list stays
// unless its rewrite was already in place; the download list stays empty.
TEST(DnsiftFaults, AReadErrorEndsTheRunAndWritesNothingFurther) {
  const Changes empty = {{"TELIX/MYBBS.DL", ""}};
  const Faulted rows[] = {
      {"read:1:EIO", "failed read WISH.LST", 255,
       "cannot read WISH.LST: Input/output error\n", empty},
      {"read:3:EIO", "failed read DOWNLOAD", 255,
       "cannot read DOWNLOAD: Input/output error\n", empty},
      {"read:5:EIO", "failed read WISH.LST", 255,
       "cannot read WISH.LST: Input/output error\n", empty},
      {"read:7:EIO", "failed read CAT\\MYBBS", 255,
       "cannot read CAT\\MYBBS: Input/output error\n",
       {{"TELIX/MYBBS.DL", ""}, {"TELIX/WISH.LST", "FOO.ZIP\r\n"}}},
  };
  for (const Faulted& row : rows) check(row, kFaultTree);
}

// What could not be written or deleted is said, with the reason, and never
// reported as done: a Telix folder where nothing can be created, a wish
// list that cannot take its new version or cannot be deleted, a request
// file that stays.
TEST(DnsiftFaults, WhatCouldNotBeDoneIsSaidAndNotReported) {
  const Faulted created[] = {
      {"open:2:EROFS", "failed open MYBBS.DL", 255,
       "Couldn't create MYBBS.DL!\ncannot open MYBBS.DL: Read-only file system\n", {}},
      {"open:6:EROFS", "failed open WISH.LST", 255,
       "cannot open WISH.LST: Read-only file system\n", {{"TELIX/MYBBS.DL", ""}}},
  };
  for (const Faulted& row : created) check(row, kFaultTree);
  check(created[0], testkit::changed(kFaultTree, {{"TELIX/MYBBS.DL", std::nullopt}}));

  check({"remove:1:EACCES", "failed remove WISH.LST", 255,
         "cannot delete WISH.LST: Permission denied\n", {{"TELIX/MYBBS.DL", ""}}},
        testkit::changed(kFaultTree, {{"TELIX/WISH.LST", "BAR.ZIP\r\n"}}));

  testkit::Scratch s;
  s.lay({{"TELIX/DOWNLOAD", "bar.zip\r\n"},
         {"TELIX/CAT/MYBBS", kFooLine},
         {"FL/KOVANT.BBS", dostext("MyBBS=MYLIST\n")},
         {"FL/MYLIST/MYLIST.D01", dostext("FileName=BAR.ZIP\n")},
         {"FL/MYLIST/MYLIST.D02", dostext("FileName=FOO.ZIP\n")}});
  s.set("KOVANT", "C:\\FL");
  s.fault("remove:1:EACCES");
  testkit::Result r = dnsift(s, {"MyBBS"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "2 files inserted in tree.\nOne file deleted, 1 left.\n"
                   "\nChecking BBS list file MYBBS.\nWe'll attempt to download 1 files.\n");
  EXPECT_EQ(r.err, "cannot delete C:\\FL\\MYLIST\\MYLIST.D01: Permission denied\n");
  EXPECT_TRUE(s.exists("FL/MYLIST/MYLIST.D01"));
}

}  // namespace
