#include "catadd/catadd.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

#include "testkit/faultwalk.h"
#include "testkit/testkit.h"

namespace {

using testkit::dostext;

// GoogleTest builds a new fixture object for every test, so no log or catalog carries over from
// one test to the next. Tests that need another folder layout call s_.run themselves instead of
// catadd().
class CataddTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s_.mkdir("TELIX/LOG");
    s_.mkdir("TELIX/CAT");
  }
  testkit::Result catadd(const std::vector<std::string>& args) {
    return s_.run(testkit::program("catadd$"), args, "TELIX");
  }
  testkit::Scratch s_;
};

// One line for each outcome of the entry test. The greeting and README have no dot in their name
// field, and the "Uploaded by" line starts beyond column 30 but holds the barred text. In "
// -TOOL.ARC" the two marker characters are skipped, and the 12 characters after them trim to
// "TOOL.ARC", whose dot at index 4 is just within the last four.
const char kCapture[] =
    "Welcome to the board\n"
    "FILE1.ZIP     123456  05-12-91  First file\n"
    "                                 second line of its text\n"
    "                                 Uploaded by SOMEONE\n"
    " -TOOL.ARC    2000  A tool\n"
    "README        10  no dot\n";

const char kEntries[] =
    "FILE1.ZIP     123456  05-12-91  First file\n"
    "                                 second line of its text\n"
    " -TOOL.ARC    2000  A tool\n";

TEST_F(CataddTest, AppendsTheCaptureToTheLogAndItsEntriesToTheCatalog) {
  s_.write("TELIX/LOG/TEMP.OMX", dostext(kCapture));
  testkit::Result r = catadd({"mybbs"});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("", r.out);
  EXPECT_EQ(dostext(kCapture), s_.read("TELIX/LOG/MYBBS"));
  EXPECT_EQ(dostext(kEntries), s_.read("TELIX/CAT/MYBBS"));
  // A second run appends again, with nothing between.
  EXPECT_EQ(0, catadd({"MyBbs"}).status);
  // "mybbs" and "MyBbs" both fold to MYBBS, so the second run finds the files of the first.
  EXPECT_EQ(dostext(std::string(kCapture) + kCapture), s_.read("TELIX/LOG/MYBBS"));
  EXPECT_EQ(dostext(std::string(kEntries) + kEntries), s_.read("TELIX/CAT/MYBBS"));
  // The capture itself is left as it was, which is why the second run could append the same text
  // again.
  EXPECT_EQ(dostext(kCapture), s_.read("TELIX/LOG/TEMP.OMX"));
}

TEST_F(CataddTest, OnlyTheFirstWordIsTheKeyFoldedButNotFiltered) {
  // "A.B" is the shortest kind of entry: its last visible character is at index 2, the least that
  // isentry accepts.
  s_.write("TELIX/LOG/TEMP.OMX", "A.B\r\n");
  EXPECT_EQ(0, catadd({"My", "BBS"}).status);
  EXPECT_EQ("A.B\r\n", s_.read("TELIX/CAT/MY"));
  EXPECT_EQ(0, catadd({"bbs-99"}).status);
  EXPECT_EQ("A.B\r\n", s_.read("TELIX/CAT/BBS-99"));
}

TEST_F(CataddTest, UsageWithoutArgument) {
  testkit::Result r = s_.run(testkit::program("catadd$"), {}, "TELIX", "", "catadd$");
  // 255 is how an exit code of -1 appears once the system has cut it to one byte.
  EXPECT_EQ(255, r.status);
  EXPECT_EQ("To run: catadd$ <BBSname>", r.out);
}

