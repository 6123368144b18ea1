// dnsift$ over damaged, oversized and hostile input, over files that cannot
// be written, out of memory, and killed part way: every row states the
// outcome, and nothing but the files it names may change. The Telix
// directory is C:\TELIX; the companion program lives in C:\FL.
#include <gtest/gtest.h>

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

// Names stand in fields of 12 and more, as listings have them.
const std::string kCatalog = dostext("FOO.ZIP      100  A file\nBAR.ARJ      200  Another\n");
const Files kTelix = {{"TELIX/CAT/MYBBS", kCatalog}};

const std::string& kWish = testkit::kDnsiftStart;
const std::string kUpdating = "\nUpdating wishlist.\n";
const std::string& kChecking = testkit::kCheckingMybbs;
const std::string kNone = "No files found for download.\n";
const std::string& kMemory = testkit::kMemoryExhausted;

std::string inserted(int n) {
  return (n == 1 ? std::string("One file") : std::to_string(n) + " files") + " inserted in tree.\n";
}

std::string attempt(int n) {
  return "We'll attempt to download " + std::to_string(n) + " files.\n";
}

Changes wish(const std::string& bytes) { return {{"TELIX/WISH.LST", bytes}}; }

// The companion program asking for FOO.ZIP for MYBBS.
const Changes kRequest = {{"FL/KOVANT.BBS", dostext("MyBBS=MYLIST\n")},
                          {"FL/MYLIST/MYLIST.D01", dostext("FileName=FOO.ZIP\n")}};

const testkit::Table kTable = {"dnsift$", kTelix, "TELIX"};

// The run over a wish list that names FOO.ZIP once, as the first line.
std::string foorun(const std::string& key = "MYBBS") {
  return kWish + inserted(1) + kUpdating + "\nChecking BBS list file " + key + ".\n" + attempt(1);
}

