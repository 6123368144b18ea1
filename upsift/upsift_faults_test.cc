// upsift$ where the upload list could be lost: a run killed while it writes
// the list, a disk that fills up, the list's mode, and the joining of the
// name at its limit. The Telix directory is C:\TELIX.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testkit/testkit.h"

namespace {

using testkit::dostext;
using testkit::Files;

const std::string kCnf = dostext("downdir=\"C:\\TELIX\\DOWN\\\"\nupdir=\"C:\\TELIX\\UP\"\n");
const std::string kOldList = "F:C:\\TELIX\\UP\\OLD.ZIP\r\n";

// A Telix directory whose push list names |n| files of the upload
// directory, each with a long description; |want| is the upload list.
void lay(testkit::Scratch& s, int n, std::string& want) {
  std::string push;
  want.clear();
  const std::string desc(150, 'd');
  for (int i = 0; i < n; ++i) {
    std::string name = "F" + std::to_string(1000 + i) + ".ZIP";
    s.write("TELIX/UP/" + name, "data");
    push += "F:" + name + "\nD:" + desc + "\nD:" + desc + "\n";
    want += "F:C:\\TELIX\\UP\\" + name + "\r\nD:" + desc + "\r\nD:" + desc + "\r\n";
  }
  s.lay({{"TELIX/TELIX.CNF", kCnf},
         {"TELIX/DOWN/", ""},
         {"TELIX/CAT/MYBBS", ""},
         {"TELIX/PUSH.LST", dostext(push)},
         {"TELIX/MYBBS.UL", kOldList}});
}

testkit::Result upsift(const testkit::Scratch& s, const std::vector<std::string>& args) {
  return s.run(testkit::program("upsift$"), args, "TELIX");
}

// Killed at points all through the writing of the upload list: the list is
// the old one or the new one, never empty or cut; and the next run leaves
// nothing behind but its own files.
TEST(UpsiftFaults, KilledWhileWritingLeavesTheOldListOrTheNewOne) {
  testkit::Scratch probe;
  std::string want;
  lay(probe, 200, want);
  for (size_t limit : {size_t{1}, size_t{4096}, want.size() / 2, want.size() - 1}) {
    SCOPED_TRACE(limit);
    testkit::Scratch s;
    lay(s, 200, want);
    Files before = s.snapshot();
    s.limitfilesize(limit);
    testkit::Result r = upsift(s, {"MyBBS"});
    EXPECT_EQ(r.status, -1);
    EXPECT_EQ(s.read("TELIX/MYBBS.UL"), kOldList);
    s.limitfilesize(0);
    r = upsift(s, {"MyBBS"});
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(testkit::difference(s.snapshot(),
                                  testkit::changed(before, {{"TELIX/MYBBS.UL", want}})),
              "");
  }
}

// A disk that fills up while the list is written: a failure, and the old
// list stays whole.
TEST(UpsiftFaults, FullDiskKeepsTheOldList) {
  testkit::Scratch s;
  std::string want;
  lay(s, 200, want);
  Files before = s.snapshot();
  s.limitfilesize(want.size() / 2, false);
  testkit::Result r = upsift(s, {"MyBBS"});
  EXPECT_EQ(r.status, 255);
  EXPECT_NE(r.out.find("Couldn't write MYBBS.UL!"), std::string::npos) << r.out;
  EXPECT_EQ(testkit::difference(s.snapshot(), before), "");
}

// A read that fails is no end of the file: the run ends with the failure
// code and the reason, and the old upload list stays. TELIX.CNF, the push
// list and the catalog are read in this order, two reads each.
TEST(UpsiftFaults, AReadErrorEndsTheRunAndKeepsTheOldList) {
  const struct {
    const char* spec;
    const char* file;
  } rows[] = {{"read:1:EIO", "TELIX.CNF"}, {"read:3:EIO", "PUSH.LST"}, {"read:5:EIO", "CAT\\MYBBS"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.spec);
    testkit::Scratch s;
    std::string want;
    lay(s, 20, want);
    Files before = s.snapshot();
    s.fault(row.spec);
    testkit::Result r = upsift(s, {"MyBBS"});
    EXPECT_EQ(s.faultlog().substr(s.faultlog().find(' ') + 1),
              std::string("failed read ") + row.file);
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.err, std::string("cannot read ") + row.file + ": Input/output error\n");
    EXPECT_EQ(testkit::difference(s.snapshot(), before), "");
  }
}

TEST(UpsiftFaults, TheUploadListKeepsItsMode) {
  testkit::Scratch s;
  std::string want;
  lay(s, 1, want);
  s.chmod("TELIX/MYBBS.UL", 0600);
  EXPECT_EQ(upsift(s, {"MyBBS"}).status, 1);
  EXPECT_EQ(s.read("TELIX/MYBBS.UL"), want);
  EXPECT_EQ(s.mode("TELIX/MYBBS.UL"), 0600);
}

// The words are joined while the joined name stays within 64 characters:
// a last word that brings it to exactly 64 is part of it.
TEST(UpsiftFaults, JoinsTheNameUpToExactlySixtyFourCharacters) {
  testkit::Scratch s;
  std::string want;
  lay(s, 1, want);
  s.write("TELIX/CAT/ABCD", "");
  EXPECT_EQ(upsift(s, {std::string(60, '1'), "ABCD"}).status, 1);
  EXPECT_EQ(s.read("TELIX/ABCD.UL"), want);
  EXPECT_EQ(upsift(s, {std::string(61, '1'), "ABCD"}).status, 255);
  EXPECT_FALSE(s.exists("TELIX/.UL"));
}

}  // namespace
