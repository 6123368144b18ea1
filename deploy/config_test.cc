/*
 * Checks the three rules of the configuration code that need no files: how the Telix directory is
 * built, how a value is taken from its line, and which script directories are accepted. Each test
 * walks a table and names the failing input.
 */
#include "deploy/config.h"

#include <gtest/gtest.h>

namespace deploy {
namespace {

TEST(DeployConfigRules, TelixDirectoryFromTheArgument) {
  // Only one separator is cut, so a doubled one leaves "C:\TELIX\". "TELIX" gains a drive but no
  // root and stays relative to that drive's current directory.
  struct Case { const char *arg, *owndrive, *dir; } cases[] = {
      {"C:\\TELIX\\", "A:", "C:\\TELIX"},
      {"C:\\TELIX", "A:", "C:\\TELIX"},
      {"\\TELIX", "A:", "A:\\TELIX"},
      {"TELIX", "C:", "C:TELIX"},
      {"C:/telix/", "A:", "C:/telix"},
      {"C:\\TELIX\\\\", "A:", "C:\\TELIX\\"},
      {"C:\\", "A:", "C:\\"},
      {"C:", "A:", "C:\\"},
      {"\\", "D:", "D:\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.dir, telixdirfrom(c.arg, c.owndrive)) << c.arg;
}

TEST(DeployConfigRules, ValueAtItsOffset) {
  // The indented line shows that the offset is fixed: two leading blanks shift the value back onto
  // the "=". The last line is given its length of 15 so that the string holds the zero byte and
  // what follows.
  struct Case { std::string line; size_t offset; std::string value; } cases[] = {
      {"editor=\"C:\\UTIL\\Q.EXE\"\n", 8, "C:\\UTIL\\Q.EXE"},
      {"  editor=\"C:\\UTIL\\Q.EXE\"\n", 8, "=\"C:\\UTIL\\Q.EXE"},
      {"scriptdir=\"C:\\TELIX\\SCRIPT\\\"\n", 11, "C:\\TELIX\\SCRIPT\\"},
      {"editor=\"Q  \"  \n", 8, "Q  "},
      {"editor=\"\"\n", 8, ""},
      {"editor=", 8, ""},
      {std::string("editor=\"AB\0CD\"\n", 15), 8, "AB"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value, valueat(c.line, c.offset)) << c.line;
}

TEST(DeployConfigRules, ScriptDirectoryNeedsFourCharacters) {
  struct Case { const char* value; bool legal; const char* dir; } cases[] = {
      {"", false, ""},
      {"C:", false, "C:"},
      {"C:\\", false, "C:"},
      {"ABC", false, "ABC"},
      {"ABC\\", true, "ABC"},
      {"C:\\S", true, "C:\\S"},
      {"C:\\TELIX\\SCRIPT\\", true, "C:\\TELIX\\SCRIPT"},
  };
  for (const Case& c : cases) {
    // A copy is needed because legalscriptdir changes its argument, and the dir column shows that
    // it does so for refused values too.
    std::string v = c.value;
    EXPECT_EQ(c.legal, legalscriptdir(v)) << c.value;
    EXPECT_EQ(c.dir, v) << c.value;
  }
}

}  // namespace
}  // namespace deploy
