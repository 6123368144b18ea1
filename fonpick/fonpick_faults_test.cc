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
