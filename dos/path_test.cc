/*
 * Checks how DOS paths become host paths and how the current drive and directory read back in DOS
 * form. The fixture's scratch tree serves as drive C:, and tests that need a second drive map D:
 * to a folder inside it. Expected values are full host paths, so they also pin which spelling of a
 * name was picked, which needs a host file system that tells upper from lower case.
 */
#include "dos/path.h"

#include "dos/file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "testkit/dos_fixture.h"

namespace {

using PathTest = DosTest;

TEST_F(PathTest, MapsDrivesAndForms) {
  s_.mkdir("TELIX/UP");
  s_.mkdir("d/FILES");
  setvar("OMBRIX_DRIVE_D", s_.path("d"));
  cd("TELIX");
  const std::string c = s_.root();
  // With TELIX current, UP\..\..\..\X goes down to TELIX/UP, up to TELIX, up to the root, and the
  // last ".." stays there. CAT and MYBBS do not exist and pass through as written, while "files"
  // finds FILES.
  struct Case { const char* dos; std::string host; } cases[] = {
      {"CAT\\MYBBS", c + "/TELIX/CAT/MYBBS"},
      {"UP/x", c + "/TELIX/UP/x"},
      {"\\TELIX\\UP", c + "/TELIX/UP"},
      {"C:\\TELIX\\UP\\", c + "/TELIX/UP/"},  // a folder, and only a folder
      {"C:FILE", c + "/TELIX/FILE"},       // C: is current: below the cwd
      {"D:FILE", c + "/d/FILE"},           // D: is not: below its root
      {"d:\\files\\a.zip", c + "/d/FILES/a.zip"},
      {"C:\\..\\..\\X", c + "/X"},         // never above a drive root
      {"..\\..\\..\\X", c + "/X"},         // not from the current directory either
      {"UP\\..\\..\\..\\X", c + "/X"},
      {"C:..\\TELIX\\UP", c + "/TELIX/UP"},
      {"", c + "/TELIX"},
      {"C:", c + "/TELIX"},
  };
  for (const Case& k : cases) {
    std::string got;
    ASSERT_TRUE(dos::hostpath(k.dos, &got).ok()) << k.dos;
    EXPECT_EQ(k.host, got) << k.dos;
  }
}

// Folding ".." as plain text would shorten UP\B.ZOO\..\B.ZOO to UP\B.ZOO and find the file. What
// stands before a separator has to be an existing folder, so NOSUCH\.. fails too.
TEST_F(PathTest, OnlyAFolderCanStandBeforeASeparatorDotOrDotDot) {
  s_.write("UP/B.ZOO", "x");
  s_.mkdir("UP/SUB");
  struct Case { const char* dos; bool file, dir; } cases[] = {
      {"UP\\B.ZOO", true, false},
      {"UP\\B.ZOO\\", false, false},
      {"UP\\B.ZOO\\.", false, false},
      {"UP\\B.ZOO\\..\\B.ZOO", false, false},
      {"UP\\NOSUCH\\..\\B.ZOO", false, false},
      {"UP\\B.ZOO\\..\\..\\UP\\B.ZOO", false, false},
      {"UP\\SUB\\..\\B.ZOO", true, false},
      {"UP\\SUB\\", false, true},
      {"UP\\SUB\\.", false, true},
      {"C:\\UP\\SUB\\..", false, true},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(k.file, dos::isfile(k.dos)) << k.dos;
    EXPECT_EQ(k.dir, dos::isdir(k.dos)) << k.dos;
    EXPECT_EQ(k.file, openfile(k.dos, dos::Mode::read, true) != nullptr) << k.dos;
  }
}

TEST_F(PathTest, AnUnmappedDriveDoesNotExist) {
  std::string none;
  dos::Status st = dos::hostpath("Q:\\X", &none);
  EXPECT_TRUE(st.notfound());
  EXPECT_EQ("cannot open Q:\\X: No such file or directory", st.message());
  EXPECT_TRUE(dos::driveroot('q', &none).notfound());
  EXPECT_FALSE(dos::chdir("Q:\\").ok());
  EXPECT_FALSE(dos::setdrive('Q').ok());
}

TEST_F(PathTest, DriveCWithoutItsVariableIsTheHostRoot) {
  unsetenv("OMBRIX_DRIVE_C");
  std::string root;
  ASSERT_TRUE(dos::driveroot('C', &root).ok());
  EXPECT_EQ("/", root);
  EXPECT_EQ("/usr/bin", host("C:\\usr\\bin"));
}

TEST_F(PathTest, NamesMatchIgnoringCaseExactFirst) {
  s_.mkdir("cat");
  s_.write("cat/Mybbs", "1");
  s_.write("cat/MYBBS", "2");
  s_.write("cat/mybbs", "3");
  s_.write("cat/Other", "");
  EXPECT_EQ(s_.path("cat/mybbs"), host("CAT\\mybbs"));     // exact
  // No entry is spelled MyBbS, so byte order decides: capitals sort before small letters, which
  // puts MYBBS ahead of Mybbs and mybbs.
  EXPECT_EQ(s_.path("cat/MYBBS"), host("CAT\\MyBbS"));     // byte order
  EXPECT_EQ(s_.path("cat/Other"), host("Cat\\OTHER"));
  EXPECT_EQ(s_.path("cat/NEWFILE"), host("CAT\\NEWFILE"));  // as written
  EXPECT_EQ(s_.path("LOG/X"), host("LOG\\X"));
}

// Look-ups in a folder that has not changed for a while reuse its listing;
// a file created after that must still be found in any case.
TEST_F(PathTest, NamesCreatedAfterALookUpAreFoundInAnyCase) {
  s_.mkdir("cat");
  s_.write("cat/Other", "");
  // One fixed moment far in the past, so that the folder counts as long unchanged and its listing
  // may be reused.
  const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(0, utimensat(AT_FDCWD, s_.path("cat").c_str(), old, 0));
  EXPECT_EQ(s_.path("cat/Other"), host("CAT\\OTHER"));
  EXPECT_EQ(s_.path("cat/MYBBS"), host("CAT\\MYBBS"));  // as written
  s_.write("cat/mybbs", "");
  EXPECT_EQ(s_.path("cat/mybbs"), host("CAT\\MYBBS"));
  // Puts back the time the folder had at the first look-up, when mybbs did not exist, so that time
  // alone cannot prove an old listing current.
  ASSERT_EQ(0, utimensat(AT_FDCWD, s_.path("cat").c_str(), old, 0));
  EXPECT_EQ(s_.path("cat/mybbs"), host("CAT\\MyBbs"));
  s_.write("cat/MyBBS", "");  // sorts before "mybbs"
  EXPECT_EQ(s_.path("cat/MyBBS"), host("CAT\\MyBbs"));
}

TEST_F(PathTest, CurrentDirectoryInDosFormFollowsTheLongestRoot) {
  s_.mkdir("TELIX/SUB");
  // D: lies inside C:, so this folder is both C:\dd\Work and D:\Work; the longer root wins.
  s_.mkdir("dd/Work");
  setvar("OMBRIX_DRIVE_D", s_.path("dd"));
  cd("TELIX/SUB");
  EXPECT_EQ('C', dos::curdrive());
  EXPECT_EQ("C:\\TELIX\\SUB", dos::getcwd());
  ASSERT_TRUE(dos::chdir("D:\\work").ok());
  EXPECT_EQ('D', dos::curdrive());
  EXPECT_EQ("D:\\Work", dos::getcwd());
  // Coming back to C: lands at its root, not in TELIX\SUB, since a drive keeps no directory once
  // it is left.
  ASSERT_TRUE(dos::setdrive('c').ok());
  EXPECT_EQ("C:\\", dos::getcwd());
  ASSERT_TRUE(dos::chdir("\\TELIX").ok());
  EXPECT_TRUE(dos::setdrive('C').ok());  // current already: stays
  EXPECT_EQ("C:\\TELIX", dos::getcwd());
  EXPECT_FALSE(dos::chdir("NOSUCH").ok());
  EXPECT_EQ("C:\\TELIX", dos::getcwd());
}

TEST_F(PathTest, PathDrive) {
  EXPECT_EQ('C', dos::pathdrive("c:\\x"));
  EXPECT_EQ('A', dos::pathdrive("A:"));
  EXPECT_EQ(0, dos::pathdrive("\\x"));
  EXPECT_EQ(0, dos::pathdrive("1:x"));
  EXPECT_EQ(0, dos::pathdrive("x"));
}

}  // namespace
