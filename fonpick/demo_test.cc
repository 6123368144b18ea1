// The demo Telix directory: its phone directory is what mkfon writes, and
// fonpick$ picks the sample BBS from it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "testkit/testkit.h"

namespace fonpick {
namespace {

// Binary mode keeps the bytes as they stand, which the exact comparison with mkfon's output needs.
// A file that cannot be opened gives an empty string.
std::string demofile(const std::string& name) {
  std::ifstream f(std::string(OMBRIX_DEMO_DIR) + "/" + name, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

class Demo : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests work on copies, so the dial file they cause is written in the scratch directory.
    for (const char* name : {"TELIX.CNF", "TELIX.FON", "TX.LD"}) s.write(name, demofile(name));
  }
  testkit::Scratch s;
};

TEST_F(Demo, PhoneDirectoryIsWhatMkfonWrites) {
  testkit::Scratch out;
  ASSERT_EQ(out.run(testkit::program("mkfon"), {"NEW.FON"}).status, 0);
  EXPECT_EQ(out.read("NEW.FON"), s.read("TELIX.FON"));
}

TEST_F(Demo, PicksTheSampleBbs) {
  // "Star" asks about entry 1 once. The yes makes that entry's letters the new key, which is long
  // enough for entry 3 to be taken without a question.
  const struct {
    std::vector<std::string> args;
    std::string input, out, dial;
    int status;
  } cases[] = {
      {{"Star"}, "y\n", "\n\n1 Nordic Star BBS  ...OK (N)? ",
       "Nordic Star BBS 2\n2\nZ\nNSTAR\n1 3 \n", 2},
      {{"Nordic", "Star", "BBS"}, "", "", "Nordic Star BBS 2\n2\nZ\nNSTAR\n1 3 \n", 2},
      {{"Sysop"}, "", "", "Star Sysop voice\n1\nV\nVOICE\n004722334400\n\n", 1},
  };
  // The rows share one directory, so each run must replace the dial file of the run before.
  for (const auto& c : cases) {
    testkit::Result r = s.run(testkit::program("fonpick$"), c.args, "", c.input);
    EXPECT_EQ(r.out, c.out) << c.args[0];
    EXPECT_EQ(r.status, c.status) << c.args[0];
    EXPECT_EQ(s.read("DIAL.STR"), testkit::dostext(c.dial)) << c.args[0];
  }
}

}  // namespace
}  // namespace fonpick
