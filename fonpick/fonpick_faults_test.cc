// fonpick$ where the dial file could be lost: a run killed while it writes
// DIAL.STR, the file's mode, and the joining of the name at its limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fonpick/fonwrite.h"
#include "testkit/testkit.h"

namespace fonpick {
namespace {

using testkit::dostext;
using testkit::Files;

const std::string kOldDial = dostext("Another BBS\n1\nZ\nLOGON\n3 \n");

void lay(testkit::Scratch& s, const std::string& name) {
  s.write("TELIX.CNF", dostext("baud=38400\n"));
  s.write("TELIX.FON", fonfile({{"Other", "1", 0, "", 'A'}, {name, "555", 0, "MYBBS", 'Z'}}));
  s.write("DIAL.STR", kOldDial);
}

testkit::Result fonpick(const testkit::Scratch& s, const std::vector<std::string>& args) {
  return s.run(testkit::program("fonpick$"), args);
}

// Killed at every byte of the new dial file: DIAL.STR is the old one, and
// the next run writes the new one and leaves nothing else behind.
TEST(FonpickFaults, KilledWhileWritingLeavesTheOldDialFileOrTheNewOne) {
  const std::string want = dostext("MyBBS Line\n1\nZ\nMYBBS\n2 \n");
  for (size_t limit = 1; limit < want.size(); ++limit) {
    SCOPED_TRACE(limit);
    testkit::Scratch s;
    lay(s, "MyBBS Line");
    Files before = s.snapshot();
    s.limitfilesize(limit);
    EXPECT_EQ(fonpick(s, {"MyBBS"}).status, -1);
    EXPECT_EQ(s.read("DIAL.STR"), kOldDial);
    s.limitfilesize(0);
    EXPECT_EQ(fonpick(s, {"MyBBS"}).status, 1);
    EXPECT_EQ(testkit::difference(s.snapshot(), testkit::changed(before, {{"DIAL.STR", want}})),
              "");
  }
}

// A read that fails is no end of the file: the run ends with the failure
// code and the reason, and the old dial file stays. TELIX.CNF, TX.LD and
// the phone directory are read in this order.
TEST(FonpickFaults, AReadErrorEndsTheRunAndKeepsTheOldDialFile) {
  const struct {
    const char* spec;
    const char* file;
  } rows[] = {{"read:1:EIO", "TELIX.CNF"}, {"read:2:EIO", "TX.LD"}, {"read:4:EIO", "TELIX.FON"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.spec);
    testkit::Scratch s;
    lay(s, "MyBBS Line");
    s.write("TX.LD", dostext("L=9\n"));
    Files before = s.snapshot();
    s.fault(row.spec);
    testkit::Result r = fonpick(s, {"MyBBS"});
    EXPECT_EQ(s.faultlog().substr(s.faultlog().find(' ') + 1),
              std::string("failed read ") + row.file);
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.err, std::string("cannot read ") + row.file + ": Input/output error\n");
    EXPECT_EQ(testkit::difference(s.snapshot(), before), "");
  }
}

TEST(FonpickFaults, TheDialFileKeepsItsMode) {
  testkit::Scratch s;
  lay(s, "MyBBS Line");
  s.chmod("DIAL.STR", 0600);
  EXPECT_EQ(fonpick(s, {"MyBBS"}).status, 1);
  EXPECT_EQ(s.mode("DIAL.STR"), 0600);
}

// The words are joined while the joined name stays within 25 characters:
// a last word that brings it to exactly 25 is part of it.
TEST(FonpickFaults, JoinsTheNameUpToExactlyTwentyFiveCharacters) {
  const struct {
    size_t digits;
    int status;
  } rows[] = {{20, 1}, {21, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.digits);
    testkit::Scratch s;
    lay(s, "MyBBS Line");
    EXPECT_EQ(fonpick(s, {std::string(row.digits, '1'), "MYBBS"}).status, row.status);
  }
}

}  // namespace
}  // namespace fonpick