// The appended lines start after a trailing Ctrl-Z is written over, on a
// line of their own: CR LF comes first when the byte before them is not a
// line feed (a line cut by a killed run, a last line without its end).
TEST_F(CataddTest, AppendsOverATrailingCtrlZOnALineOfItsOwn) {
  struct Case { std::string before, after; } cases[] = {
      {"OLD.ZIP\r\n\x1A", "OLD.ZIP\r\nA.B\r\n"},
      {"OLD.ZIP\r\n", "OLD.ZIP\r\nA.B\r\n"},
      {"\x1A", "A.B\r\n"},
      {"", "A.B\r\n"},
      {"X\x1A", "X\r\nA.B\r\n"},
      {"AB", "AB\r\nA.B\r\n"},
      {"OLD.ZIP\n", "OLD.ZIP\nA.B\r\n"},
      {"AB\r", "AB\r\r\nA.B\r\n"},
      // A Ctrl-Z among the last four bytes but not last: writing begins at
      // it, so the appended lines stay readable.
      {"OLD.ZIP\x1A\r\n", "OLD.ZIP\r\nA.B\r\n"},
      {"OLD.ZIP\r\n\x1A\x1A", "OLD.ZIP\r\nA.B\r\n"},
      {"\x1A" "OLD.ZIP\r\n", "\x1A" "OLD.ZIP\r\nA.B\r\n"},  // not among the last four
  };
  s_.write("TELIX/LOG/TEMP.OMX", "A.B\r\n");
  for (const Case& c : cases) {
    s_.write("TELIX/CAT/X", c.before);
    EXPECT_EQ(0, catadd({"x"}).status);
    EXPECT_EQ(c.after, s_.read("TELIX/CAT/X")) << testing::PrintToString(c.before);
  }
}

TEST_F(CataddTest, AnEmptyCaptureCreatesEmptyFilesAndKeepsACtrlZ) {
  s_.write("TELIX/LOG/TEMP.OMX", "");
  s_.write("TELIX/CAT/OLD", "A.B\r\n\x1A");
  s_.write("TELIX/CAT/CUT", "A.B\x1A");
  EXPECT_EQ(0, catadd({"new"}).status);
  EXPECT_EQ(0, catadd({"old"}).status);
  EXPECT_EQ(0, catadd({"cut"}).status);
  EXPECT_TRUE(s_.exists("TELIX/LOG/NEW"));
  EXPECT_EQ("", s_.read("TELIX/CAT/NEW"));
  EXPECT_EQ("A.B\r\n\x1A", s_.read("TELIX/CAT/OLD"));
  EXPECT_EQ("A.B\x1A", s_.read("TELIX/CAT/CUT"));  // nothing appended, nothing added
}

TEST_F(CataddTest, LongLinesArriveInPiecesOfAHundredAndFiftyNine) {
  // 200 characters: a piece of 159 that is an entry, then 41 that start
  // with blanks beyond column 30 and so are a continuation.
  std::string line = "LONG.ZIP" + std::string(151, ' ') + std::string(35, ' ') + "tail";
  // The parts so far make 8 + 151 + 35 + 4 = 198 characters, so two x's are added. The second
  // piece then has 35 blanks, "tail" and "xx", 41 in all.
  line += std::string(200 - line.size(), 'x');
  s_.write("TELIX/LOG/TEMP.OMX", line + "\r\n");
  EXPECT_EQ(0, catadd({"k"}).status);
  EXPECT_EQ(line + "\r\n", s_.read("TELIX/LOG/K"));
  std::string first = line.substr(0, 159), rest = line.substr(159);
  // The log joins the pieces again unchanged, but the catalog ends each kept piece with a line end
  // of its own, so one long line becomes two.
  EXPECT_EQ(first + "\r\n" + rest + "\r\n", s_.read("TELIX/CAT/K"));
}

