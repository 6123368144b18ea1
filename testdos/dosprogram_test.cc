// DOS programs started inside a real DOSBox with no window: the stand-ins
// of this folder (CS.EXE, a script compiler; PROBE.COM, which prints its
// arguments and folder and exits with its first argument; HANG.COM, which
// never ends), through the host layer and through deploy.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "deploy/fixture.h"
#include "deploy/tables.h"
#include "dos/process.h"
#include "testkit/dos_fixture.h"
#include "testkit/testkit.h"

namespace {

namespace fs = std::filesystem;

std::string dosprogram(const std::string& name) {
  return std::string(OMBRIX_DOS_PROGRAMS) + "/" + name;
}

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// The layer's own tests: drive C: is the scratch folder, D: its folder d,
// and the private folders of DOSBox sessions go to its folder tmp.
class DosboxRunTest : public DosTest {
 protected:
  void SetUp() override {
    DosTest::SetUp();
    s_.mkdir("d/BIN");
    s_.mkdir("tmp");
    setvar("OMBRIX_DRIVE_D", s_.path("d"));
    setvar("TMPDIR", s_.path("tmp"));
    setvar("HOME", s_.path("home"));
    setvar("OMBRIX_DOSBOX", OMBRIX_DOSBOX_PROGRAM);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    for (const char* p : {"PROBE.COM", "HANG.COM"})
      fs::copy_file(dosprogram(p), s_.path(std::string("d/BIN/") + p));
  }
  void TearDown() override {
    // Nothing of a session stays behind.
    EXPECT_EQ(testkit::Files{}, s_.snapshot("tmp"));
    EXPECT_FALSE(s_.exists("home"));
    DosTest::TearDown();
  }

