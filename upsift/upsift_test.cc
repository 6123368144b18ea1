// The program end to end, in a scratch Telix directory on drive C:.
#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>

#include "testkit/testkit.h"
#include "testkit/texts.h"

namespace {

using testkit::dostext;

// The settings before downdir make the program pass over lines it has no use for.
const char kCnf[] =
    "baud=38400\nport=1\ndowndir=\"C:\\TELIX\\DOWN\\\"\nupdir=\"C:\\TELIX\\UP\"\n";
const std::string& kStart = testkit::kUpsiftStart;
const std::string& kChecking = testkit::kCheckingMybbs;

// Gives each test a new scratch directory with the three folders but no files. A test puts
// TELIX.CNF, PUSH.LST and the catalog in place itself before it calls run; one that it leaves out
// is missing for the program.
class UpsiftRun : public ::testing::Test {
 protected:
  UpsiftRun() {
    s_.mkdir("TELIX/UP");
    s_.mkdir("TELIX/DOWN");
    s_.mkdir("TELIX/CAT");
  }
  // Writes a DOS text file below the Telix directory.
  void put(const std::string& rel, const std::string& text) {
    // Tests write "\n" and the file gets DOS line ends, so expected lists must go through dostext
    // too before they are compared with ul.
    s_.write("TELIX/" + rel, dostext(text));
  }
  // The content does not matter to these tests, only that the file is there.
  void touch(const std::string& rel) { s_.write("TELIX/" + rel, "data"); }
  testkit::Result run(const std::vector<std::string>& args) {
    return s_.run(testkit::program("upsift$"), args, "TELIX", "", "upsift$");
  }
  std::string ul(const std::string& name = "MYBBS.UL") { return s_.read("TELIX/" + name); }