TEST_F(CataddTest, CaptureBytesPassThroughAsReadInTextMode) {
  // A lone LF becomes CR LF, a lone CR stays, a zero byte ends its line's
  // used part (the next line follows directly), a Ctrl-Z ends the capture.
  s_.write("TELIX/LOG/TEMP.OMX",
           std::string("A.B\nC\rD.E\r\nF.G\0junk\r\nH.I\r\n\x1AJ.K\r\n", 28));
  EXPECT_EQ(0, catadd({"k"}).status);
  // The line end after "junk" lies behind the zero byte and is lost with it, so "H.I" follows
  // "F.G" directly in the log.
  EXPECT_EQ("A.B\r\nC\rD.E\r\nF.GH.I\r\n", s_.read("TELIX/LOG/K"));
  // The catalog adds the line end itself, so here "F.G" and "H.I" stay apart. "C\rD.E" counts as
  // one entry, since a CR within the field is not a blank.
  EXPECT_EQ("A.B\r\nC\rD.E\r\nF.G\r\nH.I\r\n", s_.read("TELIX/CAT/K"));
}

// A capture of some megabyte, every kind of line over and over with
// lengths that move the lines across the edges of the read blocks: plain
// lines and the lines the text-mode rules change come out as each alone
// would.
TEST_F(CataddTest, ALargeCaptureOfEveryKindOfLine) {
  std::string capture, log, cat;
  // |bytes| in the capture; |logged| in the log; |listed| in the catalog.
  auto add = [&](const std::string& bytes, const std::string& logged, const std::string& listed) {
    capture += bytes;
    log += logged;
    cat += listed;
  };
  const std::string longline = "LONG.ZIP" + std::string(186, ' ') + "tailxx";  // 200 characters
  for (int i = 0; capture.size() < (3u << 19); ++i) {
    std::string words(static_cast<size_t>(i % 37), 'w');
    std::string entry = "FILE" + std::to_string(i % 10000) + ".ZIP";
    entry += std::string(13 - entry.size(), ' ') + "12345 " + words;
    std::string more = std::string(31, ' ') + "more " + words;
    add(entry + "\r\n", entry + "\r\n", entry + "\r\n");
    add("Page header " + words + "\r\n", "Page header " + words + "\r\n", "");
    add(more + "\r\n", more + "\r\n", more + "\r\n");
    if (i % 3 == 0) add(entry + "\n", entry + "\r\n", entry + "\r\n");  // a lone LF
    if (i % 5 == 0) add(std::string(31, ' ') + "Uploaded by ME\r\n", std::string(31, ' ') + "Uploaded by ME\r\n", "");
    if (i % 7 == 0) add(entry + std::string("\0junk\r\n", 7), entry, entry + "\r\n");  // cut at the zero
    if (i % 11 == 0)
      add(longline + "\r\n", longline + "\r\n",
          longline.substr(0, 159) + "\r\n" + longline.substr(159) + "\r\n");
    if (i % 13 == 0) add("Page\rtwo\r\n", "Page\rtwo\r\n", "");  // a lone CR is an ordinary byte
  }
  add("LAST.ZIP     1 x\r\n\x1A", "LAST.ZIP     1 x\r\n", "LAST.ZIP     1 x\r\n");
  capture += "JUNK.ZIP     1 x\r\n";  // after the Ctrl-Z: never read
  s_.write("TELIX/LOG/TEMP.OMX", capture);
  EXPECT_EQ(0, catadd({"k"}).status);
  EXPECT_TRUE(s_.read("TELIX/LOG/K") == log) << "the log differs";
  EXPECT_TRUE(s_.read("TELIX/CAT/K") == cat) << "the catalog differs";
}

TEST_F(CataddTest, ALowerCaseCatFolderIsUsed) {
  s_.mkdir("T2/log");
  s_.mkdir("T2/cat");
  s_.write("T2/log/temp.omx", "A.B\r\n");
  s_.write("T2/cat/Mybbs", "");
  EXPECT_EQ(0, s_.run(testkit::program("catadd$"), {"mybbs"}, "T2").status);
  // An existing catalog is found whatever its case and keeps its name, while the log, which did
  // not exist, is created in upper case.
  EXPECT_EQ("A.B\r\n", s_.read("T2/cat/Mybbs"));
  EXPECT_EQ("A.B\r\n", s_.read("T2/log/MYBBS"));
}