std::vector<Row> rows() {
  const std::string zeros(4096, '\0');
  const std::string blanks(1 << 20, ' ');
  const std::string mb(1 << 20, 'x');
  const std::string piece = "FOO.ZIP" + std::string(136, ' ');  // one read of 143
  const std::string fooline = "FOO.ZIP      100  A file\r\n";
  std::vector<std::string> manywords{"MyBBS"};
  for (int i = 0; i < 10000; ++i) manywords.push_back("9");
  std::string many, manycat;  // 300 wishes that the catalog all offers
  for (int i = 0; i < 300; ++i) {
    many += "F" + std::to_string(1000 + i) + ".TXT\r\n";
    manycat += "F" + std::to_string(1000 + i) + ".TXT    1 x\r\n";
  }
  const std::string longdir = "C:\\" + std::string(52, 'K');
  std::string thousand;  // 14 KB of wishes
  for (int i = 1000; i < 2000; ++i)
    thousand += "W" + std::to_string(i) + ".TXT\r\n";  // + "\KOVANT.BBS" = 66
  return {
      {"no wish list and no companion", {}, {"MyBBS"}, 255, kNone, {{"TELIX/MYBBS.DL", ""}}},
      {"empty wish list", wish(""), {"MyBBS"}, 255, kNone, {{"TELIX/MYBBS.DL", ""}}},
      {"wish list of zero bytes", wish(zeros), {"MyBBS"}, 255, kNone, {{"TELIX/MYBBS.DL", ""}}},
      {"wish line of 1 MB: its first piece names the file",
       wish(piece + blanks + "\r\n"),
       {"MyBBS"},
       1,
       foorun(),
       {{"TELIX/WISH.LST", piece + "\r\n"}, {"TELIX/MYBBS.DL", fooline}}},
      {"no final line end: the rewrite ends the line",
       wish("FOO.ZIP"),
       {"MyBBS"},
       1,
       foorun(),
       {{"TELIX/WISH.LST", "FOO.ZIP\r\n"}, {"TELIX/MYBBS.DL", fooline}}},
      {"a Ctrl-Z in the middle ends the wish list",
       wish("FOO.ZIP\r\n\x1A"
            "BAR.ZIP\r\n"),
       {"MyBBS"},
       1,
       foorun(),
       {{"TELIX/WISH.LST", "FOO.ZIP\r\n"}, {"TELIX/MYBBS.DL", fooline}}},
      {"wish list is a folder",
       {{"TELIX/WISH.LST/", ""}},
       {"MyBBS"},
       255,
       kNone,
       {{"TELIX/MYBBS.DL", ""}}},
      {"download log is a folder: no log pass",
       plus(wish("FOO.ZIP\r\n"), {{"TELIX/DOWNLOAD/", ""}}),
       {"MyBBS"},
       1,
       foorun(),
       {{"TELIX/WISH.LST", "FOO.ZIP\r\n"}, {"TELIX/MYBBS.DL", fooline}}},
      {"catalog is a folder: the wish list is rewritten, the download list empty",
       plus(wish("FOO.ZIP\r\n"), {{"TELIX/CAT/MYBBS", std::nullopt}, {"TELIX/CAT/MYBBS/", ""}}),
       {"MyBBS"},
       255,
       kWish + inserted(1) + kUpdating + kChecking + "Couldn't find CAT\\MYBBS!\n",
       {{"TELIX/WISH.LST", "FOO.ZIP\r\n"}, {"TELIX/MYBBS.DL", ""}}},
      {"no CAT folder",
       plus(wish("FOO.ZIP\r\n"), {{"TELIX/CAT/MYBBS", std::nullopt}}),
       {"MyBBS"},
       255,
       kWish + inserted(1) + kUpdating + kChecking + "Couldn't find CAT\\MYBBS!\n",
       {{"TELIX/WISH.LST", "FOO.ZIP\r\n"}, {"TELIX/MYBBS.DL", ""}}},
      testkit::saying({"download list is a folder: nothing is touched",
              plus(wish("FOO.ZIP\r\n"), {{"TELIX/MYBBS.DL/", ""}}),
              {"MyBBS"},
              255,
              "",
              {}},
             "Couldn't create MYBBS.DL!\ncannot open MYBBS.DL: Is a directory\n"),
      {"a download list that links to a full device is replaced, not written through",
       plus(wish("FOO.ZIP\r\n"), {{"TELIX/MYBBS.DL", "-> /dev/full"}}),
       {"MyBBS"},
       1,
       foorun(),
       {{"TELIX/WISH.LST", "FOO.ZIP\r\n"}, {"TELIX/MYBBS.DL", fooline}}},
      {"download list on a full disk: a failure, the list stays empty",
       kRequest,
       {"MyBBS"},
       255,
       inserted(1) + kChecking + "Couldn't write MYBBS.DL!\n",
       {{"TELIX/MYBBS.DL", ""}},
       "",
       {{"KOVANT", "C:\\FL"}},
       3,
       "cannot write MYBBS.DL: File too large\n"},
      {"name of 1000 characters is too long to join: empty key",
       wish("FOO.ZIP\r\n"),
       {std::string(1000, 'm')},
       255,
       kWish + inserted(1) + kUpdating + "\nChecking BBS list file .\nCouldn't find CAT\\!\n",
       {{"TELIX/WISH.LST", "FOO.ZIP\r\n"}, {"TELIX/.DL", ""}}},
      {"name of every byte value is too long to join: empty key",
       {},
       {testkit::allbytes()},
       255,
       kNone,
       {{"TELIX/.DL", ""}}},
      {"10,000 words: joined up to 64 characters",
       wish("FOO.ZIP\r\n"),
       manywords,
       1,
       foorun(),
       {{"TELIX/WISH.LST", "FOO.ZIP\r\n"}, {"TELIX/MYBBS.DL", fooline}}},
      {"a catalog line of 200 characters is listed by its first piece, ended",
       plus(wish("FOO.ZIP\r\n"),
            {{"TELIX/CAT/MYBBS", "FOO.ZIP      " + std::string(187, 'x') + "\r\n"}}),
       {"MyBBS"},
       1,
       foorun(),
       {{"TELIX/WISH.LST", "FOO.ZIP\r\n"},
        {"TELIX/MYBBS.DL", "FOO.ZIP      " + std::string(130, 'x') + "\r\n"}}},
      {"300 files to download: the exit code stops at 254",
       plus(wish(many), {{"TELIX/CAT/MYBBS", manycat}}),
       {"MyBBS"},
       254,
       kWish + inserted(300) + kUpdating + kChecking + attempt(300),
       {{"TELIX/WISH.LST", many}, {"TELIX/MYBBS.DL", manycat}}},
      {"companion path of 66 characters is refused",
       kRequest,
       {"MyBBS"},
       255,
       "Path " + longdir + "\\KOVANT.BBS is longer than 65 characters!\n",
       {{"TELIX/MYBBS.DL", ""}},
       "",
       {{"KOVANT", longdir}}},
      {"list name of 10 characters is refused",
       plus(kRequest, {{"FL/KOVANT.BBS", dostext("MyBBS=ABCDEFGHIJ\n")}}),
       {"MyBBS"},
       255,
       "List name ABCDEFGHIJ in C:\\FL\\KOVANT.BBS is longer than 9 characters!\n",
       {{"TELIX/MYBBS.DL", ""}},
       "",
       {{"KOVANT", "C:\\FL"}}},
      {"download log of zero bytes names nothing",
       plus(wish("FOO.ZIP\r\n"), {{"TELIX/DOWNLOAD", zeros}}),
       {"MyBBS"},
       1,
       kWish + inserted(1) + "0 files deleted, 1 left.\n" + kUpdating + kChecking + attempt(1),
       {{"TELIX/WISH.LST", "FOO.ZIP\r\n"}, {"TELIX/MYBBS.DL", fooline}}},
      {"download log line of 1 MB: its first piece names the download",
       plus(wish("FOO.ZIP\r\n"), {{"TELIX/DOWNLOAD", "foo.arj" + blanks + "\r\n"}}),
       {"MyBBS"},
       0,
       kWish + inserted(1) + "FOO.ZIP deleted.\nOne file deleted, 0 left.\n",
       {{"TELIX/WISH.LST", std::nullopt}, {"TELIX/MYBBS.DL", ""}}},
      {"KOVANT.DIR of zero bytes names no companion",
       plus(wish("FOO.ZIP\r\n"), {{"TELIX/KOVANT.DIR", zeros}}),
       {"MyBBS"},
       1,
       foorun(),
       {{"TELIX/WISH.LST", "FOO.ZIP\r\n"}, {"TELIX/MYBBS.DL", fooline}}},
      {"KOVANT.DIR line of 1 MB: its first 63 characters make a path too long",
       plus(wish("FOO.ZIP\r\n"), {{"TELIX/KOVANT.DIR", "c:\\" + mb + "\r\n"}}),
       {"MyBBS"},
       255,
       kWish + "Path C:\\" + std::string(60, 'X') + "\\KOVANT.BBS is longer than 65 characters!\n",
       {{"TELIX/MYBBS.DL", ""}}},
      {"disk full part way through the new wish list: the old one stays",
       wish(thousand),
       {"MyBBS"},
       255,
       kWish + inserted(1000) + kUpdating + "Couldn't update WISH.LST!\n",
       {{"TELIX/MYBBS.DL", ""}},
       "",
       {},
       5000,
       "cannot write WISH.LST: File too large\n"},
      {"list name that leads out of the companion folder is refused",
       plus(kRequest, {{"FL/KOVANT.BBS", dostext("MyBBS=..\n")}}),
       {"MyBBS"},
       255,
       "List name .. in C:\\FL\\KOVANT.BBS is not a plain name!\n",
       {{"TELIX/MYBBS.DL", ""}},
       "",
       {{"KOVANT", "C:\\FL"}}},
  };
}