  testkit::Scratch s_;
};

// Eight different names are found in the push list; the catalog takes out OLD and NOTES.TXT, which
// leaves the six of the exit status.
TEST_F(UpsiftRun, BuildsTheUploadListFromThePushListAndTheCatalog) {
  put("TELIX.CNF", kCnf);
  // A.ZIP lies in both directories and is expected from UP. A.ZIPPER is no archive, so it keeps
  // its whole name and stands beside A.
  for (const char* f : {"UP/TOOL.ZIP", "UP/tool.lzh", "DOWN/game.arc", "UP/README.TXT", "UP/A.ZIP",
                        "DOWN/A.ZIP", "UP/A.ZIPPER", "DOWN/OLD.ZIP", "UP/NOTES.TXT",
                        "UP/SHOWN.ZIP"})
    touch(f);
  // With "D:" this fills the 159 characters of a first piece. The "tail" that follows reads as a
  // line of its own, which ends the descriptions of README.TXT.
  const std::string x157(157, 'x');
  // A "P:" or "N:" text goes to the next file found, so the one after notes.txt belongs to SHOWN
  // and the last one to nobody. TOOL.LZH has the same base name as TOOL.ZIP, so it is dropped with
  // its description.
  put("PUSH.LST",
      "Files for my BBSes\n"
      "P:Please put this in the utilities area\n"
      "f:tool.zip\n"
      "D:A handy tool\n"
      "D: with a second line   \n"
      "N:For the games area\n"
      "F:  C:\\TELIX\\DOWN\\GAME.ARC\n"
      "Desc:Space game\n"
      "\n"
      "D:ignored after an empty line\n"
      "F:missing.zip\n"
      "D:ignored, the file is missing\n"
      "F:readme.txt\n"
      "D:" + x157 + "tail\n"
      "D:ignored after the rest of the long line\n"
      "F:TOOL.LZH\n"
      "D:dropped with the duplicate\n"
      "F:a.zip\n"
      "F:a.zipper\n"
      "F:old.zip\n"
      "F:notes.txt\n"
      "P:text for a listed file\n"
      "F:shown.zip\n"
      "P:never used\n");
  // OLD.ARC drops OLD.ZIP because archives go by base name, while TOOL.EXE keeps its whole name
  // and does not match TOOL. SHOWN is listed too but stays, as it has an attached text.
  put("CAT/MYBBS",
      "Files on My BBS\n"
      " OLD.ARC     1234  Old stuff\n"
      "NOTES.TXT    12  Notes\n"
      "   README.TXT  three blanks: no name\n"
      "(TOOL.ZIP)\n"
      "SHOWN.ZIP    99  has an attached text\n"
      "TOOL.EXE     1  not the archive\n");
  auto before = s_.snapshot();
  testkit::Result r = run({"My", "BBS"});
  EXPECT_EQ(kStart + kChecking + "Deleted:\nOLD          NOTES.TXT    ", r.out);
  EXPECT_EQ(6, r.status);
  EXPECT_EQ(dostext("F:C:\\TELIX\\UP\\A.ZIP\n"
                    "F:C:\\TELIX\\UP\\A.ZIPPER\n"
                    "P:For the games area\n"
                    "F:C:\\TELIX\\DOWN\\GAME.ARC\n"
                    "D:Space game\n"
                    "F:C:\\TELIX\\UP\\README.TXT\n"
                    "D:" + x157 + "\n"
                    "P:text for a listed file\n"
                    "F:C:\\TELIX\\UP\\SHOWN.ZIP\n"
                    "P:Please put this in the utilities area\n"
                    "F:C:\\TELIX\\UP\\TOOL.ZIP\n"
                    "D:A handy tool\n"
                    "D: with a second line\n"),
            ul());
  auto after = s_.snapshot();
  // The list is the one file that may differ; with it taken out, the trees must be equal.
  after.erase("TELIX/MYBBS.UL");
  EXPECT_EQ(before, after);
}

TEST_F(UpsiftRun, ReportsEveryCatalogHitAndWritesAnEmptyList) {
  put("TELIX.CNF", kCnf);
  std::string push;
  for (const char* f : {"G.ZIP", "A.ZIP", "ABCDEFGH.TXT", "C.ARC", "D.LZH", "E.ZOO", "F.ZIP"}) {
    touch(std::string("UP/") + f);
    push += std::string("F:") + f + "\nD:gone\n";
  }
  put("PUSH.LST", push);
  // Names are found behind several kinds of one or two leading characters, and by base name
  // whatever the archive's extension: C.ZIP drops C.ARC.
  put("CAT/MYBBS",
      "A.ZIP\nI ABCDEFGH.TXT\n C.ZIP\n  D.ARC\n -E.LZH\nI*F.ZOO\nG.ZIP\n*A.ZIP\nI-a.zip\na.arc\n");
  // An old list that must give way to the empty one.
  put("MYBBS.UL", "F:C:\\OLD.ZIP\n");
  testkit::Result r = run({"mybbs"});
  // Each name is padded to 13 columns, six to a line. A is printed again for a later hit although
  // it was dropped before.
  EXPECT_EQ(kStart + kChecking +
                "Deleted:\n"
                "A            ABCDEFGH.TXT C            D            E            F            \n"
                "G            A            A            ",
            r.out);
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("", ul());
}

TEST_F(UpsiftRun, SkipsFileLinesThatDoNotFitWithAMessage) {
  const std::string up = "C:\\TELIX\\" + std::string(49, 'U');  // 59 with its backslash
  put("TELIX.CNF", "downdir=\"C:\\TELIX\\DOWN\"\nupdir=\"" + up + "\"\n");
  const std::string d59 = "C:\\" + std::string(55, 'L') + "\\";
  // "C:\", 56 letters and the backslash make 60, one more than the 59 of the path above.
  const std::string d60 = "C:\\" + std::string(56, 'M') + "\\";
  s_.mkdir("TELIX/" + std::string(49, 'U'));
  s_.mkdir(std::string(55, 'L'));
  s_.mkdir(std::string(56, 'M'));
  touch(std::string(49, 'U') + "/ABCDEFGH.ZIP");
  // The file exists, so its line can be skipped only for the length of its name.
  touch(std::string(49, 'U') + "/ABCDEFGHI.ZIP");
  s_.write(std::string(55, 'L') + "/X.ZIP", "data");
  s_.write(std::string(56, 'M') + "/X.ZIP", "data");
  // Makes the cut path below name a real file: "F:", 142 blanks and the 15 characters of
  // C:\TELIX\DOWN\T are 159. A program that used the cut name would list T.
  touch("DOWN/T");
  // The first 159 characters of this line name C:\TELIX\DOWN\T.
  const std::string cut = "F:" + std::string(142, ' ') + "C:\\TELIX\\DOWN\\TOOLBOX.ZIP";
  // Three file lines are skipped before X.ZIP, and the "P:" text must wait through all of them.
  put("PUSH.LST", "P:held for the next file found\n"
                  "F:abcdefghi.zip\n"
                  "D:skipped\n"
                  "F:" + d60 + "X.ZIP\n" +
                  cut + "\n"
                  "F:" + d59 + "X.ZIP\n"
                  "F:abcdefgh.zip\n");
  put("CAT/MYBBS", "");
  testkit::Result r = run({"MyBBS"});
  EXPECT_EQ(kStart +
                "Name too long in PUSH.LST, skipped: ABCDEFGHI.ZIP\n"
                "Name too long in PUSH.LST, skipped: " + d60 + "X.ZIP\n"
                "Line too long in PUSH.LST, skipped: C:\\TELIX\\DOWN\\T\n" +
                kChecking,
            r.out);
  EXPECT_EQ(2, r.status);
  // ABCDEFGH comes first although it was pushed last: the list goes by name, not by the order of
  // the push list.
  EXPECT_EQ(dostext("F:" + up + "\\ABCDEFGH.ZIP\n"
                    "P:held for the next file found\n"
                    "F:" + d59 + "X.ZIP\n"),
            ul());
}

TEST_F(UpsiftRun, TheStatusStopsAt254ButTheListHoldsEveryFile) {
  put("TELIX.CNF", kCnf);
  std::string push, want;
  // 256 is the count that would read as 0 in an eight-bit exit status. Numbers from 1001 to 1256
  // have equal width, so the order of the loop is the order of the names.
  for (int i = 1; i <= 256; ++i) {
    std::string name = "F" + std::to_string(1000 + i) + ".TXT";
    touch("UP/" + name);
    push += "F:" + name + "\n";
    want += "F:C:\\TELIX\\UP\\" + name + "\n";
  }
  put("PUSH.LST", push);
  put("CAT/MYBBS", "");
  testkit::Result r = run({"MYBBS"});
  EXPECT_EQ(kStart + kChecking, r.out);
  EXPECT_EQ(254, r.status);
  EXPECT_EQ(dostext(want), ul());
}

// A list many times longer than what is written at once arrives whole and
// in order, with the files the catalog lists left out.
TEST_F(UpsiftRun, WritesALongUploadListWhole) {
  put("TELIX.CNF", kCnf);
  std::string push, cat, want;
  // The 1200 files kept make more than 150,000 bytes of text, so the list takes more than two
  // pieces of kListPiece.
  for (int i = 0; i < 1500; ++i) {
    std::string name = "G" + std::to_string(10000 + i) + ".ZIP";
    // The letter and the number change from file to file, so a piece that is lost, repeated or out
    // of place shows in the compare.
    std::string desc = std::string(100, static_cast<char>('a' + i % 26)) + std::to_string(i);
    touch((i % 2 ? "UP/" : "DOWN/") + name);
    push += "F:" + name + "\nD:" + desc + "\n";
    // Every fifth file is listed, 300 in all, and must be missing from the whole list and not just
    // from its start.
    if (i % 5 == 0) {
      cat += name + "   1234 01-01-90  Listed\n";
      continue;
    }
    want += std::string("F:C:\\TELIX\\") + (i % 2 ? "UP" : "DOWN") + "\\" + name + "\nD:" + desc + "\n";
  }
  put("PUSH.LST", push);
  put("CAT/MYBBS", cat);
  testkit::Result r = run({"MYBBS"});
  EXPECT_EQ(254, r.status);
  EXPECT_EQ(dostext(want), ul());
}

TEST_F(UpsiftRun, EachFailureEndsWithItsMessageAndChangesNothing) {
  const std::string push = "F:tool.zip\n";
  // Every line fails to name a file in its own way: a missing one, a folder, nothing at all, a
  // directory without a name, and a folder by its full path.
  const std::string nothing =
      "F:missing.zip\nF:folder.zip\nF:\nF:C:\\TELIX\\UP\\\nF:C:\\TELIX\\UP\\FOLDER.ZIP\nD:x\n";
  // An input without a value is not written, so it is missing; an empty string makes an empty
  // file.
  const std::optional<std::string> none;
  struct Case {
    std::vector<std::string> args;
    std::optional<std::string> cnf, push, cat;
    std::string out;
  } cases[] = {
      {{}, kCnf, push, "", "To run: upsift$ <BBSname>"},
      {{"MyBBS"}, kCnf, none, "", kStart + "Couldn't find PUSH.LST!\n"},
      {{"MyBBS"}, kCnf, nothing, "", kStart + "Error in PUSH.LST? No files Found to Upload!\n"},
      {{"MyBBS"}, kCnf, "", "", kStart + "Error in PUSH.LST? No files Found to Upload!\n"},
      {{"MyBBS"}, kCnf, push, none, kStart + kChecking + "Couldn't find CAT\\MYBBS!\n"},
      {{"1", "2"}, kCnf, push, "", kStart + "\nChecking BBS list file .\nCouldn't find CAT\\!\n"},
      {{"The", "Best", "BBS"}, kCnf, push, "",
       kStart + "\nChecking BBS list file THEBESTB.\nCouldn't create THEBESTB.UL!\n"},
  };
  touch("UP/TOOL.ZIP");
  s_.mkdir("TELIX/UP/FOLDER.ZIP");
  // A folder in the place of the list makes its creation fail. The key is the first eight letters
  // of THEBESTBBS, and its catalog below lets the run get that far.
  s_.mkdir("TELIX/THEBESTB.UL");
  put("CAT/THEBESTB", "");
  // An earlier list that each failure must leave as it was.
  put("MYBBS.UL", "F:C:\\OLD.ZIP\n");
  for (const Case& c : cases) {
    // Clears the inputs of the case before, or a missing file would still be there from it.
    for (const char* f : {"TELIX.CNF", "PUSH.LST", "CAT/MYBBS"}) ::unlink(s_.path(std::string("TELIX/") + f).c_str());
    if (c.cnf) put("TELIX.CNF", *c.cnf);
    if (c.push) put("PUSH.LST", *c.push);
    if (c.cat) put("CAT/MYBBS", *c.cat);
    // Taken after the inputs are laid, so that only changes made by the run count.
    auto before = s_.snapshot();
    testkit::Result r = run(c.args);
    EXPECT_EQ(c.out, r.out);
    EXPECT_EQ(255, r.status) << c.out;
    EXPECT_EQ(before, s_.snapshot()) << c.out;
  }
}

TEST_F(UpsiftRun, ALostWriteOfTheUploadListIsAFailure) {
  put("TELIX.CNF", kCnf);
  touch("UP/TOOL.ZIP");
  put("PUSH.LST", "F:tool.zip\n");
  put("CAT/MYBBS", "");
  // The one line of the list needs 24 bytes, so its write cannot succeed. With false the write
  // fails and the program can report it, instead of being killed.
  s_.limitfilesize(3, false);  // a disk that is full past 3 bytes
  testkit::Result r = run({"MYBBS"});
  EXPECT_EQ(kStart + kChecking + "\nCouldn't write MYBBS.UL!\n", r.out);
  EXPECT_EQ(255, r.status);
}

}  // namespace
