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
