// The installer where files could be lost or a failure pass unseen: copies
// that fail, a distribution that is missing, and FONE.BAT killed while it
// is written. Drive C: is the scratch root; the Telix directory is C:\TELIX.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <string>

#include "deploy/fixture.h"
#include "deploy/tables.h"

namespace deploy {
namespace test {
namespace {

const std::string kDone = "\r\033[K\n";

std::string tail(const std::string& s, size_t n) {
  return s.substr(s.size() - std::min(s.size(), n));
}

std::string report(int errors) {
  return "\rInstallation performed, " + std::to_string(errors) + " errors were detected.\n" +
         kDone;
}

// Copies that fail are reported, one line each, and counted like missing
// files: a distribution file that is a folder, and a folder in the way of a
// script, of a program and of CS.EXE. No copy goes into a folder that
// stands where a file belongs.
TEST(DeployFaults, FailedCopiesAreReportedAndCounted) {
  Install in;
  in.dist();
  ::unlink(in.s.path("DIST/GLOBALS.TXT").c_str());
  in.s.mkdir("DIST/GLOBALS.TXT");
  in.cnf("TELIX", "EDITNAME", "C:\\TELIX\\SCRIPT");
  in.standin("TELIX/CS.EXE", "CS");
  in.s.mkdir("TELIX/SCRIPT/global.slt");
  in.s.mkdir("TELIX/SCRIPT/CS.EXE");
  in.s.mkdir("TELIX/catadd$.exe");
  testkit::Result r = in.deploy({"C:\\TELIX"});
  EXPECT_EQ(r.status, 4);
  EXPECT_EQ(r.err,
            "cannot copy globals.txt: Is a directory\n"
            "cannot copy c:\\telix\\script\\global.slt: Is a directory\n"
            "cannot copy c:\\telix\\catadd$.exe: Is a directory\n"
            "cannot copy c:\\telix\\script\\CS.EXE: Is a directory\n");
  EXPECT_EQ(tail(r.out, report(4).size()), report(4));
  EXPECT_EQ(in.s.snapshot("TELIX/catadd$.exe").size(), 0u);
  EXPECT_EQ(in.s.snapshot("TELIX/SCRIPT/global.slt").size(), 0u);
}

// A disk that fills up: the file that does not fit is not installed, is
// reported and counted, and leaves nothing behind.
TEST(DeployFaults, ACopyThatDoesNotFitIsAnError) {
  Install in;
  in.dist();
  in.s.write("DIST/GLOBALS.TXT", std::string(8192, 'g'));
  in.cnf("TELIX", "EDITNAME", "C:\\TELIX\\SCRIPT");
  in.s.limitfilesize(4096, false);
  testkit::Result r = in.deploy({"C:\\TELIX"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "cannot copy c:\\telix\\script\\globals.txt: File too large\n");
  const std::string one = "\rInstallation complete with only one error.\n... \033[K\r" + kDone;
  EXPECT_EQ(tail(r.out, one.size()), one);
  testkit::Files script = in.s.snapshot("TELIX/SCRIPT");
  EXPECT_EQ(script.size(), scriptfiles().size() - 1);
  EXPECT_EQ(script.count("globals.txt"), 0u);
}

// Copies killed part way by an earlier version left "<name>.omxcopy"
// beside their targets: the next run clears them.
TEST(DeployFaults, ACopyClearsWhatAnEarlierKilledCopyLeft) {
  Install in;
  in.dist();
  in.cnf("TELIX", "EDITNAME", "C:\\TELIX\\SCRIPT");
  in.s.write("TELIX/SCRIPT/password.slt.omxcopy", "half a script");
  in.s.write("TELIX/mklist.exe.omxcopy", "half a program");
  EXPECT_EQ(in.deploy({"C:\\TELIX"}).status, 0);
  EXPECT_FALSE(in.s.exists("TELIX/SCRIPT/password.slt.omxcopy"));
  EXPECT_FALSE(in.s.exists("TELIX/mklist.exe.omxcopy"));
}

// Run where the distribution is missing: there is no fresh name file, so
// the user's NAME.DAT and NAME.OLD stay as they are.
TEST(DeployFaults, WithoutATemplateTheNameFilesStay) {
  Install in;
  in.cnf("TELIX", "EDITNAME", "C:\\TELIX\\SCRIPT");
  in.standin("TELIX/EDITNAME", "EDIT");
  in.s.write("TELIX/NAME.DAT", "mine");
  in.s.write("TELIX/NAME.OLD", "older");
  testkit::Result r = in.deploy({"C:\\TELIX"});
  EXPECT_EQ(r.status, 50);
  EXPECT_EQ(in.s.read("TELIX/NAME.DAT"), "mine");
  EXPECT_EQ(in.s.read("TELIX/NAME.OLD"), "older");
  EXPECT_EQ(r.out.find("renamed to NAME.OLD"), std::string::npos);
}

// The name file turned in two steps, the user's file copied to NAME.OLD
// and then the template put in its place: a run stopped between the two
// (here, its second step fails) still has the user's NAME.DAT, and the
// next run keeps it as NAME.OLD.
TEST(DeployFaults, ARunStoppedWhileTheNameFileTurnsKeepsTheUsersFile) {
  Install in;
  in.dist();
  in.cnf("TELIX", "EDITNAME", "C:\\TELIX\\SCRIPT");
  in.s.write("TELIX/NAME.DAT", "mine");
  in.s.write("TELIX/NAME.OLD", "older");
  in.s.fault("replace:2:EIO");  // the first is FONE.BAT's
  testkit::Result r = in.deploy({"C:\\TELIX"});
  EXPECT_EQ(in.s.faultlog().substr(in.s.faultlog().find(' ') + 1), "failed replace NAME.DAT");
  EXPECT_EQ(r.err, "cannot replace NAME.DAT: Input/output error\n");
  EXPECT_EQ(in.s.read("TELIX/NAME.DAT"), "mine");
  EXPECT_EQ(in.s.read("TELIX/NAME.OLD"), "mine");
  in.s.fault("");
  EXPECT_EQ(in.deploy({"C:\\TELIX"}).status, 0);
  EXPECT_EQ(in.s.read("TELIX/NAME.DAT"), content("name.new"));
  EXPECT_EQ(in.s.read("TELIX/NAME.OLD"), "mine");
}

// A FONE.BAT that does not fit: the run stops, and the old one stays.
TEST(DeployFaults, AFullDiskKeepsTheOldFoneBat) {
  Install in;
  in.dist();
  in.cnf("TELIX", "EDITNAME", "C:\\TELIX\\SCRIPT");
  in.s.write("TELIX/FONE.BAT", "the old FONE.BAT");
  in.s.limitfilesize(100, false);
  testkit::Result r = in.deploy({"C:\\TELIX"});
  EXPECT_EQ(r.status, 255);
  EXPECT_EQ(r.out, kBanner + "Making FONE.BAT file: C:\\TELIX\\FONE.BAT\n"
                             "Couldn't create C:\\TELIX\\FONE.BAT!\n");
  EXPECT_EQ(in.s.read("TELIX/FONE.BAT"), "the old FONE.BAT");
}

// Killed at bytes all through the writing of FONE.BAT: the old FONE.BAT
// stays whole, with its mode, and the next run writes the new one.
TEST(DeployFaults, KilledWhileWritingFoneBatKeepsTheOldOne) {
  const std::string want = fonehead("C", "\\TELIX") + kFoneBarCopied;
  for (size_t limit : {size_t{1}, size_t{50}, want.size() / 2, want.size() - 1}) {
    SCOPED_TRACE(limit);
    Install in;
    in.dist();
    in.cnf("TELIX", "EDITNAME", "C:\\TELIX\\SCRIPT");
    in.s.write("TELIX/FONE.BAT", "the old FONE.BAT");
    in.s.chmod("TELIX/FONE.BAT", 0755);
    in.s.limitfilesize(limit);
    EXPECT_EQ(in.deploy({"C:\\TELIX"}).status, -1);
    EXPECT_EQ(in.s.read("TELIX/FONE.BAT"), "the old FONE.BAT");
    in.s.limitfilesize(0);
    EXPECT_EQ(in.deploy({"C:\\TELIX"}).status, 0);
    EXPECT_EQ(in.s.read("TELIX/FONE.BAT"), want);
    EXPECT_EQ(in.s.mode("TELIX/FONE.BAT"), 0755);
  }
}

}  // namespace
}  // namespace test
}  // namespace deploy
