/*
 * Tests dirvalue() on plain strings, then readdirs() on a TELIX.CNF written for each case, where
 * the order of the keys and the length of the values decide the result.
 */
#include "upsift/config.h"

#include <memory>

#include "dos/dos_fixture.h"

namespace upsift {
namespace {

TEST(UpsiftConfig, DirValueStartsAtTheOffsetAndEndsInOneBackslash) {
  struct Case {
    std::string line, want;
  } cases[] = {
      {"downdir=\"C:\\TELIX\\DOWN\\\"\n", "C:\\TELIX\\DOWN\\"},
      {"downdir=\"C:\\TELIX\\DOWN\"\n", "C:\\TELIX\\DOWN\\"},
      // Blanks inside the quotes stay, and the backslash goes after them.
      {"downdir=\"C:\\UP  \"  \n", "C:\\UP  \\"},
      {"downdir=\"\"\n", "\\"},
      {"downdir=\n", "\\"},
      {"downdir=", "\\"},
      // The offset counts from the start of the line, wherever the key is.
      {"  downdir=\"C:\\X\"\n", "=\"C:\\X\\"},
  };
  // Offset 9 is the 8 characters of "downdir=" plus the opening quote. A line that ends before it
  // gives an empty value, which becomes a single backslash.
  for (const Case& c : cases) EXPECT_EQ(c.want, dirvalue(c.line, 9)) << c.line;
}

using UpsiftReadDirs = DosTest;

TEST_F(UpsiftReadDirs, FindsUpdirOnlyAfterDowndirAndLimitsTheLength) {
  // 3 + 55 characters make 58, and the added backslash reaches kDirLimit exactly. One more "D", or
  // two backslashes already in the value, makes 60 and is refused.
  const std::string d58 = "C:\\" + std::string(55, 'D');  // 59 with the backslash
  struct Case {
    std::string cnf, error, down, up;
  } cases[] = {
      {"baud=2400\r\ndowndir=\"" + d58 + "\"\r\nx\r\nupdir=\"C:\\UP\\\"\r\n", "", d58 + "\\",
       "C:\\UP\\"},
      {"downdir=\"" + d58 + "D\"\r\nupdir=\"C:\\UP\"\r\n",
       "Download directory in the TELIX.CNF file is too long!\n", "", ""},
      {"downdir=\"C:\\D\"\r\nupdir=\"" + d58 + "\\\\\"\r\n",
       "Upload directory in the TELIX.CNF file is too long!\n", "", ""},
      {"updir=\"C:\\UP\"\r\ndowndir=\"C:\\D\"\r\n",
       "Upload directory not found in the TELIX.CNF file!\n", "", ""},
      {"downdir=\"C:\\D\" updir=\"C:\\UP\"\r\n",
       "Upload directory not found in the TELIX.CNF file!\n", "", ""},
      {"updir=\"C:\\UP\"\r\n", "Download directory not found in the TELIX.CNF file!\n", "", ""},
  };
  for (const Case& c : cases) {
    // The search only reads forward and uses up the line that held "downdir=", so an "updir="
    // before it or on that same line is not found.
    s_.write("TELIX.CNF", c.cnf);
    std::unique_ptr<dos::File> f = dos::File::open("TELIX.CNF", dos::Mode::read, true);
    ASSERT_TRUE(f);
    Dirs dirs;
    EXPECT_EQ(c.error, readdirs(*f, dirs)) << c.cnf;
    // After an error the directories are not compared: a value that is too long is already stored
    // when its length is checked.
    if (!c.error.empty()) continue;
    EXPECT_EQ(c.down, dirs.down);
    EXPECT_EQ(c.up, dirs.up);
  }
}

}  // namespace
}  // namespace upsift
