// fonpick$ over damaged, oversized and hostile input, and with a dial file
// that cannot be written: every row states the outcome, and nothing but
// the files it names may change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fonpick/fonwrite.h"
#include "testkit/table.h"
#include "testkit/testkit.h"

namespace fonpick {
namespace {

using testkit::Changes;
using testkit::dostext;
using testkit::Files;
using testkit::Row;

const std::string kCnf = dostext("port=1\nbaud=2400\n");
// The entry that matches stands second, so its number in the dial file (2) differs from the count
// of entries taken (1) and the two cannot be mixed up unseen.
const std::string kFon =
    fonfile({{"Other Board", "1", 0, "", 'o'}, {"MyBBS", "555", 0, "S2", 'Z'}});
// The old dial file is there from the start, so a row that lists no changes also shows that the
// run left it alone.
const Files kTelix = {{"TELIX.CNF", kCnf}, {"TELIX.FON", kFon}, {"DIAL.STR", "old dial file"}};
// The dial file once entry 2, MyBBS, is taken.
const std::string kDial = dostext("MyBBS\n1\nZ\nS2\n2 \n");
const std::string kNoBaud = "Max. baudrate not found in the TELIX.CNF file!\n";

// Rows start from the kTelix files and state only what they lay differently; a file given as
// nullopt is taken away, which makes room for a folder of the same name.
const testkit::Table kTable = {"fonpick$", kTelix, ""};

// A row holds its title, the files laid differently, the arguments, the exit status, the output
// and the files the run changes, then the typed input where there is some. The status is the
// number of entries taken, or 255 for the configuration, 254 for the phone directory and 253 for
// the dial file.
std::vector<Row> rows() {
  // Serves as three files: as TELIX.CNF each line is cut at its first zero byte and shows no
  // "baud="; as a phone directory the count at offset 6 is 0; as TX.LD the code lines come out
  // empty.
  const std::string zeros(4096, '\0');
  // In TELIX.CNF this is 10591 pieces of 99 characters and one of 67, and the baud line after it
  // still starts a piece of its own. In TX.LD, "L=" and nine x fill the first code line and eleven
  // x the second, so the number "Lx" becomes 9 + 9 = 18 x.
  const std::string mb(1 << 20, 'x');
  const Changes taken = {{"DIAL.STR", kDial}};
  std::vector<std::string> manywords{"MyBBS"};
  // The 5 characters of MyBBS and twenty of these words make 25, where the joining stops. Digits
  // do not count as letters, so the key is still MYBBS.
  for (int i = 0; i < 10000; ++i) manywords.push_back("9");
  // The point is byte 46 and an argument cannot hold a zero byte, so bytes 1 to 45 stand before
  // it.
  const std::string head45 = testkit::allbytes().substr(0, 45);  // up to the first "."
  // 255 entries that all match, in a file of 1 MB.
  std::vector<FonEntry> all(255, FonEntry{"MyBBS", "555", 0, "S", 'Z'});
  std::string numbers;
  // The list ends at 200 although the directory announces 255 entries, all of which match.
  for (int k = 1; k <= 200; ++k) numbers += std::to_string(k) + " ";
  std::string bigfon = fonfile(all);
  // Header and records take 64 + 255 * 86 = 21994 bytes; the zero bytes that fill up the rest lie
  // past the last announced record and must not matter.
  bigfon += std::string((1 << 20) - bigfon.size(), '\0');
  return {
      {"empty TELIX.CNF", {{"TELIX.CNF", ""}}, {"MyBBS"}, 255, kNoBaud, {}},
      {"TELIX.CNF of zero bytes", {{"TELIX.CNF", zeros}}, {"MyBBS"}, 255, kNoBaud, {}},
      {"TELIX.CNF of random bytes",
       {{"TELIX.CNF", testkit::textnoise(1 << 16, 3)}},
       {"MyBBS"},
       255,
       kNoBaud,
       {}},
      {"line of 1 MB before the baud line is read in pieces",
       {{"TELIX.CNF", mb + "\r\nbaud=2400\r\n"}},
       {"MyBBS"},
       1,
       "",
       taken},
      {"baud line of 1 MB of digits is held at the top of the range",
       {{"TELIX.CNF", "baud=" + std::string(1 << 20, '9') + "\r\n"}},
       {"MyBBS"},
       1,
       "",
       taken},
      {"TELIX.CNF without a final line end", {{"TELIX.CNF", "baud=2400"}}, {"MyBBS"}, 1, "", taken},
      {"a Ctrl-Z in TELIX.CNF hides the baud line",
       {{"TELIX.CNF",
         "port=1\r\n\x1A"
         "baud=2400\r\n"}},
       {"MyBBS"},
       255,
       kNoBaud,
       {}},
      {"TELIX.CNF is a folder",
       {{"TELIX.CNF", std::nullopt}, {"TELIX.CNF/", ""}},
       {"MyBBS"},
       255,
       "Couldn't find TELIX.CNF!\nTelix MUST be configured, and you MUST be in Telix' main\n"
       "directory to run this program.\n\n",
       {}},
      {"empty phone directory", {{"TELIX.FON", ""}}, {"MyBBS"}, 0, "", {}},
      {"phone directory of zero bytes", {{"TELIX.FON", zeros}}, {"MyBBS"}, 0, "", {}},
      {"phone directory of 1 MB: 200 entries are taken at most",
       {{"TELIX.FON", bigfon}},
       {"MyBBS"},
       200,
       "",
       {{"DIAL.STR", dostext("MyBBS\n200\nZ\nS\n" + numbers + "\n")}}},
      {"phone directory cut inside a record",
       {{"TELIX.FON", kFon.substr(0, kFon.size() - 1)}},
       {"MyBBS"},
       0,
       "",
       {}},
      {"phone directory is a folder",
       {{"TELIX.FON", std::nullopt}, {"TELIX.FON/", ""}},
       {"MyBBS"},
       254,
       "Phone directory file TELIX.FON was not found!\n",
       {}},
      {"phone directory in a missing folder",
       {},
       {"/Fnodir\\x", "MyBBS"},
       254,
       "Phone directory file nodir\\x.FON was not found!\n",
       {}},
      {"phone directory name of 60 characters is refused",
       {},
       {"/F" + std::string(60, 'n')},
       254,
       "Phone directory name " + std::string(60, 'n') + ".FON is too long!\n",
       {}},
      {"phone directory name of 1000 characters is refused",
       {},
       {"/F" + std::string(1000, 'n')},
       254,
       "Phone directory name " + std::string(1000, 'n') + ".FON is too long!\n",
       {}},
      {"phone directory name of every byte value is cut at its first point",
       {},
       {"/F" + testkit::allbytes(), "MyBBS"},
       254,
       "Phone directory file " + head45 + ".FON was not found!\n",
       {}},
      {"BBS name of 1000 characters is too long to join: nothing matches",
       {},
       {std::string(1000, 'm')},
       0,
       "",
       {}},
      {"BBS name of every byte value is too long to join: nothing matches",
       {},
       {testkit::allbytes()},
       0,
       "",
       {}},
      {"10,000 words: joined up to 25 characters", {}, manywords, 1, "", taken},
      {"a script name that fills its field is cut to 13",
       {{"TELIX.FON", fonfile({{"MyBBS", "555", 0, "ABCDEFGHIJKLMN", 'Z'}})}},
       {"MyBBS"},
       1,
       "",
       {{"DIAL.STR", dostext("MyBBS\n1\nZ\nABCDEFGHIJKLM\n1 \n")}}},
      {"TX.LD of zero bytes holds no codes",
       {{"TX.LD", zeros}, {"TELIX.FON", fonfile({{"MyBBS", "L5-1", 0, "VOICE", 'v'}})}},
       {"MyBBS"},
       1,
       "",
       {{"DIAL.STR", dostext("MyBBS\n1\nv\nVOICE\nL51\n\n")}}},
      {"TX.LD line of 1 MB gives four code lines of 11",
       {{"TX.LD", "L=" + mb + "\r\n"}, {"TELIX.FON", fonfile({{"MyBBS", "Lx", 0, "VOICE", 'v'}})}},
       {"MyBBS"},
       1,
       "",
       {{"DIAL.STR", dostext("MyBBS\n1\nv\nVOICE\n" + std::string(18, 'x') + "\n\n")}}},
      {"TX.LD is a folder", {{"TX.LD/", ""}}, {"MyBBS"}, 1, "", taken},
      {"an answer of 1 MB is read to its line end",
       {{"TELIX.FON", fonfile({{"The BBS", "1", 0, "TB", 'T'}})}},
       {"BBS"},
       1,
       "\n\n1 The BBS  ...OK (N)? ",
       {{"DIAL.STR", dostext("The BBS\n1\nT\nTB\n1 \n")}},
       "y" + mb + "\nn\n"},
      testkit::saying({"dial file is a folder",
                       {{"DIAL.STR", std::nullopt}, {"DIAL.STR/", ""}},
                       {"MyBBS"},
                       253,
                       "File DIAL.STR could not be created!\n",
                       {}},
                      "cannot open DIAL.STR: Is a directory\n"),
      {"dial file that links to a full device: replaced, not written through",
       {{"DIAL.STR", "-> /dev/full"}},
       {"MyBBS"},
       1,
       "",
       {{"DIAL.STR", kDial}}},
  };
}

TEST(FonpickBadInput, Table) { testkit::check(kTable, rows()); }

// Random phone directories: the run ends with the number taken, never a
// signal, and writes nothing but the dial file.
TEST(FonpickBadInput, RandomBytes) {
  testkit::checknoise(
      kTable, 8,
      [](unsigned seed) {
        // A header can announce 255 entries at most, which need 21994 bytes, so 32768 bytes of
        // noise hold each announced record whole. The key of one letter is short, so a match is
        // asked about, and the input starts with a y to take it.
        return testkit::NoiseRun{{{"TELIX.CNF", dostext("baud=115200\n")},
                                  {"TELIX.FON", testkit::noise(1 << 15, seed)},
                                  {"TX.LD", testkit::textnoise(64, seed)}},
                                 {"A"},
                                 std::string(300, 'y')};
      },
      200, [](const std::string& path) { return path == "DIAL.STR"; },
      [](const testkit::Scratch& s, const testkit::Result& r) {
        // The files laid for this run include no DIAL.STR, so one that exists was written by the
        // run. A failure code such as 254 is above 0 too, but comes without a dial file and so
        // fails here.
        EXPECT_EQ(s.exists("DIAL.STR"), r.status > 0);
      });
}

}  // namespace
}  // namespace fonpick