  struct Ran {
    std::vector<int> statuses;
    std::vector<dos::Status> started;
    std::string out, err;
  };
  Ran runeach(const std::string& name, const std::vector<std::vector<std::string>>& runs) {
    Ran ran;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    dos::runeach(name, runs, [&ran](size_t, const dos::Status& started, int status) {
      ran.statuses.push_back(status);
      ran.started.push_back(started);
      return true;
    });
    std::fflush(stdout);
    ran.out = testing::internal::GetCapturedStdout();
    ran.err = testing::internal::GetCapturedStderr();
    return ran;
  }
};

TEST_F(DosboxRunTest, ErrorlevelsArgumentsAndTheFolderReachTheCaller) {
  s_.mkdir("d/WORK");
  cd("d/WORK");
  const int levels[] = {0, 1, 3, 127, 128, 200, 254, 255};
  std::vector<std::vector<std::string>> runs;
  std::string want;
  for (int level : levels) {
    runs.push_back({"PROBE", std::to_string(level), "two words"});
    want += "[ " + std::to_string(level) + " two words] D:\\WORK\n";
  }
  Ran ran = runeach("D:\\BIN\\PROBE.COM", runs);
  EXPECT_EQ(std::vector<int>(std::begin(levels), std::end(levels)), ran.statuses);
  EXPECT_EQ(want, ran.out);
  EXPECT_EQ("", ran.err);
  // run() gives the same, for a name found on PATH in any case.
  setvar("PATH", s_.path("d/BIN"));
  testing::internal::CaptureStdout();
  int status;
  EXPECT_TRUE(dos::run("probe.com", {"probe.com", "42"}, &status).ok());
  std::fflush(stdout);
  EXPECT_EQ("[ 42] D:\\WORK\n", testing::internal::GetCapturedStdout());
  EXPECT_EQ(42, status);
}

TEST_F(DosboxRunTest, ARunPastTheTimeLimitFailsAndTheNextStillRuns) {
  // A batch file as the program: each run names the program it calls, and
  // its errorlevel is that of the last program it ran. (What a batch file's
  // programs print stays on DOSBox's screen: DOSBox redirects no output of
  // a called batch file.)
  s_.write("d/BIN/RUN.BAT", "@echo off\r\nD:\\BIN\\%1 %2\r\n");
  setvar("OMBRIX_DOSBOX_TIMEOUT", "1");
  Ran ran = runeach("D:\\BIN\\RUN.BAT",
                    {{"RUN", "HANG.COM"}, {"RUN", "PROBE.COM", "5"}, {"RUN", "PROBE.COM", "6"}});
  EXPECT_EQ((std::vector<int>{-1, 5, 6}), ran.statuses);
  EXPECT_EQ("cannot start D:\\BIN\\RUN.BAT: Timer expired", ran.started[0].message());
  EXPECT_TRUE(ran.started[1].ok());
  EXPECT_EQ("RUN.BAT ran longer than OMBRIX_DOSBOX_TIMEOUT allows (1 s) and was stopped\n",
            ran.err);
}

TEST_F(DosboxRunTest, ARunEndedByASignalLeavesNoFolderBehind) {
  pid_t child = fork();
  ASSERT_LE(0, child);
  if (child == 0) {
    int status;
    dos::run("D:\\BIN\\HANG.COM", {"HANG"}, &status);
    _exit(0);
  }
  // Once DOSBox has its config, the session is under way.
  bool started = false;
  for (int i = 0; i < 1000 && !started; ++i) {
    for (const auto& f : s_.snapshot("tmp"))
      if (f.first.find("DOSBOX.LOG") != std::string::npos) started = true;
    usleep(10000);
  }
  EXPECT_TRUE(started);
  kill(child, SIGTERM);
  int waited = 0;
  ASSERT_EQ(child, waitpid(child, &waited, 0));
  EXPECT_TRUE(WIFSIGNALED(waited) && WTERMSIG(waited) == SIGTERM);
}

TEST_F(DosboxRunTest, TheUsersDrivesHoldButNotTheirCommands) {
  s_.mkdir("e");
  s_.write("dosbox.conf", "[dosbox]\nmemsize=8\n[autoexec]\nmount e \"" + s_.path("e") +
                              "\"\necho ran > C:\\AUTORAN.TXT\n");
  setvar("OMBRIX_DOSBOX_CONF", s_.path("dosbox.conf"));
  cd("e");
  Ran ran = runeach("D:\\BIN\\PROBE.COM", {{"PROBE", "9"}});
  EXPECT_EQ(std::vector<int>{9}, ran.statuses);
  EXPECT_EQ("[ 9] E:\\\n", ran.out);
  EXPECT_FALSE(s_.exists("AUTORAN.TXT"));
}

TEST_F(DosboxRunTest, AFolderWithALongNameIsMountedOnADriveOfItsOwn) {
  s_.mkdir("A long folder name");
  cd("A long folder name");
  Ran ran = runeach("D:\\BIN\\PROBE.COM", {{"PROBE", "1"}});
  EXPECT_EQ(std::vector<int>{1}, ran.statuses);
  // Y: holds the session's own folder.
  EXPECT_EQ("[ 1] X:\\\n", ran.out);
}

TEST_F(DosboxRunTest, ARunThatDosCannotBeGivenFailsAlone) {
  std::string longtail(126, 'x');
  Ran ran = runeach("D:\\BIN\\PROBE.COM", {{"PROBE", "a>b"},
                                           {"PROBE", "3"},
                                           {"PROBE", "%PATH%"},
                                           {"PROBE", "a|b", "\"q\""},
                                           {"PROBE", longtail},
                                           {"PROBE", "4"}});
  EXPECT_EQ((std::vector<int>{-1, 3, -1, -1, -1, 4}), ran.statuses);
  EXPECT_EQ("[ 3] C:\\\n[ 4] C:\\\n", ran.out);
  EXPECT_EQ("PROBE.COM cannot be given the argument a>b inside DOSBox\n"
            "PROBE.COM cannot be given the argument %PATH% inside DOSBox\n"
            "PROBE.COM cannot be given the argument a|b inside DOSBox\n"
            "PROBE.COM cannot be given a command line of more than 126 characters inside DOSBox\n",
            ran.err);
  EXPECT_EQ("cannot start D:\\BIN\\PROBE.COM: Invalid argument", ran.started[0].message());
}

// deploy on a Telix tree in the folders that a DOSBox config mounts as C:
// and D:, lower-case names on the host and no OMBRIX_DRIVE_ variable.
class DeployInDosboxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s_.unset("OMBRIX_DRIVE_C");
    s_.set("TMPDIR", s_.path("tmp"));
    s_.set("HOME", s_.path("home"));
    s_.mkdir("tmp");
    s_.write("dosbox/dosbox.conf", "[cpu]\ncycles=max\n[autoexec]\nmount c c\nMOUNT D \"" +
                                       s_.path("dosbox/d") + "\"\nc:\n");
    s_.set("OMBRIX_DOSBOX_CONF", s_.path("dosbox/dosbox.conf"));
    std::vector<std::string> names = deploy::scriptfiles();
    for (const std::string& name : deploy::telixfiles()) names.push_back(name);
    for (const std::string& name : names)
      s_.write("dosbox/c/dist/" + name, deploy::test::content(name));
    s_.write("dosbox/c/dist/FONE.BAR", deploy::test::kFoneBar);
    s_.write("dosbox/c/dist/DNLOAD.SLT", "FAIL\r\n");
    s_.mkdir("dosbox/d");
    s_.write("dosbox/c/telix/telix.cnf",
             testkit::dostext("editor=\"C:\\TELIX\\PROBE.COM\"\nscriptdir=\"D:\\SCRIPTS\\\"\n"));
    fs::copy_file(dosprogram("CS.EXE"), s_.path("dosbox/c/telix/CS.EXE"));
    fs::copy_file(dosprogram("PROBE.COM"), s_.path("dosbox/c/telix/PROBE.COM"));
  }
  testkit::Result deploy() const {
    return s_.run(testkit::program("deploy"), {"C:\\TELIX"}, "dosbox/c/dist", "\n");
  }
  static std::string compiling(const std::string& name) {
    return "\rCompiling \"" + name + "\"...\033[K\r";
  }

  testkit::Scratch s_;
};