TEST_F(CataddTest, ACatalogOnDriveDIsReachedThroughTheDriveMap) {
  s_.mkdir("d/TELIX/LOG");
  s_.mkdir("d/TELIX/CAT");
  s_.write("d/TELIX/LOG/TEMP.OMX", "A.B\r\n");
  // The variable ties drive D to the host folder "d", and the run starts inside that folder.
  s_.set("OMBRIX_DRIVE_D", s_.path("d"));
  EXPECT_EQ(0, s_.run(testkit::program("catadd$"), {"mybbs"}, "d/TELIX").status);
  EXPECT_EQ("A.B\r\n", s_.read("d/TELIX/CAT/MYBBS"));
}

TEST_F(CataddTest, FailuresTouchNothing) {
  auto before = s_.snapshot();
  testkit::Result none = catadd({"mybbs"});
  EXPECT_EQ(255, none.status);
  EXPECT_EQ("Couldn't find LOG\\TEMP.OMX!\n", none.err);
  EXPECT_EQ(before, s_.snapshot());
  s_.write("TELIX/LOG/TEMP.OMX", "A.B\r\n");
  before = s_.snapshot();
  // Keys that would write outside LOG and CAT, or into the capture itself.
  for (const std::string& key : std::vector<std::string>{"..\\X", "../X", "C:X", "\\TMP", ".", "..", "temp.omx",
                          "Temp.Omx", std::string(62, 'A')}) {
    testkit::Result r = catadd({key});
    EXPECT_EQ(255, r.status) << key;
    EXPECT_EQ("", r.out) << key;
    EXPECT_EQ(1, std::count(r.err.begin(), r.err.end(), '\n')) << key;
    EXPECT_EQ(0u, r.err.find("Key ")) << key;
    EXPECT_EQ(before, s_.snapshot()) << key;
  }
  EXPECT_EQ(0, catadd({std::string(61, 'A')}).status);
}

TEST_F(CataddTest, AMissingCatalogFolderFailsAndLeavesNoLog) {
  s_.mkdir("T3/LOG");
  s_.write("T3/LOG/TEMP.OMX", "A.B\r\n");
  auto before = s_.snapshot();
  testkit::Result r = s_.run(testkit::program("catadd$"), {"k"}, "T3");
  EXPECT_EQ(255, r.status);
  EXPECT_EQ("Couldn't find the CAT folder!\n", r.err);
  EXPECT_EQ(before, s_.snapshot());
}

TEST_F(CataddTest, ALogThatCannotBeOpenedFails) {
  s_.write("TELIX/LOG/TEMP.OMX", "A.B\r\n");
  s_.mkdir("TELIX/LOG/K");  // a folder where the log should be
  auto before = s_.snapshot();
  EXPECT_EQ(255, catadd({"k"}).status);
  // The equal snapshot also shows that no catalog K was created once the log had failed.
  EXPECT_EQ(before, s_.snapshot());
}

// The capture of one call: |lines| listing lines and as many others, some
// MB in all, so that the files are written in several blocks.
std::string bigcapture(int lines) {
  std::string capture;
  for (int i = 0; i < lines; ++i)
    capture += "FILE" + std::to_string(i) + ".ZIP     12345  a file\r\nPage " + std::to_string(i) + "\r\n";
  return capture;
}

std::string entriesof(int lines) {
  std::string entries;
  for (int i = 0; i < lines; ++i) entries += "FILE" + std::to_string(i) + ".ZIP     12345  a file\r\n";
  return entries;
}

