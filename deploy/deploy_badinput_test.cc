// The installer over damaged, oversized and hostile input, and over files
// that cannot be written. A row either stops the run before anything is
// installed, or installs; then the scratch tree must equal that of a clean
// installation but for the files the row names.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "deploy/fixture.h"

namespace deploy {
namespace test {
namespace {

using testkit::Changes;
using testkit::Files;
using testkit::plus;

const std::string kCnf = testkit::dostext("editor=\"EDITNAME\"\nscriptdir=\"C:\\TELIX\\SCRIPT\"\n");
const std::string kFoneHead = fonehead("C", "\\TELIX");

struct Row {
  const char* what;
  Changes setup;  // applied to the clean installation's files
  std::vector<std::string> args;
  int status;
  // A run that stops: all it prints after the banner. Nothing: the run
  // installs and prints what a clean installation prints.
  std::optional<std::string> stop;
  // What the run leaves otherwise than a clean one (an install) or
  // changes at all (a stop).
  Changes changes;
};

// A clean installation: its scratch tree before the run, what the run
// prints and the tree after it.
struct Clean {
  Files before;
  std::string out;
  Files after;
};

const Clean& clean() {
  static const Clean c = [] {
    Install in;
    in.dist();
    in.s.write("TELIX/TELIX.CNF", kCnf);
    Files before = in.s.snapshot();
    testkit::Result r = in.deploy({"C:\\TELIX"});
    return Clean{before, r.out, in.s.snapshot()};
  }();
  return c;
}

void check(const Row& row) {
  SCOPED_TRACE(row.what);
  Install in;
  in.s.lay(testkit::changed(clean().before, row.setup));
  Files before = in.s.snapshot();
  testkit::Result r = in.deploy(row.args);
  EXPECT_EQ(r.status, row.status);
  if (row.stop) {
    EXPECT_EQ(r.out, kBanner + *row.stop);
    EXPECT_EQ(testkit::difference(in.s.snapshot(), testkit::changed(before, row.changes)), "");
  } else {
    EXPECT_EQ(r.out, clean().out);
    EXPECT_EQ(testkit::difference(in.s.snapshot(),
                                  testkit::changed(clean().after, plus(row.setup, row.changes))),
              "");
  }
}

// FONE.BAR as a DOS text file reads: up to a Ctrl-Z, with CR LF for each
// line end, lone CRs and zero bytes as they stand.
std::string astext(const std::string& bytes) {
  std::string readable = bytes.substr(0, bytes.find('\x1A')), lf;
  for (size_t i = 0; i < readable.size(); ++i)
    if (!(readable[i] == '\r' && i + 1 < readable.size() && readable[i + 1] == '\n'))
      lf += readable[i];
  return testkit::dostext(lf);
}

std::vector<Row> rows() {
  const std::string cnfat = "TELIX/TELIX.CNF", barat = "DIST/FONE.BAR";
  const std::string zeros(4096, '\0');
  const std::string junk = testkit::textnoise(1 << 16, 7);
  const std::string mb(1 << 20, 'x');
  const std::string none = "Editor not found in the TELIX.CNF file!\n";
  std::vector<std::string> manywords{"C:\\TELIX"};
  for (int i = 0; i < 10000; ++i) manywords.push_back("w" + std::to_string(i));
  const std::string longdir = "C:\\" + std::string(53, 'T');
  return {
      {"empty TELIX.CNF", {{cnfat, ""}}, {"C:\\TELIX"}, 255, none, {}},
      {"TELIX.CNF of zero bytes", {{cnfat, zeros}}, {"C:\\TELIX"}, 255, none, {}},
      {"TELIX.CNF of random bytes", {{cnfat, junk}}, {"C:\\TELIX"}, 255, none, {}},
      {"editor line of 1 MB: its first piece's value is too long",
       {{cnfat, "editor=\"" + mb + "\"\r\n"}},
       {"C:\\TELIX"},
       255,
       "The editor name in the TELIX.CNF file is longer than 65 characters!\n",
       {}},
      {"line of 1 MB before the keys is read in pieces",
       {{cnfat, mb + "\r\n" + kCnf}},
       {"C:\\TELIX"},
       0,
       std::nullopt,
       {}},
      {"editor value of 66 characters",
       {{cnfat,
         testkit::dostext("editor=\"" + std::string(66, 'e') + "\"\nscriptdir=\"C:\\S\"\n")}},
       {"C:\\TELIX"},
       255,
       "The editor name in the TELIX.CNF file is longer than 65 characters!\n",
       {}},
      {"script directory value of 66 characters",
       {{cnfat,
         testkit::dostext("editor=\"E\"\nscriptdir=\"C:\\" + std::string(63, 's') + "\"\n")}},
       {"C:\\TELIX"},
       255,
       "The script directory in the TELIX.CNF file is longer than 65 characters!\n",
       {}},
      {"TELIX.CNF without a final line end",
       {{cnfat, kCnf.substr(0, kCnf.size() - 2)}},
       {"C:\\TELIX"},
       0,
       std::nullopt,
       {}},
      {"a Ctrl-Z in TELIX.CNF hides the script directory",
       {{cnfat,
         "editor=\"EDITNAME\"\r\n\x1A"
         "scriptdir=\"C:\\TELIX\\SCRIPT\"\r\n"}},
       {"C:\\TELIX"},
       255,
       "Script directory not found in the TELIX.CNF file!\n",
       {}},
      {"TELIX.CNF is a folder",
       {{cnfat, std::nullopt}, {cnfat + "/", ""}},
       {"C:\\TELIX"},
       255,
       "Couldn't find C:\\TELIX\\TELIX.CNF!\n",
       {}},
      {"no Telix folder", {}, {"C:\\NOPE"}, 255, "Couldn't find C:\\NOPE\\TELIX.CNF!\n", {}},
      {"Telix directory of 56 characters",
       {},
       {longdir},
       255,
       "The TELIX directory " + longdir + " is longer than 55 characters!\n",
       {}},
      {"Telix directory of 1000 characters",
       {},
       {std::string(1000, 'T')},
       255,
       "The TELIX directory C:" + std::string(1000, 'T') + " is longer than 55 characters!\n",
       {}},
      {"Telix directory of every byte value",
       {},
       {testkit::allbytes()},
       255,
       "The TELIX directory C:" + testkit::allbytes() + " is longer than 55 characters!\n",
       {}},
      {"10,000 words: only the first counts", {}, manywords, 0, std::nullopt, {}},
      {"FONE.BAT is a folder",
       {{"TELIX/FONE.BAT/", ""}},
       {"C:\\TELIX"},
       255,
       "Making FONE.BAT file: C:\\TELIX\\FONE.BAT\nCouldn't create C:\\TELIX\\FONE.BAT!\n",
       {{"TELIX/SCRIPT/", ""}}},
      {"FONE.BAT that links to a full device is replaced, not written through",
       {{"TELIX/FONE.BAT", "-> /dev/full"}},
       {"C:\\TELIX"},
       0,
       std::nullopt,
       {{"TELIX/FONE.BAT", kFoneHead + kFoneBarCopied}}},
      {"empty FONE.BAR",
       {{barat, ""}},
       {"C:\\TELIX"},
       0,
       std::nullopt,
       {{"TELIX/FONE.BAT", kFoneHead}}},
      {"FONE.BAR of zero bytes is copied as it stands",
       {{barat, zeros}},
       {"C:\\TELIX"},
       0,
       std::nullopt,
       {{"TELIX/FONE.BAT", kFoneHead + zeros}}},
      {"FONE.BAR of random bytes is copied as text",
       {{barat, junk}},
       {"C:\\TELIX"},
       0,
       std::nullopt,
       {{"TELIX/FONE.BAT", kFoneHead + astext(junk)}}},
      {"FONE.BAR line of 1 MB is copied whole",
       {{barat, mb + "\r\nend"}},
       {"C:\\TELIX"},
       0,
       std::nullopt,
       {{"TELIX/FONE.BAT", kFoneHead + mb + "\r\nend"}}},
      {"FONE.BAR is a folder",
       {{barat, std::nullopt}, {barat + "/", ""}},
       {"C:\\TELIX"},
       0,
       std::nullopt,
       {{"TELIX/FONE.BAT", kFoneHead}}},
      {"a copy over a link to a full device replaces the link",
       {{"TELIX/SCRIPT/globals.txt", "-> /dev/full"}},
       {"C:\\TELIX"},
       0,
       std::nullopt,
       {{"TELIX/SCRIPT/globals.txt", content("globals.txt")}}},
  };
}

TEST(DeployBadInput, Table) {
  for (const Row& row : rows()) check(row);
}

// A copy line longer than the 80-character work area that holds it is cut
// to 79 characters; the copy itself goes to the whole directory.
TEST(DeployBadInput, CopyLineIsCutToItsWorkArea) {
  const std::string scripts = "C:\\" + std::string(62, 'S');  // the longest value, 65
  Install in;
  in.dist();
  in.cnf("TELIX", "EDITNAME", scripts);
  testkit::Result r = in.deploy({"C:\\TELIX"});
  EXPECT_EQ(r.status, 0);
  std::string line = "Copying \"readme.omx\" to \"c:\\" + std::string(62, 's') + "\"";
  EXPECT_NE(r.out.find("\r" + line.substr(0, 79) + "... \033[K\r"), std::string::npos);
  EXPECT_EQ(r.out.find(line.substr(0, 80)), std::string::npos);
  EXPECT_EQ(in.s.read(scripts.substr(3) + "/readme.omx"), content("readme.omx"));
}

// A script directory below a missing folder cannot be made: nothing is
// copied there and nothing compiled, and each of the 40 copies that
// failed counts as an error.
TEST(DeployBadInput, ScriptDirectoryBelowAMissingFolder) {
  Install in;
  in.dist();
  in.cnf("TELIX", "EDITNAME", "C:\\NOPE\\SCRIPT");
  testkit::Result r = in.deploy({"C:\\TELIX"});
  EXPECT_EQ(r.status, 40);
  EXPECT_NE(r.out.find("Attempt to change to the script directory failed!\n"
                       "The script files must be compiled manually!\n"),
            std::string::npos);
  EXPECT_FALSE(in.s.exists("NOPE"));
  EXPECT_EQ(in.s.snapshot("TELIX").count("globals.txt"), 0u);
  EXPECT_EQ(in.s.read("TELIX/NAME.DAT"), content("name.new"));
}

}  // namespace
}  // namespace test
}  // namespace deploy