TEST(DnsiftBadInput, Table) { testkit::check(kTable, rows()); }

// Random bytes in every input: the run ends with a status, never a signal,
// and changes nothing but the wish list and the download list.
TEST(DnsiftBadInput, RandomBytes) {
  testkit::checknoise(
      kTable, 4,
      [](unsigned seed) {
        std::string name = testkit::noise(40, seed);
        for (char& c : name) c = c ? c : '\x01';  // a word holds no zero byte
        return testkit::NoiseRun{{{"TELIX/WISH.LST", testkit::textnoise(1 << 16, seed)},
                                  {"TELIX/DOWNLOAD", testkit::textnoise(1 << 12, seed + 10)},
                                  {"TELIX/CAT/MYBBS", testkit::textnoise(1 << 16, seed + 20)}},
                                 {name}};
      },
      255,
      [](const std::string& path) {
        return path == "TELIX/WISH.LST" || path.find(".DL") != std::string::npos;
      });
}

// A wish list of |n| names that are cheap to insert in order: the first
// line starts the list far from the rest, the second becomes the head, and
// each later name lands next to the one before it.
std::string orderedwishes(int n) {
  std::string out = "Z.TXT\r\nA.TXT\r\n";
  for (int i = 0; i < n; ++i) {
    std::string digits = std::to_string(i);
    out += "M" + std::string(7 - digits.size(), '0') + digits + ".TXT\r\n";
  }
  return out;
}

