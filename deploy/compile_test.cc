// The script directory's part of the run, end to end: the retired files,
// the compiler's lookup and the results of each compilation.
#include "deploy/compile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deploy/fixture.h"

namespace deploy {
namespace test {
namespace {

const std::string kNotFound =
    "(the CS compiler was not found in your PATH.\nCompilation must be done manually.)\n";
const std::string kNameFile = "\n\nWe'll now proceed to editing your \"NAME.DAT\" file.\n";

std::string compiling(const std::string& name) {
  return "\rCompiling \"" + name + "\"...\033[K\r";
}
std::string failed(const std::string& name) {
  return "\rError when compiling \"" + name + "\"!\n";
}

size_t count(const std::string& s, const std::string& sought) {
  size_t n = 0;
  for (size_t at = s.find(sought); at != std::string::npos; at = s.find(sought, at + 1)) ++n;
  return n;
}

// The part of the output from the first compile line to the name file.
std::string compilepart(const std::string& out) {
  size_t from = out.find("\rCompiling");
  if (from == std::string::npos) return "";
  return out.substr(from, out.find(kNameFile) - from);
}

TEST(DeployCompile, StopsWhenTheCompilerIsNowhere) {
  Install in;
  in.dist();
  in.cnf("TELIX", "EDITNAME", "C:\\TELIX\\SCRIPT");
  testkit::Result r = in.deploy({"C:\\TELIX"});
  EXPECT_EQ(compiling("password.slt") + failed("password.slt") + kNotFound + "\r\033[K",
            compilepart(r.out));
  // Neither the compiler nor the editor counts: every file was there.
  EXPECT_EQ(0, r.status);
  EXPECT_NE(std::string::npos, r.out.find("Installation complete without any errors."));
}

TEST(DeployCompile, FindsTheCompilerOnThePathAndGoesOnAfterAFailure) {
  Install in;
  in.dist();
  in.cnf("TELIX", "EDITNAME", "C:\\TELIX\\SCRIPT");
  in.s.mkdir("BIN");
  in.standin("BIN/CS.EXE", "CS", "[ \"$1\" = dnload.slt ] && exit 3\nexit 0");
  in.s.set("PATH", in.s.path("BIN") + ":/usr/bin:/bin");
  testkit::Result r = in.deploy({"C:\\TELIX"});
  std::vector<std::string> calls;
  std::string want;
  for (const std::string& name : scripts()) {
    calls.push_back("CS " + name + " @ " + in.s.path("TELIX/SCRIPT"));
    want += compiling(name) + (name == "dnload.slt" ? failed(name) : "OK\n");
  }
  EXPECT_EQ(calls, in.calls());
  EXPECT_EQ(want + "\r\033[K", compilepart(r.out));
  EXPECT_EQ(0, r.status);
}

// A compiler that is there but cannot start is tried for every script.
// Any other .exe file would be taken for a DOS program: this one is a host
// program whose file is broken.
TEST(DeployCompile, GoesOnWhenTheCompilerCannotStart) {
  Install in;
  in.dist();
  in.cnf("TELIX", "EDITNAME", "C:\\TELIX\\SCRIPT");
  const std::string broken = "\x7f" "ELF not a program";
  in.s.write("TELIX/CS.EXE", broken);
  testkit::Result r = in.deploy({"C:\\TELIX"});
  EXPECT_EQ(scripts().size(), count(r.out, "\rError when compiling"));
  EXPECT_EQ(0u, count(r.out, kNotFound));
  EXPECT_EQ(broken, in.s.read("TELIX/SCRIPT/CS.EXE"));
}

// A script directory that is a file: the copies must not land on it, and
// nothing is compiled.
TEST(DeployCompile, SkipsCompilingWhenTheScriptDirectoryCannotBeEntered) {
  Install in;
  in.dist();
  in.cnf("TELIX", "EDITNAME", "C:\\TELIX\\SCRIPT");
  in.s.write("TELIX/SCRIPT", "the user's file");
  in.standin("TELIX/CS.EXE", "CS");
  testkit::Result r = in.deploy({"C:\\TELIX"});
  std::string last = "\rCopying \"mklist.exe\" to \"c:\\telix\"... \033[K\r";
  EXPECT_NE(std::string::npos,
            r.out.find(last + "Attempt to change to the script directory failed!\n"
                              "The script files must be compiled manually!\n\r\033[K" + kNameFile));
  EXPECT_EQ("the user's file", in.s.read("TELIX/SCRIPT"));
  EXPECT_EQ(std::vector<std::string>{}, in.calls());
  EXPECT_EQ(content("name.new"), in.s.read("TELIX/NAME.DAT"));
  // None of the 40 scripts nor CS.EXE could be copied there: 41 errors.
  EXPECT_EQ(41, r.status);
}

// With the Telix directory as the script directory, the FONE.BAT just
// written there is kept; the other retired files go.
TEST(DeployCompile, SparesTheNewFoneBat) {
  Install in;
  in.dist();
  in.cnf("TELIX", "EDITNAME", "C:\\TELIX\\");
  in.s.write("TELIX/EXECUTE.SLT", "retired");
  in.s.write("TELIX/execute.slc", "retired");
  testkit::Result r = in.deploy({"C:\\TELIX"});
  EXPECT_NE(std::string::npos,
            r.out.find("\r\"execute.slt\" removed.\n\"execute.slc\" removed.\n" +
                       compiling("password.slt")));
  EXPECT_EQ(0u, count(r.out, "\"fone.bat\" removed."));
  EXPECT_EQ(fonehead("C", "\\TELIX") + kFoneBarCopied, in.s.read("TELIX/FONE.BAT"));
  EXPECT_FALSE(in.s.exists("TELIX/EXECUTE.SLT"));
  EXPECT_FALSE(in.s.exists("TELIX/execute.slc"));
}

}  // namespace
}  // namespace test
}  // namespace deploy