TEST_F(DeployInDosboxTest, EveryScriptIsCompiledInsideDosbox) {
  testkit::Result r = deploy();
  std::string want;
  for (const std::string& name : deploy::test::scripts()) {
    std::string base = name.substr(0, name.find('.'));
    if (name == "dnload.slt") {
      want += compiling(name) + "CS: errors in dnload.slt\n" +
              "\rError when compiling \"dnload.slt\"!\n";
      EXPECT_FALSE(s_.exists("dosbox/d/SCRIPTS/DNLOAD.SLC"));
    } else {
      want += compiling(name) + "CS: compiled " + base + ".SLC\nOK\n";
      EXPECT_EQ(deploy::test::content(name), s_.read("dosbox/d/SCRIPTS/" + upper(base) + ".SLC"))
          << name;
    }
  }
  size_t from = r.out.find("\rCompiling");
  ASSERT_NE(std::string::npos, from);
  EXPECT_EQ(want + "\r\033[K", r.out.substr(from, r.out.find("\n\nWe'll") - from));
  // The editor is a DOS program that needs a window, and there is no display.
  EXPECT_NE(std::string::npos, r.out.find("\rError when editing NAME.DAT.\n"));
  EXPECT_EQ("PROBE.COM is an interactive DOS program, and with no display (neither DISPLAY "
            "nor WAYLAND_DISPLAY is set) DOSBox has no window to show it in\n",
            r.err);
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(testkit::Files{}, s_.snapshot("tmp"));
  EXPECT_FALSE(s_.exists("home"));
}

TEST_F(DeployInDosboxTest, WithoutDosboxEachScriptFailsAndTheLineSaysWhatToDo) {
  struct Case {
    std::string dosbox;  // OMBRIX_DOSBOX, or "" for none
    std::string path;
    std::string how;
  };
  const Case cases[] = {
      {"", s_.path("nothing"),
       "install dosbox (it is looked for on PATH), or set OMBRIX_DOSBOX to the DOSBox program"},
      {s_.path("no/dosbox"), "/usr/bin:/bin",
       "OMBRIX_DOSBOX=" + s_.path("no/dosbox") +
           " is no program that can be started; set it to the DOSBox program, or unset it to "
           "use dosbox from PATH"},
  };
  for (const Case& c : cases) {
    if (c.dosbox.empty())
      s_.unset("OMBRIX_DOSBOX");
    else
      s_.set("OMBRIX_DOSBOX", c.dosbox);
    s_.set("PATH", c.path);
    testkit::Result r = deploy();
    std::string want;
    for (const std::string& name : deploy::test::scripts())
      want += compiling(name) + "\rError when compiling \"" + name + "\"!\n";
    size_t from = r.out.find("\rCompiling");
    ASSERT_NE(std::string::npos, from);
    EXPECT_EQ(want + "\r\033[K", r.out.substr(from, r.out.find("\n\nWe'll") - from));
    EXPECT_EQ("CS.EXE is a DOS program, and DOSBox is needed to run it: " + c.how + "\n" +
                  "PROBE.COM is a DOS program, and DOSBox is needed to run it: " + c.how + "\n",
              r.err);
    EXPECT_EQ(0, r.status);
  }
}

}  // namespace
