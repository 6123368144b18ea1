// mklist over damaged, oversized and hostile listings and command lines,
// and with a push list that cannot be written: every row states the push
// list, the messages and the status, and no file may change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testkit/testkit.h"

namespace {

using testkit::dostext;
using testkit::Files;

struct Row {
  const char* what;
  Files files;  // the scratch tree; the listing is BBS.LST unless named
  std::vector<std::string> args;
  int status;
  std::string out;  // the push list, with "\n" for CR LF
  std::string err;
  std::string outfile = "";  // where standard output goes, when not a pipe
};

void check(const Row& row) {
  SCOPED_TRACE(row.what);
  testkit::Scratch s;
  s.lay(row.files);
  Files before = s.snapshot();
  testkit::Result r = s.run(testkit::program("mklist"), row.args, "", "", "", row.outfile);
  EXPECT_EQ(r.status, row.status);
  EXPECT_EQ(r.out, dostext(row.out));
  EXPECT_EQ(r.err, row.err);
  EXPECT_EQ(testkit::difference(s.snapshot(), before), "");
}

std::string made(const std::string& listing) {
  return "\nMaking push list from " + listing + ".\n";
}

std::string notfound(const std::string& listing) {
  return made(listing) + "Couldn't find " + listing + "!\n";
}

TEST(MklistBadInput, Table) {
  const std::string mb(1 << 20, 'x');
  const std::string x151(151, 'x');
  std::vector<std::string> blankwords{"bbs.lst"};
  for (int i = 0; i < 10000; ++i) blankwords.push_back(" ");
  std::vector<std::string> bytewords;
  for (char c : testkit::allbytes()) bytewords.push_back(std::string(1, c));
  std::string entries, pushlist;
  for (int i = 0; i < 20000; ++i) {
    entries += "F" + std::to_string(i) + ".ZIP 1 x\r\n";
    pushlist += "F:F" + std::to_string(i) + ".ZIP\nD:x\n";
  }
  // A push list small enough that only its first block meets the full
  // device: the failure must still be seen at the end.
  std::string fewentries;
  for (int i = 0; i < 5000; ++i) fewentries += "F" + std::to_string(i) + ".ZIP 1 x\r\n";
  const Row rows[] = {
      {"empty listing", {{"BBS.LST", ""}}, {"bbs.lst"}, 1, "", made("BBS.LST")},
      {"listing of zero bytes",
       {{"BBS.LST", std::string(4096, '\0')}},
       {"bbs.lst"},
       1,
       "",
       made("BBS.LST")},
      {"line of 1 MB: the first piece is the entry, the rest no entry",
       {{"BBS.LST", "A.ZIP 1 " + mb + "\r\n   more\r\n"}},
       {"bbs.lst"},
       1,
       "F:A.ZIP\nD:" + x151 + "\n",
       made("BBS.LST")},
      {"no final line end",
       {{"BBS.LST", "A.ZIP 1 a"}},
       {"bbs.lst"},
       1,
       "F:A.ZIP\nD:a\n",
       made("BBS.LST")},
      {"a Ctrl-Z in the middle ends the listing",
       {{"BBS.LST",
         "A.ZIP 1 a\r\n\x1A"
         "B.ZIP 1 b\r\n"}},
       {"bbs.lst"},
       1,
       "F:A.ZIP\nD:a\n",
       made("BBS.LST")},
      {"listing is a folder", {{"BBS.LST/", ""}}, {"bbs.lst"}, 255, "",
       notfound("BBS.LST") + "cannot open BBS.LST: Is a directory\n"},
      {"no listing", {}, {"bbs.lst"}, 255, "", notfound("BBS.LST")},
      {"listing in a missing folder", {}, {"nodir\\x.lst"}, 255, "", notfound("NODIR\\X.LST")},
      {"name of 1000 characters is too long to join: no name",
       {},
       {std::string(1000, 'a')},
       255,
       "",
       notfound("")},
      {"name of every byte value is too long to join: no name",
       {},
       {testkit::allbytes()},
       255,
       "",
       notfound("")},
      {"every byte value as a word: the first 13 that are no blank",
       {},
       bytewords,
       255,
       "",
       notfound(testkit::allbytes().substr(0, 13))},
      {"10,000 blank words join and vanish",
       {{"BBS.LST", "A.ZIP 1 a\r\n"}},
       blankwords,
       1,
       "F:A.ZIP\nD:a\n",
       made("BBS.LST")},
      {"push list on a full device",
       {{"BBS.LST", entries}},
       {"bbs.lst"},
       255,
       "",
       made("BBS.LST") + "Couldn't write the push list!\n",
       "/dev/full"},
      {"a push list of a few blocks on a full device",
       {{"BBS.LST", fewentries}},
       {"bbs.lst"},
       255,
       "",
       made("BBS.LST") + "Couldn't write the push list!\n",
       "/dev/full"},
      {"many entries reach the push list",
       {{"BBS.LST", entries}},
       {"bbs.lst"},
       1,
       pushlist,
       made("BBS.LST")},
  };
  for (const Row& row : rows) check(row);
}

// Random bytes: the run ends with 1, and every line it writes is an "F:"
// line of at most 12 characters or a "D:" line of at most 159.
TEST(MklistBadInput, RandomBytes) {
  for (unsigned seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(seed);
    testkit::Scratch s;
    s.write("BBS.LST", testkit::textnoise(1 << 16, seed));
    testkit::Result r = s.run(testkit::program("mklist"), {"bbs.lst"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, made("BBS.LST"));
    for (size_t at = 0; at < r.out.size();) {
      size_t end = r.out.find("\r\n", at);
      ASSERT_NE(end, std::string::npos);
      std::string line = r.out.substr(at, end - at);
      std::string kind = line.substr(0, 2);
      EXPECT_TRUE(kind == "F:" || kind == "D:") << line;
      EXPECT_LE(line.size(), kind == "F:" ? 14u : 161u) << line;
      at = end + 2;
    }
  }
}

// A listing twice the size of the address space the run may use goes
// through whole: it is read and written a line at a time.
TEST(MklistBadInput, StreamsInBoundedMemory) {
  if (testkit::sanitized()) GTEST_SKIP() << "the sanitizers need the address space";
  std::string listing, pushlist;
  for (int i = 0; listing.size() < (size_t{32} << 20); ++i) {
    listing += "F" + std::to_string(i % 100000) + ".ZIP 1 " + std::string(100, 'x') + "\r\n";
    pushlist += "F:F" + std::to_string(i % 100000) + ".ZIP\r\nD:" + std::string(100, 'x') + "\r\n";
  }
  testkit::Scratch s;
  s.write("BBS.LST", listing);
  s.limitmemory(size_t{16} << 20);
  testkit::Result r = s.run(testkit::program("mklist"), {"bbs.lst"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, made("BBS.LST"));
  EXPECT_TRUE(r.out == pushlist);  // not printed: 32 MB
}

}  // namespace
