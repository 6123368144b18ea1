// catadd$ over damaged, oversized and hostile input, and over files that
// cannot be written: every row states the outcome, and nothing but the
// files it names may change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/text.h"
#include "testkit/table.h"
#include "testkit/testkit.h"

namespace {

using testkit::Changes;
using testkit::Files;
using testkit::plus;
using testkit::Row;
using testkit::saying;

const Files kTelix = {{"TELIX/LOG/", ""}, {"TELIX/CAT/", ""}};

// A capture file of |bytes|, as a row's setup.
Changes capture(const std::string& bytes) { return {{"TELIX/LOG/TEMP.OMX", bytes}}; }

// catadd$ tells its outcome by its status, and a failure in one line on
// standard error: every row's output is "".
const testkit::Table kTable = {"catadd$", kTelix, "TELIX"};

// A listing line of 159 characters that is an entry: the piece that one
// read takes.
const std::string kPiece = "FILE.ZIP" + std::string(151, ' ');

std::vector<Row> rows() {
  const std::string zeros(4096, '\0');
  const std::string huge = [] {
    std::string s;
    while (s.size() < (1u << 20)) s += kPiece;
    return s;
  }();
  const std::string hugecat = [&] {
    std::string s;
    for (size_t i = 0; i < huge.size() / kPiece.size(); ++i) s += kPiece + "\r\n";
    return s;
  }();
  std::string lines;  // 64 KB of entries
  while (lines.size() < (1u << 16)) lines += "A.B\r\n";
  std::vector<std::string> manywords{"k"};
  for (int i = 0; i < 10000; ++i) manywords.push_back("w" + std::to_string(i));
  return {
      {"empty capture: empty log and catalog",
       capture(""),
       {"k"},
       0,
       "",
       {{"TELIX/LOG/K", ""}, {"TELIX/CAT/K", ""}}},
      {"capture of zero bytes: each piece ends at its first zero",
       capture(zeros),
       {"k"},
       0,
       "",
       {{"TELIX/LOG/K", ""}, {"TELIX/CAT/K", ""}}},
      {"a line of 1 MB: the log keeps it whole, the catalog takes it by pieces",
       capture(huge + "\r\n"),
       {"k"},
       0,
       "",
       {{"TELIX/LOG/K", huge + "\r\n"}, {"TELIX/CAT/K", hugecat}}},
      {"no final line end: the last line still counts",
       capture("X\r\nA.B"),
       {"k"},
       0,
       "",
       {{"TELIX/LOG/K", "X\r\nA.B"}, {"TELIX/CAT/K", "A.B\r\n"}}},
      {"a Ctrl-Z in the middle ends the capture",
       capture("A.B\r\nC.D\x1A"
               "E.F\r\n"),
       {"k"},
       0,
       "",
       {{"TELIX/LOG/K", "A.B\r\nC.D"}, {"TELIX/CAT/K", "A.B\r\nC.D\r\n"}}},
      saying({"capture is a folder", {{"TELIX/LOG/TEMP.OMX/", ""}}, {"k"}, 255, "", {}},
             "cannot open LOG\\TEMP.OMX: Is a directory\n"),
      // The log that the run created goes again.
      saying({"catalog is a folder: nothing changes",
              plus(capture("A.B\r\n"), {{"TELIX/CAT/K/", ""}}),
              {"k"},
              255,
              "",
              {}},
             "cannot open CAT\\K: Is a directory\n"),
      saying({"log is a folder", plus(capture("A.B\r\n"), {{"TELIX/LOG/K/", ""}}), {"k"}, 255, "", {}},
             "cannot open LOG\\K: Is a directory\n"),
      saying({"no LOG folder", {{"TELIX/LOG/", std::nullopt}}, {"k"}, 255, "", {}},
             "Couldn't find LOG\\TEMP.OMX!\n"),
      saying({"no CAT folder: nothing changes",
              plus(capture("A.B\r\n"), {{"TELIX/CAT/", std::nullopt}}),
              {"k"},
              255,
              "",
              {}},
             "Couldn't find the CAT folder!\n"),
      {"key of 61 characters fits the path buffers",
       capture("A.B\r\n"),
       {std::string(61, 'k')},
       0,
       "",
       {{"TELIX/LOG/" + std::string(61, 'K'), "A.B\r\n"},
        {"TELIX/CAT/" + std::string(61, 'K'), "A.B\r\n"}}},
      saying({"key of 62 characters is refused", capture("A.B\r\n"), {std::string(62, 'k')}, 255, "", {}},
             "Key " + std::string(61, 'K') + "... cannot name a log and a catalog!\n"),
      saying({"key of 1000 characters is refused", capture("A.B\r\n"), {std::string(1000, 'k')}, 255,
              "", {}},
             "Key " + std::string(61, 'K') + "... cannot name a log and a catalog!\n"),
      {"10,000 words: the first is the key",
       capture("A.B\r\n"),
       manywords,
       0,
       "",
       {{"TELIX/LOG/K", "A.B\r\n"}, {"TELIX/CAT/K", "A.B\r\n"}}},
      // Shown with each control byte as "?", cut after 61 bytes.
      saying({"key of every byte value holds separators and is refused",
              capture("A.B\r\n"),
              {testkit::allbytes()},
              255,
              "",
              {}},
             "Key " + std::string(31, '?') +
                 " !\"#$%&'()*+,-./0123456789:;<=... cannot name a log and a catalog!\n"),
      // A failed write puts both files back: the one the run created goes.
      saying({"catalog on a full device: the log is not kept",
              plus(capture("A.B\r\n"), {{"TELIX/CAT/K", "-> /dev/full"}}),
              {"k"},
              255,
              "",
              {}},
             "cannot write CAT\\K: No space left on device\n"),
      saying({"log on a full device: the catalog is not kept",
              plus(capture("A.B\r\n"), {{"TELIX/LOG/K", "-> /dev/full"}}),
              {"k"},
              255,
              "",
              {}},
             "cannot write LOG\\K: No space left on device\n"),
      saying({"disk full part way: neither file keeps a part",
              capture(lines),
              {"k"},
              255,
              "",
              {},
              "",
              {},
              5000},
             "cannot write LOG\\K: File too large\n"),
  };
}

TEST(CataddBadInput, Table) { testkit::check(kTable, rows()); }

// A key of one byte, for every byte, each in a Telix directory of its own:
// the four that would leave LOG and CAT or name a folder are refused; every
// other byte names the files, folded.
TEST(CataddBadInput, KeyOfEachByteValue) {
  testkit::Scratch s;
  for (int b = 1; b < 256; ++b)
    s.lay(testkit::changed(kTelix, capture("A.B\r\n")), "T" + std::to_string(b));
  Files want = s.snapshot();
  for (int b = 1; b < 256; ++b) {
    std::string key(1, static_cast<char>(b)), dir = "T" + std::to_string(b);
    testkit::Result r = s.run(testkit::program("catadd$"), {key}, dir + "/TELIX");
    bool refused = std::string("\\/:.").find(key) != std::string::npos;
    EXPECT_EQ(r.status, refused ? 255 : 0) << b;
    EXPECT_EQ(r.out, "") << b;
    EXPECT_EQ(r.err.empty(), !refused) << b;
    if (refused) continue;
    std::string name(1, static_cast<char>(text::upchar(static_cast<unsigned char>(b))));
    want[dir + "/TELIX/LOG/" + name] = "A.B\r\n";
    want[dir + "/TELIX/CAT/" + name] = "A.B\r\n";
  }
  EXPECT_EQ(testkit::difference(s.snapshot(), want), "");
}

// Random bytes: the run ends well, the log is the readable part of the
// capture with each piece cut at its first zero byte, and every catalog
// line is a piece of at most 159 characters ended by CR LF.
TEST(CataddBadInput, RandomBytes) {
  for (unsigned seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(seed);
    std::string junk = testkit::textnoise(1 << 16, seed);
    testkit::Scratch s;
    s.lay(testkit::changed(kTelix, capture(junk)));
    testkit::Result r = s.run(testkit::program("catadd$"), {"k"}, "TELIX");
    EXPECT_EQ(r.status, 0);
    std::string log = s.read("TELIX/LOG/K"), cat = s.read("TELIX/CAT/K");
    EXPECT_LE(log.size(), 2 * junk.size());
    EXPECT_EQ(log.find('\0'), std::string::npos);
    EXPECT_EQ(log.find('\x1A'), std::string::npos);
    for (size_t at = 0; at < cat.size();) {
      size_t end = cat.find("\r\n", at);
      ASSERT_NE(end, std::string::npos) << "catalog line without CR LF at " << at;
      EXPECT_LE(end - at, 159u);
      at = end + 2;
    }
    EXPECT_EQ(s.snapshot().size(), 6u);  // three folders and three files
  }
}

// A capture twice the size of the address space the run may use goes
// through whole: it is read, logged and tested a piece at a time.
TEST(CataddBadInput, StreamsInBoundedMemory) {
  if (testkit::sanitized()) GTEST_SKIP() << "the sanitizers need the address space";
  std::string big;
  while (big.size() < (size_t{32} << 20)) big += kPiece + "\r\n";
  testkit::Scratch s;
  s.lay(testkit::changed(kTelix, capture(big)));
  s.limitmemory(size_t{16} << 20);
  testkit::Result r = s.run(testkit::program("catadd$"), {"k"}, "TELIX");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(s.read("TELIX/LOG/K"), big);
  EXPECT_EQ(s.read("TELIX/CAT/K").size(), big.size());
}

}  // namespace