// Out of memory while the name list grows, under address-space limits
// that run out at different points: the memory message and 255, never a
// signal; the download list stays empty and the wish list as it was.
TEST(DnsiftBadInput, MemoryExhausted) {
  if (testkit::sanitized()) GTEST_SKIP() << "the sanitizers need the address space";
  const std::string wishes = orderedwishes(1000000);
  for (size_t mb : {8, 16, 32, 64}) {
    SCOPED_TRACE(mb);
    testkit::Scratch s;
    s.lay(testkit::changed(kTelix, wish(wishes)));
    Files before = s.snapshot();
    s.limitmemory(mb << 20);
    testkit::Result r = s.run(testkit::program("dnsift$"), {"MyBBS"}, "TELIX");
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.out, kWish + kMemory);
    EXPECT_EQ(testkit::difference(s.snapshot(), testkit::changed(before, {{"TELIX/MYBBS.DL", ""}})),
              "");
  }
}

// Killed while it writes: each run is stopped by a file-size limit at a
// known byte of its output. A run stopped while the new wish list is
// written leaves the old one; once the new one is whole it takes the old
// one's place in one step; never is WISH.LST missing or partial.
TEST(DnsiftBadInput, KilledPartWayKeepsAWholeWishList) {
  const int n = 100000;
  const std::string old = orderedwishes(n);
  std::string log, rewritten = "Z.TXT\r\nA.TXT\r\n", listed;
  for (int i = 0; i < n; ++i) {
    std::string digits = std::to_string(i);
    std::string line = "M" + std::string(7 - digits.size(), '0') + digits + ".TXT\r\n";
    if (i % 2)
      log += line;  // every other file was downloaded
    else
      rewritten += line;
  }
  for (int i = 0; i < n; i += 2) {
    std::string digits = std::to_string(i);
    listed += "M" + std::string(7 - digits.size(), '0') + digits + ".TXT 1 x\r\n";
  }
  const size_t sizes[] = {1,
                          512,
                          4095,
                          4096,
                          4097,
                          65536,
                          rewritten.size() / 2,
                          rewritten.size() - 1,
                          rewritten.size(),
                          rewritten.size() + 1,
                          listed.size() - 1,
                          listed.size(),
                          0};
  for (size_t limit : sizes) {
    SCOPED_TRACE(limit);
    testkit::Scratch s;
    s.lay({{"TELIX/WISH.LST", old}, {"TELIX/DOWNLOAD", log}, {"TELIX/CAT/MYBBS", listed}});
    s.limitfilesize(limit);
    testkit::Result r = s.run(testkit::program("dnsift$"), {"MyBBS"}, "TELIX");
    bool whole = limit == 0 || limit >= rewritten.size();
    EXPECT_EQ(s.read("TELIX/WISH.LST"), whole ? rewritten : old);
    bool finished = limit == 0 || limit >= listed.size();
    EXPECT_EQ(r.status, finished ? 254 : -1);
    if (finished) {
      EXPECT_EQ(s.read("TELIX/MYBBS.DL"), listed);
    }
  }
}

}  // namespace
