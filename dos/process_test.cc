/*
 * Checks which file a program name leads to, how a started program receives its arguments and
 * reports its status, and which files count as DOS programs. Small shell scripts under DOS names
 * stand in for real programs: their first line makes them host programs, so they start without
 * DOSBox. A script leaves its trace in a record file at the root of drive C:, which the tests read
 * back.
 */
#include "dos/process.h"

#include "dos/internal/dosboxrun.h"
#include "testkit/dos_fixture.h"

namespace {

using ProcessTest = DosTest;

// Writes its arguments without argument 0, then its working directory. Status 3 can be mistaken
// neither for success nor for the -1 of a failed start.
const char kRecorder[] =
    "#!/bin/sh\necho \"$*|$(pwd)\" >> \"$OMBRIX_DRIVE_C/record\"\nexit 3\n";

TEST_F(ProcessTest, ACurrentDirectoryProgramRunsWithItsArgumentsAndStatus) {
  s_.mkdir("SCRIPT");
  s_.write("SCRIPT/cs.exe", kRecorder);
  s_.chmod("SCRIPT/cs.exe", 0755);
  cd("SCRIPT");
  int status;
  EXPECT_TRUE(dos::run("CS.EXE", {"CS.EXE", "password.slt"}, &status).ok());
  EXPECT_EQ(3, status);
  EXPECT_EQ("password.slt|" + s_.path("SCRIPT") + "\n", s_.read("record"));
}

TEST_F(ProcessTest, ANameWithoutExtensionTriesComThenExeThenBare) {
  s_.mkdir("bin");
  setvar("PATH", s_.path("nothere") + ":" + s_.path("bin"));
  // The files are added from the least preferred to the most preferred, so each new one must
  // displace the last answer. The first PATH folder does not exist and has to be passed over.
  s_.write("bin/edit", kRecorder);
  s_.chmod("bin/edit", 0755);
  EXPECT_EQ(s_.path("bin/edit"), dos::findprogram("EDIT"));
  s_.write("bin/EDIT.EXE", kRecorder);
  s_.chmod("bin/EDIT.EXE", 0755);
  EXPECT_EQ(s_.path("bin/EDIT.EXE"), dos::findprogram("edit"));
  s_.write("bin/Edit.Com", kRecorder);
  s_.chmod("bin/Edit.Com", 0755);
  EXPECT_EQ(s_.path("bin/Edit.Com"), dos::findprogram("Edit"));
  // The current directory comes before PATH.
  s_.write("edit", kRecorder);
  s_.chmod("edit", 0755);
  // The current directory is searched as ".", hence the relative result. Even its bare name beats
  // the .com file on PATH.
  EXPECT_EQ("./edit", dos::findprogram("EDIT"));
}

TEST_F(ProcessTest, APathNameIsTriedOnlyAsGiven) {
  s_.mkdir("UTIL");
  s_.write("UTIL/Q.EXE", kRecorder);
  s_.chmod("UTIL/Q.EXE", 0755);
  setvar("PATH", s_.path("UTIL"));
  EXPECT_EQ(s_.path("UTIL/Q.EXE"), dos::findprogram("C:\\UTIL\\q.exe"));
  // Q.EXE is in a PATH folder but not in the root, and a leading separator rules out the PATH
  // search.
  EXPECT_EQ("", dos::findprogram("\\Q.EXE"));
  int status;
  EXPECT_TRUE(dos::run("\\util\\Q", {"Q", "NAME.DAT"}, &status).ok());
  EXPECT_EQ(3, status);
  EXPECT_EQ("NAME.DAT|" + s_.root() + "\n", s_.read("record"));
}

TEST_F(ProcessTest, MissingAndUnstartableProgramsAreTold) {
  setvar("PATH", s_.path("nothere"));
  int status;
  dos::Status missing = dos::run("CS.EXE", {"CS.EXE"}, &status);
  EXPECT_EQ(-1, status);
  EXPECT_TRUE(missing.notfound());
  EXPECT_EQ("cannot start CS.EXE: No such file or directory", missing.message());
  // The table further down counts such an .exe as a DOS program, so this start takes the DOSBox
  // route. The file exists, so the failure must differ from "not found".
  s_.write("CS.EXE", "not a program");
  s_.chmod("CS.EXE", 0644);
  dos::Status noexec = dos::run("CS.EXE", {"CS.EXE"}, &status);
  EXPECT_EQ(-1, status);
  EXPECT_FALSE(noexec.ok());
  EXPECT_FALSE(noexec.notfound());
}

TEST_F(ProcessTest, ANameFromOutsideRunsNoCommand) {
  // A shell would run the second command; a direct start looks for a file
  // of that whole name and finds none.
  int status;
  EXPECT_TRUE(dos::run("x; touch hacked", {"x; touch hacked"}, &status).notfound());
  EXPECT_FALSE(s_.exists("hacked"));
}

}  // namespace

namespace {

TEST_F(ProcessTest, DosProgramsAreTheOnesTheHostCannotRun) {
  struct Case {
    const char* name;
    std::string head;
    bool dos;
  };
  // A plain literal ends at its first zero byte, so "MZ\x90\x00" writes three bytes. The ELF
  // literal is split after \x7f because the E would otherwise be read as another hex digit. The
  // extension must match whole: CS and CS.EXEC are no DOS programs despite their MZ.
  const Case cases[] = {
      {"CS.EXE", "MZ\x90\x00", true},
      {"cs.exe", "ZM\x90\x00", true},
      {"Edit.Com", "\xb4\x09\xcd\x21", true},
      {"RUN.BAT", "@echo off\r\n", true},
      {"CS.EXE", "#!/bin/sh\nexit 0\n", false},
      {"CS.EXE", "\xb4\x4c\xcd\x21", true},  // a .com image under an .exe name
      {"CS.EXE", "not a program", true},
      {"CS.EXE", std::string("\x7f" "ELF\x02\x01", 6), false},
      {"EDIT.COM", std::string("\x7f" "ELF\x02\x01", 6), false},
      {"RUN.BAT", "#!/bin/sh\n", false},
      {"CS", "MZ\x90\x00", false},
      {"CS.EXEC", "MZ\x90\x00", false},
      {"EMPTY.COM", "", true},
  };
  for (const Case& c : cases) {
    s_.write(c.name, c.head);
    EXPECT_EQ(c.dos, dos::internal::isdosprogram(s_.path(c.name))) << c.name << " " << c.head;
  }
}

}  // namespace
