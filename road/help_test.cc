// --help, -h and --version of every program, in a Telix directory where a
// run that took the option for a BBS name or a folder would change files
// or ask a question.
#include <gtest/gtest.h>

#include <filesystem>

#include "testkit/testkit.h"

namespace {

namespace fs = std::filesystem;

// Runs the programs of one table with a lone --help, -h or --version in a copy of the demo Telix
// directory, and compares exit code, both streams and the files on disk. A snapshot from before
// the runs shows whether an option was acted on as an ordinary word. The last test gives an option
// company, and then it must be acted on.
class HelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(std::string(OMBRIX_DEMO_DIR) + "/telix", s_.path("TELIX"),
             fs::copy_options::recursive);
  }

  // Three y answers wait on standard input, so a program that asked before acting would be told to
  // go on, and its changes would show against the snapshot.
  testkit::Result run(const std::string& program, const std::vector<std::string>& args) {
    return s_.run(testkit::program(program), args, "TELIX", "y\ny\ny\n", program);
  }

  testkit::Scratch s_;
};

struct Help {
  const char* program;
  const char* usage;  // as the program prints it without arguments
  const char* manline;
};

// A usage text here has no final line end; the tests add it before the manual line.
const Help kHelps[] = {
    {"catadd$", "To run: catadd$ <BBSname>", "See the manual page: man 'catadd$'\n"},
    {"upsift$", "To run: upsift$ <BBSname>", "See the manual page: man 'upsift$'\n"},
    {"dnsift$", "To run: dnsift$ <BBSname>", "See the manual page: man 'dnsift$'\n"},
    {"mklist", "To run: mklist [BBSname] > outputfile\nor     mklist [BBSname] >> outputfile",
     "See the manual page: man mklist\n"},
    {"fonpick$",
     "To run: FONPICK$ [/Fphonedir] <BBSname>        If used, /Fphonedir must be first).",
     "See the manual page: man 'fonpick$'\n"},
    {"deploy", "To run: deploy <TELIX directory>", "See the manual page: man deploy\n"},
    {"mkfold", "To run: mkfold <directory>", "See the manual page: man mkfold\n"},
};

TEST_F(HelpTest, HelpAndVersionAnswerAndTouchNothing) {
  const testkit::Files before = s_.snapshot();
  for (const Help& h : kHelps) {
    for (const char* option : {"--help", "-h"}) {
      testkit::Result r = run(h.program, {option});
      EXPECT_EQ(0, r.status) << h.program << " " << option;
      EXPECT_EQ(std::string(h.usage) + "\n" + h.manline, r.out) << h.program << " " << option;
      EXPECT_EQ("", r.err) << h.program << " " << option;
    }
    testkit::Result r = run(h.program, {"--version"});
    EXPECT_EQ(0, r.status) << h.program;
    EXPECT_EQ(std::string("Ombrix ") + OMBRIX_VERSION + "\n", r.out) << h.program;
    EXPECT_EQ("", r.err) << h.program;
  }
  EXPECT_EQ("", testkit::difference(s_.snapshot(), before));
}

TEST_F(HelpTest, AnAnswerThatCannotBeWrittenIsAFailure) {
  const testkit::Files before = s_.snapshot();
  for (const Help& h : kHelps) {
    for (const char* option : {"--help", "-h", "--version"}) {
      testkit::Result r =
          s_.run(testkit::program(h.program), {option}, "TELIX", "", h.program, "/dev/full");
      // Writes to /dev/full fail for want of space, so the answer is lost; an exit code of -1
      // reaches the parent as 255, its low eight bits.
      EXPECT_EQ(255, r.status) << h.program << " " << option;
      EXPECT_EQ("cannot write standard output: No space left on device\n", r.err)
          << h.program << " " << option;
    }
  }
  EXPECT_EQ("", testkit::difference(s_.snapshot(), before));
}

TEST_F(HelpTest, HelpNeedsNoDriveMap) {
  // A relative path for a drive and a configuration file that does not exist: neither may keep the
  // answer back.
  s_.set("OMBRIX_DRIVE_Q", "not/a/whole/path");
  s_.set("OMBRIX_DOSBOX_CONF", s_.path("missing.conf"));
  for (const Help& h : kHelps) {
    testkit::Result r = run(h.program, {"--help"});
    EXPECT_EQ(0, r.status) << h.program;
    EXPECT_EQ(std::string(h.usage) + "\n" + h.manline, r.out) << h.program;
    EXPECT_EQ(0, run(h.program, {"--version"}).status) << h.program;
  }
}

TEST_F(HelpTest, AnOptionBesideOtherWordsIsAnOrdinaryWord) {
  // Only an option that stands alone is answered: mkfold makes the folder.
  testkit::Result r = run("mkfold", {"--help", "extra"});
  // Help would also exit with 0, so it is the empty output and the new folder that prove the word
  // was taken as a name.
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("", r.out);
  EXPECT_TRUE(s_.exists("TELIX/--help"));
}

}  // namespace
