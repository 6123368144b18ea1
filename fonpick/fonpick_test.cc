// The built fonpick$ run in a scratch Telix directory.

#include <gtest/gtest.h>

#include "fonpick/fonwrite.h"
#include "testkit/testkit.h"

namespace fonpick {
namespace {

using testkit::dostext;

const char kUsage[] =
    "To run: FONPICK$ [/Fphonedir] <BBSname>        If used, /Fphonedir must be first).";

// Each test gets a scratch directory of its own with a working TELIX.CNF but no phone directory,
// which the test lays itself.
class Fonpick : public ::testing::Test {
 protected:
  // At 38400 entries with baud codes up to 10 can be taken, so tests that use code 0 are not
  // limited by the rate.
  void SetUp() override { s.write("TELIX.CNF", dostext("port=1\nbaud=38400\n")); }

  void fon(const std::vector<FonEntry>& entries, const std::string& name = "TELIX.FON") {
    s.write(name, fonfile(entries));
  }
  // Without |input| a question meets the end of the input at once, which counts as a no.
  testkit::Result pick(const std::vector<std::string>& args, const std::string& input = "") {
    return s.run(testkit::program("fonpick$"), args, "", input);
  }
  std::string dial() const { return s.read("DIAL.STR"); }

  testkit::Scratch s;
};

// Entries named so that every one matches the key MYBBS, with these baud
// codes; the script name tells which entry came last.
std::vector<FonEntry> mybbs(const std::vector<unsigned char>& bauds) {
  std::vector<FonEntry> out;
  // The script names count from 1 as the directory does: S3 in the dial file means that entry 3
  // was the last one taken.
  for (size_t i = 0; i < bauds.size(); ++i)
    out.push_back({"MyBBS", "555", bauds[i], "S" + std::to_string(i + 1), 'Z'});
  return out;
}

TEST_F(Fonpick, UsageWithoutWords) {
  auto before = s.snapshot();
  testkit::Result r = pick({});
  EXPECT_EQ(r.out, kUsage);
  EXPECT_EQ(r.status, 255);
  EXPECT_EQ(s.snapshot(), before);
}

TEST_F(Fonpick, FailuresChangeNothing) {
  // With ".FON" this makes 64 characters, one too many; the row with 59 gets as far as the search
  // for the file. Behind "ab." the same 60 characters do no harm, since the name is cut at its
  // first point before it is measured.
  const std::string longname(60, 'n');
  const struct {
    const char* cnf;  // nullptr: no TELIX.CNF
    bool hasfon;
    std::vector<std::string> args;
    std::string out;
    int status;
  } cases[] = {
      {nullptr, true, {"MyBBS"},
       "Couldn't find TELIX.CNF!\nTelix MUST be configured, and you MUST be in "
       "Telix' main\ndirectory to run this program.\n\n", 255},
      {"port=1\n baud=2400\nxbaud=2400\nBAUD=2400\n", true, {"MyBBS"},
       "Max. baudrate not found in the TELIX.CNF file!\n", 255},
      {"baud=2400\n", false, {"MyBBS"},
       "Phone directory file TELIX.FON was not found!\n", 254},
      {"baud=2400\n", true, {"/Fother", "MyBBS"},
       "Phone directory file other.FON was not found!\n", 254},
      {"baud=2400\n", true, {"/F" + std::string(59, 'n'), "MyBBS"},
       "Phone directory file " + std::string(59, 'n') + ".FON was not found!\n", 254},
      {"baud=2400\n", true, {"/F" + longname, "MyBBS"},
       "Phone directory name " + longname + ".FON is too long!\n", 254},
      {"baud=2400\n", true, {"/Fab." + longname, "MyBBS"},
       "Phone directory file ab.FON was not found!\n", 254},
  };
  for (const auto& c : cases) {
    // A directory of its own for each case, because SetUp() has already put a TELIX.CNF into the
    // shared one and the first case needs it missing.
    testkit::Scratch fresh;
    if (c.cnf) fresh.write("TELIX.CNF", dostext(c.cnf));
    if (c.hasfon) fresh.write("TELIX.FON", fonfile(mybbs({0})));
    fresh.write("DIAL.STR", "old dial file");
    auto before = fresh.snapshot();
    testkit::Result r = fresh.run(testkit::program("fonpick$"), c.args);
    EXPECT_EQ(r.out, c.out) << c.out;
    EXPECT_EQ(r.status, c.status) << c.out;
    EXPECT_EQ(fresh.snapshot(), before) << c.out;
  }
}

TEST_F(Fonpick, BaudLevelFromTheConfigLimitsTheEntries) {
  // 0x960 and 04540 are 2400 in hexadecimal and octal. After 99 x the next piece starts with
  // "baud=" and counts; after 98 x the first piece takes the "b" along, the next starts with
  // "aud=", and the line below with 2400 is used instead.
  const struct {
    std::string cnf;
    std::string taken;
  } cases[] = {
      {"baud=2400\n", "1 2 3 "},
      {"baud=38400\n", "1 2 3 4 5 6 "},
      {"baud=115200\n", "1 2 3 4 5 6 7 "},
      {"baud= 0x960\n", "1 2 3 "},
      {"baud=04540\n", "1 2 3 "},
      {"baud=abc\n", "1 "},  // no number: 30, level 0
      {"baud=\n", "1 "},
      {"baud=99999999999\n", "1 2 3 4 5 6 7 8 "},
      {"x baud=9600\nbaud=2400\nbaud=115200\n", "1 2 3 "},
      {std::string(99, 'x') + "baud=2400\n", "1 2 3 "},  // the second piece of a line
      {std::string(98, 'x') + "baud=115200\nbaud=2400\n", "1 2 3 "},
  };
  // The codes leave gaps on purpose of the limits: 2400 lets in code 6 but not 7, 38400 lets in 10
  // but not 11, and 115200 lets in 11 but not 12.
  fon(mybbs({0, 5, 6, 7, 9, 10, 11, 12}));
  for (const auto& c : cases) {
    s.write("TELIX.CNF", dostext(c.cnf));
    testkit::Result r = pick({"My", "BBS"});
    // Each number in |taken| is one digit and a blank, so "1 2 3 " has 6 characters and stands for
    // 3 entries.
    size_t count = c.taken.size() / 2;
    EXPECT_EQ(r.out, "") << c.cnf;
    EXPECT_EQ(r.status, static_cast<int>(count)) << c.cnf;
    EXPECT_EQ(dial(), dostext("MyBBS\n" + std::to_string(count) + "\nZ\nS" +
                              std::to_string(count) + "\n" + c.taken + "\n"))
        << c.cnf;
  }
}

// BBS has three letters, and a key this short takes an entry only when the answer starts with y or
// Y; a blank before the y makes it a no.
TEST_F(Fonpick, ShortKeyAsksAboutEachMatch) {
  const struct {
    std::string input;
    bool taken;
  } cases[] = {
      {"y\n", true},  {"Y\n", true}, {"yes\n", true}, {"Y", true},
      {"n\n", false}, {"\n", false}, {"", false},     {" y\n", false},
  };
  fon({{"The BBS", "555", 0, "TB", 'T'}});
  for (const auto& c : cases) {
    // Laid anew for each case, since a case that takes the entry replaces the file.
    s.write("DIAL.STR", "old");
    testkit::Result r = pick({"BBS"}, c.input);
    EXPECT_EQ(r.out, "\n\n1 The BBS  ...OK (N)? ") << c.input;
    EXPECT_EQ(r.status, c.taken ? 1 : 0) << c.input;
    EXPECT_EQ(dial(), c.taken ? dostext("The BBS\n1\nT\nTB\n1 \n") : "old") << c.input;
  }
}

// The first yes turns the key BBS into ABBS, the letters of entry 1. Entry 3 is then passed over
// without a question, entry 2 is refused, entry 4 is taken, and entry 5 meets the end of the
// input.
TEST_F(Fonpick, TakenEntryNarrowsTheKey) {
  fon({{"A BBS D:\\X", "1", 0, "", 'a'},   // letters ABBS: the key stays short
       {"ABBS Two", "2", 0, "", 'b'},
       {"The BBS", "3", 0, "", 'c'},       // has BBS, not ABBS
       {"abbs 9 D:", "4", 0, "", 'd'},
       {"ABBS Five", "5", 0, "", 'e'}});
  // The rest of each answer's line is dropped; the input ends before entry 5
  // is answered.
  testkit::Result r = pick({"B", "B", "S"}, "yes please\nnot this\ny\n");
  // Names are shown cut before "D:" but keep the blank in front of it, hence three blanks after "A
  // BBS" and two after "ABBS Two".
  EXPECT_EQ(r.out,
            "\n\n1 A BBS   ...OK (N)? \n\n2 ABBS Two  ...OK (N)? "
            "\n\n4 abbs 9   ...OK (N)? \n\n5 ABBS Five  ...OK (N)? ");
  EXPECT_EQ(r.status, 2);
  // Name and setting come from entry 4, the last one taken; its empty script name becomes LOGON,
  // and both numbers are listed.
  EXPECT_EQ(dial(), dostext("abbs 9 \n2\nd\nLOGON\n1 4 \n"));
}

TEST_F(Fonpick, LongKeyTakesMatchesWithoutAsking) {
  fon({{"Nordic Star", "1", 0, "", 'a'},
       {"Nordic Star Two", "2", 0, "", 'b'},  // has NORDICSTAR
       {"Nordic Star 3", "3", 0, "", 'c'}});  // has NORDICST, not NORDICSTARTWO
  testkit::Result r = pick({"Nordic", "Star"}, "n\nn\nn\n");
  // No question appears, and the n answers waiting in the input refuse nothing: entries 1 and 2
  // are taken all the same.
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(dial(), dostext("Nordic Star Two\n2\nb\nLOGON\n1 2 \n"));
}

TEST_F(Fonpick, KeyAndOptionFromTheCommandLine) {
  // 1234 has no letters and /Ftelix leaves no name, so the key is empty and matches nothing. The
  // word of 21 x would bring MyBBS to 26 characters and is left out. "-x" is no option but part of
  // the name and gives XBBS, four letters, which is still asked about. The last row searches for
  // MYBBSFOTHER.
  const struct {
    std::vector<std::string> args;
    std::string fonname;
    std::string input, out;
    std::string dial;  // empty: the old dial file stays
  } cases[] = {
      {{"1234"}, "TELIX.FON", "", "", ""},
      {{"/Ftelix"}, "TELIX.FON", "", "", ""},
      {{"My", "BBS"}, "TELIX.FON", "", "", "MYBBS \n1\nm\nLOGON\n2 \n"},
      {{"My", "BBS", std::string(21, 'x')}, "TELIX.FON", "", "", "MYBBS \n1\nm\nLOGON\n2 \n"},
      {{"-x", "BBS"}, "TELIX.FON", "y\n", "\n\n1 X BBS  ...OK (N)? ", "X BBS\n1\nx\nLOGON\n1 \n"},
      {{"/Fother", "My", "BBS"}, "OTHER.FON", "", "", "MYBBS \n1\nm\nLOGON\n2 \n"},
      {{"-fc:\\dir.x\\tel", "MyBBS"}, "dir.FON", "", "", "MYBBS \n1\nm\nLOGON\n2 \n"},
      {{"MyBBS", "/Fother"}, "TELIX.FON", "", "", ""},  // a later /F is part of the name
  };
  for (const auto& c : cases) {
    testkit::Scratch fresh;
    fresh.write("TELIX.CNF", dostext("baud=2400\n"));
    // Entry 1 has the letters XBBS and entry 2 MYBBS, so the number in the dial file tells which
    // key was searched for.
    fresh.write(c.fonname, fonfile({{"X BBS", "1", 0, "", 'x'},
                                    {"MYBBS D:\\DL2", "2", 0, "", 'm'}}));
    fresh.write("DIAL.STR", "old");
    testkit::Result r = fresh.run(testkit::program("fonpick$"), c.args, "", c.input);
    EXPECT_EQ(r.out, c.out) << c.args[0];
    // No row takes more than one entry, so an expected dial file stands for status 1.
    EXPECT_EQ(r.status, c.dial.empty() ? 0 : 1) << c.args[0];
    EXPECT_EQ(fresh.read("DIAL.STR"), c.dial.empty() ? "old" : dostext(c.dial)) << c.args[0];
  }
}

TEST_F(Fonpick, HeaderCountAndFileLength) {
  std::vector<FonEntry> ten = mybbs({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  // The smaller of the announced count and the whole records in the file decides. A count of 3
  // with two records and 85 bytes, one short of a third, gives 2; a count of 1 with two records
  // gives 1; a header of 63 bytes gives none.
  const struct {
    std::string file;
    int status;
    std::string last;
  } cases[] = {
      // a count of 10 is a line-feed byte: the header is still read whole
      {fonfile(ten), 10, "S10\n1 2 3 4 5 6 7 8 9 10 "},
      {fonheader(3) + fonrecord(ten[0]) + fonrecord(ten[1]) + std::string(85, '\0'), 2,
       "S2\n1 2 "},
      {fonheader(1) + fonrecord(ten[0]) + fonrecord(ten[1]), 1, "S1\n1 "},
      {fonheader(0) + fonrecord(ten[0]), 0, ""},
      {fonheader(5).substr(0, 63), 0, ""},
      {"", 0, ""},
  };
  for (const auto& c : cases) {
    s.write("TELIX.FON", c.file);
    s.write("DIAL.STR", "old");
    testkit::Result r = pick({"MyBBS"});
    EXPECT_EQ(r.status, c.status) << c.last;
    EXPECT_EQ(dial(), c.status ? dostext("MyBBS\n" + std::to_string(c.status) + "\nZ\n" +
                                         c.last + "\n")
                               : "old");
  }
}

TEST_F(Fonpick, VoiceEntrySpellsOutTheNumber) {
  // "L=123456789ABC" splits after 11 characters: L stands for 123456789, and the rest, "ABC", is a
  // code line of its own in which A stands for C. Of five code lines the fifth is not used, so the
  // 5 in 12345 stays as it is.
  const struct {
    const char* txld;  // nullptr: no TX.LD
    std::string number, spelled;
  } cases[] = {
      {nullptr, "L5-1", "L51"},
      {"L=9\n", "L5-1", "951"},
      {"L=9  \t\n", "L5-1", "951"},
      {"X\nL=9\n", "X5X-1", "51"},
      {"L=123456789ABC\n", "LA", "123456789C"},  // 11 characters, the rest next
      {"1=a\n2=b\n3=c\n4=d\n5=e\n", "12345", "abcd5"},
      {"L=0\nL=1\n", "L", "0"},
      {"-=/\n", "1-2 3", "1/23"},
      {"\n\n\nL=9\n", "L", "9"},
  };
  for (const auto& c : cases) {
    testkit::Scratch fresh;
    fresh.write("TELIX.CNF", dostext("baud=2400\n"));
    if (c.txld) fresh.write("TX.LD", dostext(c.txld));
    // The first entry is no voice entry, so the spelled-out number shows that the last entry taken
    // decides the form of the line, even with two taken.
    fresh.write("TELIX.FON", fonfile({{"Sysop", "1", 0, "MYBBS", 'a'},
                                      {"Sysop", c.number, 0, "voice", 'v'}}));
    testkit::Result r = fresh.run(testkit::program("fonpick$"), {"Sysop"});
    EXPECT_EQ(r.status, 2) << c.number;
    EXPECT_EQ(fresh.read("DIAL.STR"), dostext("Sysop\n2\nv\nvoice\n" + c.spelled + "\n\n"))
        << (c.txld ? c.txld : "no TX.LD");
  }
}

TEST_F(Fonpick, FieldsThatFillTheirRecords) {
  // A setting of zero is written as the byte; a name of 25 characters and a
  // script name of 14 with no zero byte stop at their fields.
  std::string rec = fonrecord({std::string(25, 'N'), "1", 0, "ABCDEFGHIJKLMN", '\0'});
  // Offsets 60 to 66 lie between the script field and the setting at 67. Seven bytes replace
  // seven, so the setting stays in its place while no zero byte ends the script name early.
  rec.replace(60, 7, "GARBAGE");
  s.write("TELIX.FON", fonheader(1) + rec);
  testkit::Result r = pick({"NNNNN"});
  EXPECT_EQ(r.status, 1);
  // The zero byte is added as a string of length 1, because a literal would end at it.
  EXPECT_EQ(dial(), dostext(std::string(25, 'N') + "\n1\n" + std::string(1, '\0') +
                            "\nABCDEFGHIJKLM\n1 \n"));
}

TEST_F(Fonpick, AtMostTwoHundredEntriesAreTaken) {
  std::vector<FonEntry> many = mybbs(std::vector<unsigned char>(255, 0));
  fon(many);
  std::string numbers;
  for (int k = 1; k <= 200; ++k) numbers += std::to_string(k) + " ";
  testkit::Result r = pick({"MyBBS"});
  // The count itself is the exit status, and 200 stays clear of the failure codes 253 to 255.
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(dial(), dostext("MyBBS\n200\nZ\nS200\n" + numbers + "\n"));
}

TEST_F(Fonpick, DialFileThatCannotBeWritten) {
  fon(mybbs({0}));
  // A folder in the place of the dial file makes its creation fail, whatever rights the user has.
  s.mkdir("DIAL.STR");
  testkit::Result r = pick({"MyBBS"});
  EXPECT_EQ(r.out, "File DIAL.STR could not be created!\n");
  EXPECT_EQ(r.status, 253);

  // A disk that is full past 3 bytes: the old dial file stays.
  testkit::Scratch full;
  full.write("TELIX.CNF", dostext("baud=2400\n"));
  full.write("TELIX.FON", fonfile(mybbs({0})));
  full.write("DIAL.STR", "the old dial file");
  // The run is not killed at the limit here but sees the write fail, so it can report 253; only
  // the message tells this from a file that could not be created.
  full.limitfilesize(3, false);
  r = full.run(testkit::program("fonpick$"), {"MyBBS"});
  EXPECT_EQ(r.out, "File DIAL.STR could not be written!\n");
  EXPECT_EQ(r.status, 253);
  EXPECT_EQ(full.read("DIAL.STR"), "the old dial file");
}

}  // namespace
}  // namespace fonpick