// Runs for one BBS at once take turns: every run's capture and entries
// arrive whole, one run after the other.
TEST_F(CataddTest, RunsAtOnceTakeTurns) {
  const int kRuns = 4;
  s_.write("TELIX/LOG/TEMP.OMX", bigcapture(20000));
  s_.write("TELIX/CAT/K", "OLD.ZIP\r\n");
  std::vector<testkit::Result> results(kRuns);
  std::vector<std::thread> runs;
  for (int i = 0; i < kRuns; ++i)
    runs.emplace_back([&, i] { results[static_cast<size_t>(i)] = catadd({"k"}); });
  for (std::thread& t : runs) t.join();
  std::string log, cat = "OLD.ZIP\r\n";
  for (const testkit::Result& r : results) {
    EXPECT_EQ(0, r.status);
    EXPECT_EQ("", r.err);
    log += bigcapture(20000);
    cat += entriesof(20000);
  }
  EXPECT_TRUE(s_.read("TELIX/LOG/K") == log) << "the log lost or spliced lines";
  EXPECT_TRUE(s_.read("TELIX/CAT/K") == cat) << "the catalog lost or spliced lines";
}

// Both files are locked for the run: the log first, then the catalog.
TEST_F(CataddTest, ALockThatFailsIsTold) {
  s_.write("TELIX/LOG/TEMP.OMX", "A.B\r\n");
  s_.write("TELIX/LOG/K", "old\r\n");
  s_.write("TELIX/CAT/K", "OLD.ZIP\r\n");
  auto before = s_.snapshot();
  for (const char* file : {"LOG", "CAT"}) {
    s_.set("OMBRIX_FAULT", std::string("lock:") + (file[0] == 'L' ? "1" : "2") + ":ENOLCK");
    testkit::Result r = catadd({"k"});
    EXPECT_EQ(255, r.status) << file;
    EXPECT_EQ("cannot lock " + std::string(file) + "\\K: No locks available\n", r.err);
    EXPECT_EQ(before, s_.snapshot()) << file;
  }
}

// Where the catalog folder is the log folder (a link), the log and the
// catalog are one file: the run would wait for its own lock. It fails and
// says why, and leaves the file as it was.
TEST_F(CataddTest, ALogThatIsAlsoTheCatalogFailsInsteadOfWaiting) {
  s_.write("TELIX/LOG/TEMP.OMX", "A.B\r\n");
  s_.write("TELIX/LOG/K", "old\r\n");
  ASSERT_EQ(0, rmdir(s_.path("TELIX/CAT").c_str()));
  s_.symlink("TELIX/CAT", s_.path("TELIX/LOG"));
  auto before = s_.snapshot();
  testkit::Result r = catadd({"k"});
  EXPECT_EQ(255, r.status);
  EXPECT_EQ("cannot lock CAT\\K: Resource deadlock avoided\n", r.err);
  EXPECT_EQ(before, s_.snapshot());
}

// A catalog that is there but cannot be opened is the failure it is: it is
// never made anew, empty.
TEST_F(CataddTest, ACatalogThatCannotBeOpenedIsKept) {
  s_.write("TELIX/LOG/TEMP.OMX", "A.B\r\n");
  s_.write("TELIX/LOG/K", "old\r\n");
  s_.write("TELIX/CAT/K", "OLD.ZIP\r\n");
  auto before = s_.snapshot();
  s_.set("OMBRIX_FAULT", "open:3:EACCES");  // the capture, the log, the catalog
  testkit::Result r = catadd({"k"});
  EXPECT_EQ(255, r.status);
  EXPECT_EQ("", r.out);
  EXPECT_EQ("cannot open CAT\\K: Permission denied\n", r.err);
  EXPECT_EQ(before, s_.snapshot());
}

