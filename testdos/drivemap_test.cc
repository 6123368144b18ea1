// The drive map as the programs meet it, end to end: drives from a DOSBox
// config, and a map that cannot be used.
#include <gtest/gtest.h>

#include "testkit/testkit.h"

namespace {

const char kUpsiftStart[] =
    "\n\n\n\n\n\nChecking pushlist command file for files\n"
    "already uploaded. Please wait a sec...\n";

// A command to start and its arguments. The name goes through testkit::program() to become the
// path of a built executable.
struct Program {
  const char* name;
  std::vector<std::string> args;
};

// The refusal test runs this whole list once for each bad setting, so a program left out of it
// goes unchecked there.
const Program kPrograms[] = {
    {"catadd$", {"MYBBS"}},    {"upsift$", {"MYBBS"}},  {"dnsift$", {"MYBBS"}},
    {"mklist", {"LIST.TXT"}},  {"fonpick$", {"MYBBS"}}, {"deploy", {"C:\\TELIX"}},
    {"mkfold", {"NEWFOLD"}},
};

// A Telix directory with an upload list's inputs, on drive C: of a DOSBox
// config, in lower-case host folders.
class DriveMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Scratch maps C: to its own root when it is made. That setting has to go, or the mount of c
    // in the config would not be what decides.
    s_.unset("OMBRIX_DRIVE_C");
    // The child sees the scratch environment and not the test's own, so the ~ in the mount line
    // needs a HOME inside the scratch folder.
    s_.set("HOME", s_.path("home"));
    s_.write("home/dosbox/dosbox.conf", "[autoexec]\nmount c ~/dosbox/c\nmount d d\n");
    s_.set("OMBRIX_DOSBOX_CONF", s_.path("home/dosbox/dosbox.conf"));
    // D:\UP is the upload directory here, which is why a missing D: is enough to stop upsift$
    // below. The download directory is named but never made.
    s_.write("home/dosbox/c/telix/telix.cnf",
             testkit::dostext("downdir=\"C:\\TELIX\\DOWN\"\nupdir=\"D:\\UP\"\n"));
    s_.write("home/dosbox/c/telix/push.lst", testkit::dostext("F:FILE.ZIP\nD:the file\n"));
    s_.write("home/dosbox/c/telix/cat/mybbs", "");
    s_.write("home/dosbox/d/up/file.zip", "zip");
  }
  // Starts in the Telix folder by its host path, where telix.cnf and push.lst lie. The argument is
  // in mixed case, while the catalogue file is mybbs and the list comes out as MYBBS.UL.
  testkit::Result upsift() const {
    return s_.run(testkit::program("upsift$"), {"MyBBS"}, "home/dosbox/c/telix");
  }

  testkit::Scratch s_;
};

// F:FILE.ZIP gains the upload directory because home/dosbox/d/up/file.zip exists. That also shows
// that "mount d d" counts from the config's folder: the run itself starts in c/telix, which has no
// d.
TEST_F(DriveMapTest, ProgramsFindTheirFilesOnTheDrivesOfTheConfig) {
  testkit::Result r = upsift();
  EXPECT_EQ("", r.err);
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(testkit::dostext("F:D:\\UP\\FILE.ZIP\nD:the file\n"),
            s_.read("home/dosbox/c/telix/MYBBS.UL"));
}

TEST_F(DriveMapTest, AMissingFolderIsNotTakenForMissingFiles) {
  // D: is missing: upsift$ finds no file, says why, and blames no push list.
  s_.write("home/dosbox/dosbox.conf", "[autoexec]\nmount c ~/dosbox/c\nmount d gone\n");
  // Taken after the config is rewritten, so that the test's own change does not show up as a
  // difference.
  testkit::Files before = s_.snapshot();
  testkit::Result r = upsift();
  // The host path mixes cases: telix is a folder that was found under its real name, while DOWN
  // does not exist and keeps the spelling of the config.
  EXPECT_EQ("drive D: is " + s_.path("home/dosbox/gone") + ", which does not exist\n" +
                "Neither the upload directory D:\\UP\\ nor the download directory "
                "C:\\TELIX\\DOWN\\ (" + s_.path("home/dosbox/c/telix") + "/DOWN/) exists: "
                "see the drive map (OMBRIX_DRIVE_<letter>, OMBRIX_DOSBOX_CONF)\n",
            r.err);
  EXPECT_EQ(kUpsiftStart, r.out);
  EXPECT_EQ(255, r.status);
  EXPECT_EQ("", testkit::difference(s_.snapshot(), before));
  // No drive from the config: C: is the host's root, and D: does not exist.
  s_.write("home/dosbox/dosbox.conf", "[autoexec]\n");
  // The config has changed again, so the tree to compare with must be taken anew.
  before = s_.snapshot();
  r = upsift();
  EXPECT_EQ("Neither the upload directory D:\\UP\\ nor the download directory "
            "C:\\TELIX\\DOWN\\ (/TELIX/DOWN/) exists: see the drive map "
            "(OMBRIX_DRIVE_<letter>, OMBRIX_DOSBOX_CONF)\n",
            r.err);
  EXPECT_EQ(kUpsiftStart, r.out);
  EXPECT_EQ(255, r.status);
  EXPECT_EQ("", testkit::difference(s_.snapshot(), before));
}

TEST_F(DriveMapTest, AMapThatCannotBeUsedIsRefusedBeforeAnyProgramStarts) {
  // One bad setting and the whole of standard error it must lead to, the same for all the
  // programs.
  struct Case {
    std::string var, value, line;
  };
  const Case cases[] = {
      {"OMBRIX_DOSBOX_CONF", s_.path("none.conf"),
       "Couldn't read the DOSBox config file " + s_.path("none.conf") +
           " (OMBRIX_DOSBOX_CONF): No such file or directory\n"},
      {"OMBRIX_DRIVE_D", "dosbox/d",
       "OMBRIX_DRIVE_D=dosbox/d is a relative folder; give the whole path, from /\n"},
  };
  // One snapshot serves all 14 runs, two settings by seven programs, since none of them may leave
  // a trace.
  testkit::Files before = s_.snapshot();
  for (const Case& c : cases) {
    s_.set(c.var, c.value);
    for (const Program& p : kPrograms) {
      testkit::Result r = s_.run(testkit::program(p.name), p.args, "home/dosbox/c/telix");
      EXPECT_EQ(c.line, r.err) << p.name;
      EXPECT_EQ("", r.out) << p.name;
      EXPECT_EQ(255, r.status) << p.name;
      EXPECT_EQ("", testkit::difference(s_.snapshot(), before)) << p.name;
    }
    // Puts the good map back for the next case. After the first case the unset removes the config
    // setting itself, so the next line must restore it; otherwise OMBRIX_DRIVE_D would be tried
    // without a config.
    s_.unset(c.var);
    s_.set("OMBRIX_DOSBOX_CONF", s_.path("home/dosbox/dosbox.conf"));
  }
}

}  // namespace
