/*
 * Checks the path helpers on literal strings, with no files involved. The split table also feeds
 * each result back through joinpath(), so a piece that is lost or doubled shows up even if the
 * fields look plausible.
 */
#include "deploy/splitpath.h"

#include <gtest/gtest.h>

namespace deploy {
namespace {

// "1:\X" has no drive because a digit is not a drive letter, so "1:\" stays in the directory. The
// point in "ombrix.x7" must not be taken for an extension.
TEST(DeploySplit, SplitsAtDriveLastSeparatorAndLastPoint) {
  struct Case { const char *path, *drive, *dir, *base, *ext; } cases[] = {
      {"A:\\DEPLOY.EXE", "A:", "\\", "DEPLOY", ".EXE"},
      {"C:\\TELIX", "C:", "\\", "TELIX", ""},
      {"C:\\TELIX.300", "C:", "\\", "TELIX", ".300"},
      {"\\TELIX\\", "", "\\TELIX\\", "", ""},
      {"/usr/bin/deploy", "", "/usr/bin/", "deploy", ""},
      {"/tmp/ombrix.x7/deploy", "", "/tmp/ombrix.x7/", "deploy", ""},
      {"c:telix\\a.b.c", "c:", "telix\\", "a.b", ".c"},
      {"C:", "C:", "", "", ""},
      {"1:\\X", "", "1:\\", "X", ""},
      {"", "", "", "", ""},
  };
  for (const Case& c : cases) {
    Parts p = splitpath(c.path);
    EXPECT_EQ(c.drive, p.drive) << c.path;
    EXPECT_EQ(c.dir, p.dir) << c.path;
    EXPECT_EQ(c.base, p.base) << c.path;
    EXPECT_EQ(c.ext, p.ext) << c.path;
    EXPECT_EQ(c.path, joinpath(p)) << c.path;
  }
}

TEST(DeploySplit, JoinAddsTheMissingSeparatorAndPoint) {
  EXPECT_EQ("C:\\TELIX\\FONE.BAT", joinpath({"C:", "\\TELIX", "FONE", ".BAT"}));
  EXPECT_EQ("C:/TELIX/FONE.BAT", joinpath({"C:", "/TELIX/", "FONE", ".BAT"}));
  // The extension gains its point, but a separator here would turn a drive-relative path into one
  // from the root.
  EXPECT_EQ("C:FONE.BAT", joinpath({"C:", "", "FONE", "BAT"}));
}

TEST(DeploySplit, InsidePutsOneSeparatorBetween) {
  EXPECT_EQ("C:\\TELIX\\TELIX.CNF", inside("C:\\TELIX", "TELIX.CNF"));
  EXPECT_EQ("C:\\TELIX.CNF", inside("C:\\", "TELIX.CNF"));
}

TEST(DeploySplit, LowerTouchesOnlyAToZ) {
  // The bytes above 0x7F must come through unchanged.
  std::string s = "C:\\TELIX\\$OMBRIX$.DAT\x8E\x92z";
  lower(s);
  EXPECT_EQ("c:\\telix\\$ombrix$.dat\x8E\x92z", s);
}

}  // namespace
}  // namespace deploy
