// upsift$ over damaged, oversized and hostile input, over an upload list
// that cannot be written, and out of memory: every row states the outcome,
// and nothing but the files it names may change. The Telix directory is
// C:\TELIX, with the upload directory UP and the download directory DOWN.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "testkit/table.h"
#include "testkit/testkit.h"
#include "testkit/texts.h"

namespace {

using testkit::Changes;
using testkit::dostext;
using testkit::Files;
using testkit::plus;
using testkit::Row;

// One directory ends in a backslash and the other does not; paths in the upload list have a single
// one either way.
const std::string kCnf = dostext("downdir=\"C:\\TELIX\\DOWN\\\"\nupdir=\"C:\\TELIX\\UP\"\n");
// The state each row changes. Left as it is, it gives one file and status 1: tool.zip is found as
// TOOL.ZIP in the upload directory, and the empty catalog drops nothing. A path that ends in a
// slash is a folder.
const Files kTelix = {{"TELIX/TELIX.CNF", kCnf},
                      {"TELIX/UP/TOOL.ZIP", "data"},
                      {"TELIX/DOWN/", ""},
                      {"TELIX/CAT/MYBBS", ""},
                      {"TELIX/PUSH.LST", dostext("F:tool.zip\n")}};

const std::string& kStart = testkit::kUpsiftStart;
const std::string& kChecking = testkit::kCheckingMybbs;
// Has no "Checking" line, since the run ends before it turns to the catalog.
const std::string kNoFiles = kStart + "Error in PUSH.LST? No files Found to Upload!\n";
// The whole list of most successful rows. It ends in "\r\n" although writelist puts "\n": the file
// on disk has DOS line ends.
const std::string kToolLine = "F:C:\\TELIX\\UP\\TOOL.ZIP\r\n";
const std::string& kMemory = testkit::kMemoryExhausted;

Changes push(const std::string& bytes) { return {{"TELIX/PUSH.LST", bytes}}; }
// No value removes the file, which differs from an empty file: the first gives the message of a
// missing configuration, the second that of a missing download directory.
Changes cnf(const std::optional<std::string>& bytes) { return {{"TELIX/TELIX.CNF", bytes}}; }
Changes catalog(const std::string& bytes) { return {{"TELIX/CAT/MYBBS", bytes}}; }

// The upload list holding |bytes|, as a row's change.
Changes ul(const std::string& bytes) { return {{"TELIX/MYBBS.UL", bytes}}; }

const testkit::Table kTable = {"upsift$", kTelix, "TELIX"};

// A row holds its title, the changes to kTelix, the arguments, the exit status, the printed text
// and the changes expected afterwards. An empty last part means that the run must leave all files
// as they were. Status 255 stands for failure, other values count the files listed: 0 in the row
// where the catalog drops TOOL, and then an empty list is still written.
std::vector<Row> rows() {
  // Used in all three input files: as a push list it names no file, as TELIX.CNF it has no
  // download directory, and as a catalog it drops nothing.
  const std::string zeros(4096, '\0');
  // Far longer than the 159 characters taken as the first piece of a line. As a description it
  // keeps 157 of them, since "D:" takes two. As a directory, even that first piece is over the
  // limit.
  const std::string mb(1 << 20, 'x');
  // Puts the excess after a complete name. The push list still skips such a line because it was
  // cut, while the catalog takes the name from the first piece and drops TOOL.
  const std::string blanks(1 << 20, ' ');
  // A single word over 64 characters is not joined at all, so the key is empty and nothing follows
  // "CAT\" in the message. The push list has been read by then, so it must be good for this text
  // to appear.
  const std::string nokey = kStart + "\nChecking BBS list file .\nCouldn't find CAT\\!\n";
  // All that a run prints when it lists its files without a complaint or a catalog hit; also the
  // start of the messages that come after the push list.
  const std::string done = kStart + kChecking;
  // The download directory is looked for first, and the upload directory only on the lines after
  // it. An updir that stands alone therefore gives this message, not the one below.
  const std::string nodown = kStart + "Download directory not found in the TELIX.CNF file!\n";
  // Also expected when updir stands before downdir or on the same line, as the search does not go
  // back.
  const std::string noup = kStart + "Upload directory not found in the TELIX.CNF file!\n";
  // A directory may have 59 characters with its final backslash. "C:\" with 56 letters makes 60
  // once the backslash is added, and so does "C:\" with 55 letters and two backslashes of its own.
  const std::string longdown = kStart + "Download directory in the TELIX.CNF file is too long!\n";
  const std::string longup = kStart + "Upload directory in the TELIX.CNF file is too long!\n";
  // Comes without kStart before it: the configuration file is opened before the start text is
  // printed.
  const std::string noconfig =
      "\nThe Telix configuration file TELIX.CNF was not found.\n"
      "You MUST have configured Telix, and the Telix directory\n"
      "MUST be the current directory. Please try again. \n\n";
  // One more letter makes 60, which the row after the good one uses.
  const std::string d55(55, 'D');  // C:\ and these make 59 with the backslash
  std::vector<std::string> manywords{"My", "BBS"};
  // "MyBBS" has 5 characters, so 59 of the digits fit within 64 and the others are left out.
  // Digits add nothing to the key, which stays MYBBS.
  for (int i = 0; i < 10000; ++i) manywords.push_back("9");
  return {
      {"empty push list", push(""), {"MyBBS"}, 255, kNoFiles, {}},
      {"push list of zero bytes", push(zeros), {"MyBBS"}, 255, kNoFiles, {}},
      {"file line of 1 MB is cut at the limit and skipped",
       push("F:tool.zip" + blanks + "\r\n"),
       {"MyBBS"},
       255,
       kStart + "Line too long in PUSH.LST, skipped: TOOL.ZIP\n" +
           "Error in PUSH.LST? No files Found to Upload!\n",
       {}},
      {"description of 1 MB keeps its first piece",
       push("F:tool.zip\r\nD:" + mb + "\r\n"),
       {"MyBBS"},
       1,
       done,
       ul(kToolLine + "D:" + mb.substr(0, 157) + "\r\n")},
      {"no final line end", push("F:tool.zip"), {"MyBBS"}, 1, done, ul(kToolLine)},
      {"a Ctrl-Z in the middle ends the push list",
       push("F:tool.zip\r\nD:a\r\n\x1A"
            "D:b\r\n"),
       {"MyBBS"},
       1,
       done,
       ul(kToolLine + "D:a\r\n")},
      // Its line feed ends the line and its Ctrl-Z the push list: what is
      // left names no file.
      {"file line of every byte value",
       push("F:" + testkit::allbytes() + "\r\nF:tool.zip\r\n"),
       {"MyBBS"},
       255,
       kNoFiles,
       {}},
      {"name of 13 characters is too long",
       push("F:abcdefghi.zip\r\nF:tool.zip\r\n"),
       {"MyBBS"},
       1,
       kStart + "Name too long in PUSH.LST, skipped: ABCDEFGHI.ZIP\n" + kChecking,
       ul(kToolLine)},
      {"directory part of 60 characters is too long",
       push("F:C:\\" + std::string(56, 'd') + "\\TOOL.ZIP\r\nF:tool.zip\r\n"),
       {"MyBBS"},
       1,
       kStart + "Name too long in PUSH.LST, skipped: C:\\" + std::string(56, 'D') + "\\TOOL.ZIP\n" +
           kChecking,
       ul(kToolLine)},
      {"push list is a folder",
       {{"TELIX/PUSH.LST", std::nullopt}, {"TELIX/PUSH.LST/", ""}},
       {"MyBBS"},
       255,
       kStart + "Couldn't find PUSH.LST!\n",
       {}},
      {"a file that is a folder is not found",
       {{"TELIX/UP/TOOL.ZIP", std::nullopt}, {"TELIX/UP/TOOL.ZIP/", ""}},
       {"MyBBS"},
       255,
       kNoFiles,
       {}},
      {"no upload folder", {{"TELIX/UP/TOOL.ZIP", std::nullopt}}, {"MyBBS"}, 255, kNoFiles, {}},
      {"no TELIX.CNF", cnf(std::nullopt), {"MyBBS"}, 255, noconfig, {}},
      {"empty TELIX.CNF", cnf(""), {"MyBBS"}, 255, nodown, {}},
      {"TELIX.CNF of zero bytes", cnf(zeros), {"MyBBS"}, 255, nodown, {}},
      {"TELIX.CNF of random bytes", cnf(testkit::textnoise(1 << 16, 5)), {"MyBBS"}, 255, nodown, {}},
      {"an upload directory alone", cnf("updir=\"C:\\TELIX\\UP\"\r\n"), {"MyBBS"}, 255, nodown, {}},
      {"an upload directory before the download directory is not seen",
       cnf("updir=\"C:\\TELIX\\UP\"\r\ndowndir=\"C:\\TELIX\\DOWN\"\r\n"),
       {"MyBBS"},
       255,
       noup,
       {}},
      {"an upload directory on the download directory's line is not seen",
       cnf("downdir=\"C:\\TELIX\\DOWN\" updir=\"C:\\TELIX\\UP\"\r\n"),
       {"MyBBS"},
       255,
       noup,
       {}},
      {"download directory of 59 characters with its backslash, lines between",
       plus(cnf("baud=2400\r\ndowndir=\"C:\\" + d55 + "\"\r\nx\r\nupdir=\"C:\\TELIX\\UP\\\"\r\n"),
            {{"TELIX/UP/TOOL.ZIP", std::nullopt}, {d55 + "/TOOL.ZIP", "data"}}),
       {"MyBBS"},
       1,
       done,
       ul("F:C:\\" + d55 + "\\TOOL.ZIP\r\n")},
      {"download directory of 60 characters with its backslash is too long",
       cnf("downdir=\"C:\\" + d55 + "D\"\r\nupdir=\"C:\\TELIX\\UP\"\r\n"),
       {"MyBBS"},
       255,
       longdown,
       {}},
      {"download directory line of 1 MB: its first piece's value is too long",
       cnf("downdir=\"" + mb + "\"\r\n"),
       {"MyBBS"},
       255,
       longdown,
       {}},
      {"upload directory of 60 characters with its backslash is too long",
       cnf("downdir=\"C:\\D\"\r\nupdir=\"C:\\" + std::string(56, 'u') + "\"\r\n"),
       {"MyBBS"},
       255,
       longup,
       {}},
      {"upload directory ending in two backslashes keeps both: 60 is too long",
       cnf("downdir=\"C:\\D\"\r\nupdir=\"C:\\" + std::string(55, 'u') + "\\\\\"\r\n"),
       {"MyBBS"},
       255,
       longup,
       {}},
      {"TELIX.CNF without a final line end",
       cnf(kCnf.substr(0, kCnf.size() - 2)),
       {"MyBBS"},
       1,
       done,
       ul(kToolLine)},
      {"a Ctrl-Z in TELIX.CNF hides the upload directory",
       cnf("downdir=\"C:\\TELIX\\DOWN\\\"\r\n\x1Aupdir=\"C:\\TELIX\\UP\"\r\n"),
       {"MyBBS"},
       255,
       noup,
       {}},
      {"TELIX.CNF is a folder",
       {{"TELIX/TELIX.CNF", std::nullopt}, {"TELIX/TELIX.CNF/", ""}},
       {"MyBBS"},
       255,
       noconfig,
       {}},
      {"catalog of zero bytes lists nothing", catalog(zeros), {"MyBBS"}, 1, done, ul(kToolLine)},
      {"catalog line of 1 MB names the file by its first piece",
       catalog("TOOL.ZIP" + blanks + "\r\n"),
       {"MyBBS"},
       0,
       kStart + kChecking + "Deleted:\nTOOL         ",
       ul("")},
      {"catalog is a folder",
       {{"TELIX/CAT/MYBBS", std::nullopt}, {"TELIX/CAT/MYBBS/", ""}},
       {"MyBBS"},
       255,
       done + "Couldn't find CAT\\MYBBS!\n",
       {}},
      {"no CAT folder",
       {{"TELIX/CAT/MYBBS", std::nullopt}, {"TELIX/CAT/", std::nullopt}},
       {"MyBBS"},
       255,
       done + "Couldn't find CAT\\MYBBS!\n",
       {}},
      testkit::saying({"upload list is a folder",
                       {{"TELIX/MYBBS.UL/", ""}},
                       {"MyBBS"},
                       255,
                       done + "Couldn't create MYBBS.UL!\n",
                       {}},
                      "cannot open MYBBS.UL: Is a directory\n"),
      {"upload list that links to a full device is replaced, not written through",
       {{"TELIX/MYBBS.UL", "-> /dev/full"}},
       {"MyBBS"},
       1,
       done,
       ul(kToolLine)},
      {"name of 1000 characters is too long to join: empty key",
       {},
       {std::string(1000, 'm')},
       255,
       nokey,
       {}},
      {"name of every byte value is too long to join: empty key",
       {},
       {testkit::allbytes()},
       255,
       nokey,
       {}},
      {"10,000 words: joined up to 64 characters", {}, manywords, 1, done, ul(kToolLine)},
  };
}

TEST(UpsiftBadInput, Table) { testkit::check(kTable, rows()); }

// Random bytes in the push list and the catalog: the run ends with a
// status, never a signal, and writes nothing but the upload list.
TEST(UpsiftBadInput, RandomBytes) {
  testkit::checknoise(
      kTable, 4,
      [](unsigned seed) {
        // The line end before the good file line closes whatever line the noise stopped in, so
        // that TOOL.ZIP is found and the run gets as far as the list. The catalog takes another
        // seed, so its bytes are not those of the push list.
        return testkit::NoiseRun{
            testkit::changed(kTelix, {{"TELIX/PUSH.LST",
                                       testkit::textnoise(1 << 16, seed) + "\r\nF:tool.zip\r\n"},
                                      {"TELIX/CAT/MYBBS", testkit::textnoise(1 << 16, seed + 10)}}),
            {"MyBBS"}};
      },
      1, [](const std::string& path) { return path == "TELIX/MYBBS.UL"; },
      [](const testkit::Scratch& s, const testkit::Result&) {
        // Holds even if the noise in the catalog should list TOOL.ZIP, because an empty list is
        // written too.
        EXPECT_TRUE(s.exists("TELIX/MYBBS.UL"));
      });
}

// Out of memory while the descriptions of a file pile up, or while the
// upload list is put together, under address-space limits that run out at
// different points: the memory message and 255, never a signal, and no
// upload list: it is put in place only once it is whole.
TEST(UpsiftBadInput, MemoryExhausted) {
  if (testkit::sanitized()) GTEST_SKIP() << "the sanitizers need the address space";
  std::string lines = "F:tool.zip\r\n";
  // With "D:" this is 152 characters, below the 159 of a first piece, so no description is cut and
  // each one adds its full length to the memory in use.
  const std::string desc = "D:" + std::string(150, 'd') + "\r\n";
  while (lines.size() < (size_t{32} << 20)) lines += desc;
  testkit::Scratch s;
  // Laid once for all limits: a run that fails must change nothing, so the next one starts from
  // the same files.
  s.lay(testkit::changed(kTelix, push(lines)));
  const Files before = s.snapshot();
  // In megabytes. The first two are below the 32 MB of descriptions; the last is above it, to let
  // a run get further before memory ends.
  for (size_t mb : {8, 16, 32, 48}) {
    SCOPED_TRACE(mb);
    s.limitmemory(mb << 20);
    testkit::Result r = s.run(testkit::program("upsift$"), {"MyBBS"}, "TELIX");
    EXPECT_EQ(r.status, 255);
    // Which step runs out depends on the limit, so both texts are accepted: with the "Checking"
    // line when the push list was read in full, without it when memory ended earlier.
    bool listing = r.out == kStart + kChecking + kMemory;  // out while writing the list
    if (!listing) {
      EXPECT_EQ(r.out, kStart + kMemory);
    }
    // Compares the whole tree, so a partly written list under any other name would show as well.
    EXPECT_EQ(testkit::difference(s.snapshot(), before), "");
  }
}

}  // namespace