// A run killed part way leaves the catalog cut in a line; the next run's
// lines still stand alone, each on a line of its own.
TEST_F(CataddTest, AfterAKilledRunTheNextRunStartsOnANewLine) {
  s_.write("TELIX/LOG/TEMP.OMX", bigcapture(20000));
  s_.symlink("TELIX/LOG/K", "/dev/null");  // a log that no size limit stops
  std::string old;
  while (old.size() < 200000) old += "OLD" + std::to_string(old.size()) + ".ZIP  1  x\r\n";
  for (size_t killedat : {250000u, 400001u}) {
    SCOPED_TRACE(killedat);
    s_.write("TELIX/CAT/K", old);
    s_.limitfilesize(killedat);  // the write that passes it kills the run
    EXPECT_EQ(-1, catadd({"k"}).status);
    s_.limitfilesize(0);
    std::string cut = s_.read("TELIX/CAT/K");
    ASSERT_EQ(killedat, cut.size());
    ASSERT_NE('\n', cut.back());
    EXPECT_EQ(0, catadd({"k"}).status);
    std::string cat = s_.read("TELIX/CAT/K");
    std::string lines = entriesof(20000);
    ASSERT_LT(cut.size() + lines.size(), cat.size() + 1);
    EXPECT_EQ(0, cat.compare(0, cut.size(), cut));
    EXPECT_TRUE(cat.compare(cat.size() - lines.size(), lines.size(), lines) == 0);
    EXPECT_EQ('\n', cat[cat.size() - lines.size() - 1]);
  }
}

// A capture that cannot be read to its end files nothing.
TEST_F(CataddTest, AReadErrorOnTheCaptureFilesNothing) {
  s_.write("TELIX/LOG/TEMP.OMX", bigcapture(20000));
  s_.write("TELIX/LOG/K", "old\r\n");
  s_.write("TELIX/CAT/K", "OLD.ZIP\r\n\x1A");
  auto before = s_.snapshot("TELIX");
  s_.set("OMBRIX_FAULT", "read:4:EIO");  // the capture's second block
  s_.set("OMBRIX_FAULT_LOG", s_.path("fault.log"));
  testkit::Result r = catadd({"k"});
  EXPECT_EQ("failed read LOG\\TEMP.OMX\n", s_.read("fault.log").substr(2));
  EXPECT_EQ(255, r.status);
  EXPECT_EQ("cannot read LOG\\TEMP.OMX: Input/output error\n", r.err);
  EXPECT_EQ("", testkit::difference(s_.snapshot("TELIX"), before));
}

// Every host operation of a run is made to fail in turn. Each failed run
// ends with 255 and one line, and leaves the log and the catalog as they
// were, a Ctrl-Z written over included; only a failed close, after every
// byte reached both files, leaves them filed. The first run that meets no
// failure files the call as a run without faults does.
TEST_F(CataddTest, AFailureAnywherePutsBothFilesBack) {
  struct Start { const char* what; testkit::Changes files; std::string log, cat; } starts[] = {
      {"files there", {{"TELIX/LOG/K", "old\r\n"}, {"TELIX/CAT/K", "OLD.ZIP\r\n\x1A"}},
       "old\r\n", "OLD.ZIP\r\n"},
      {"files made by the run", {}, "", ""},
  };
  for (const Start& start : starts) {
    SCOPED_TRACE(start.what);
    testkit::Walk walk{testkit::changed({{"TELIX/", ""},
                                         {"TELIX/LOG/", ""},
                                         {"TELIX/CAT/", ""},
                                         {"TELIX/LOG/TEMP.OMX", bigcapture(20000)}},
                                        start.files),
                       "catadd$", {"k"}, "TELIX"};
    testkit::Files filed = testkit::changed(
        walk.files, {{"TELIX/LOG/K", start.log + bigcapture(20000)},
                     {"TELIX/CAT/K", start.cat + entriesof(20000)}});
    int runs = testkit::faultwalk(walk, [&](const testkit::Point& p, const testkit::Scratch& s,
                                            const testkit::Result& r) {
      if (p.failed.empty()) {
        EXPECT_EQ(0, r.status);
        EXPECT_EQ("", r.err);
        EXPECT_EQ("", testkit::difference(s.snapshot(), filed));
        return;
      }
      EXPECT_EQ(255, r.status) << p.failed;
      EXPECT_EQ(1, std::count(r.err.begin(), r.err.end(), '\n')) << p.failed << r.err;
      bool closed = p.failed.compare(0, 6, "close ") == 0;
      EXPECT_EQ("", testkit::difference(s.snapshot(), closed ? filed : walk.files)) << p.failed;
    });
    EXPECT_LT(10, runs);
  }
}

}  // namespace
