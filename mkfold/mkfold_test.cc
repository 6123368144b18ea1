/*
 * Runs the built mkfold program in a scratch drive and checks its exit status, its silence and the
 * folders it leaves. Because a failed creation also ends with 0, the status alone proves little,
 * so the tests look at the file tree as well.
 */
#include <gtest/gtest.h>

#include "testkit/testkit.h"

namespace {

class MkfoldTest : public ::testing::Test {
 protected:
  testkit::Result mkfold(const std::vector<std::string>& args, const std::string& cwd = "TELIX") {
    return s_.run(testkit::program("mkfold"), args, cwd);
  }
  void expectquiet(const testkit::Result& r, int status) {
    EXPECT_EQ(status, r.status);
    EXPECT_EQ("", r.out);
    EXPECT_EQ("", r.err);
  }
  testkit::Scratch s_;
};

TEST_F(MkfoldTest, CreatesOneDirectoryInEveryPathForm) {
  s_.mkdir("TELIX");
  s_.mkdir("d");
  // Gives D: a folder of its own inside the scratch area, so that a path on a second drive can be
  // checked.
  s_.set("OMBRIX_DRIVE_D", s_.path("d"));
  expectquiet(mkfold({"CAT"}), 0);
  expectquiet(mkfold({"C:\\TELIX\\LOG"}), 0);
  expectquiet(mkfold({"\\ROOTED"}), 0);
  expectquiet(mkfold({"C:HERE"}), 0);    // C: is current: below the cwd
  expectquiet(mkfold({"D:THERE"}), 0);   // D: is not: below its root
  expectquiet(mkfold({"ONE", "TWO"}), 0);
  EXPECT_TRUE(s_.exists("TELIX/CAT"));
  EXPECT_TRUE(s_.exists("TELIX/LOG"));
  EXPECT_TRUE(s_.exists("ROOTED"));
  EXPECT_TRUE(s_.exists("TELIX/HERE"));
  EXPECT_TRUE(s_.exists("d/THERE"));
  EXPECT_TRUE(s_.exists("TELIX/ONE"));
  EXPECT_FALSE(s_.exists("TELIX/TWO"));
}

TEST_F(MkfoldTest, FailuresStillEndWithZero) {
  s_.mkdir("TELIX/CAT");
  // A file inside the existing folder would show up as missing if the folder were emptied or
  // replaced.
  s_.write("TELIX/CAT/KEEP", "x");
  auto before = s_.snapshot();
  expectquiet(mkfold({"CAT"}), 0);              // exists already
  expectquiet(mkfold({"NOPARENT\\CHILD"}), 0);  // parent missing
  expectquiet(mkfold({"Q:\\X"}), 0);            // no such drive
  expectquiet(mkfold({""}), 0);
  EXPECT_EQ(before, s_.snapshot());
}

TEST_F(MkfoldTest, NoArgumentIsTheOnlyFailure) {
  s_.mkdir("TELIX");
  auto before = s_.snapshot();
  // The -1 that run() returns arrives as 255, since an exit status keeps only its low 8 bits.
  expectquiet(mkfold({}), 255);
  EXPECT_EQ(before, s_.snapshot());
}

}  // namespace
