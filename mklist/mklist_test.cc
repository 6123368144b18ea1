// The built program, run in a scratch drive C: on a listing file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testkit/testkit.h"

namespace {

using namespace std::string_literals;
using testkit::dostext;

// The messages name the listing in upper case although the tests pass "bbs.lst", and they go to
// standard error, apart from the push list.
const std::string kMade = "\nMaking push list from BBS.LST.\n";

// Lays |listing| down byte for byte as BBS.LST and runs the program on it. Nothing is converted
// here: callers wrap the text in dostext() where lines are to end in CR LF, and otherwise give the
// line ends themselves. Naming an |outfile| sends standard output there.
testkit::Result runon(testkit::Scratch& s, const std::string& listing,
                      const std::string& outfile = "") {
  s.write("BBS.LST", listing);
  return s.run(testkit::program("mklist"), {"bbs.lst"}, "", "", "", outfile);
}

struct Case {
  const char* what;
  // A row with a zero byte needs the "s" literal suffix; a plain literal would stop at that byte.
  std::string listing;  // the bytes of the listing file
  std::string out;      // the push list, with "\n" for CR LF
};

std::vector<Case> cases() {
  // The eight characters of "A.ZIP 1 " and these 151 make 159, exactly kLineLimit; with one fewer,
  // the line end still fits into the same piece.
  const std::string x151(151, 'x');
  // Each row is a run of its own, so nodesc starts out set. Whether a line ends the description
  // shows only in the lines after it, hence the closing "later", "gone" and "kept" lines. The
  // columns "1.2m 05-12-91 3 4 Desc", traced: "1" is a run and the dot ending it is passed, "2" is
  // the second run and its "m" raises the limit to four, the date and "3" use that up, so "4"
  // starts the description. After a line of 159 the line end arrives alone, as an empty line,
  // which sets nodesc.
  return {
      {"entry with size", dostext("FILE1.ZIP  123456  Description one\n"),
       "F:FILE1.ZIP\nD:Description one\n"},
      {"date is one run; third run starts the description",
       dostext("FILE2.ZIP 12345 05-12-91 3D demo\n"),
       "F:FILE2.ZIP\nD:3D demo\n"},
      {"k allows a third run", dostext("FILE3.ARC 97k 05-12-91 12 Third\n"),
       "F:FILE3.ARC\nD:Third\n"},
      {"m allows a fourth run",
       dostext("FILE.ZIP 1.2m 05-12-91 3 4 Desc\n"), "F:FILE.ZIP\nD:4 Desc\n"},
      {"bar and the blank after it are passed",
       dostext("FILE4.ZIP 1234 | Fourth\n"), "F:FILE4.ZIP\nD:Fourth\n"},
      {"other character after the size starts the description",
       dostext("NEW.ZIP 100 *NEW* Tool\n"), "F:NEW.ZIP\nD:*NEW* Tool\n"},
      {"name keeps its case, description its bytes",
       dostext("file.zip 1 Caf\x82 \x91 ok\n"), "F:file.zip\nD:Caf\x82 \x91 ok\n"},
      {"continuation after an entry with no description",
       dostext("FILE5.ZIP 1234\n          more text\n"),
       "F:FILE5.ZIP\nD:more text\n"},
      {"one blank starts a continuation line",
       dostext("A.ZIP 1 a\n b\n"), "F:A.ZIP\nD:a\nD:b\n"},
      {"bar in a continuation line", dostext("A.ZIP 1 a\n   | b c\n   |x\n"),
       "F:A.ZIP\nD:a\nD:b c\n"},
      {"I and a blank are a marker", dostext("I FILE6.ZIP 2000 Sixth\n"),
       "F:FILE6.ZIP\nD:Sixth\n"},
      {"I and a dash are a marker", dostext("I-FILE6.ZIP 2000 Sixth\n"),
       "F:FILE6.ZIP\nD:Sixth\n"},
      {"two blanks are a marker, not a continuation",
       dostext("A.ZIP 1 a\n  B.ZIP 2 b\n  tail\n"),
       "F:A.ZIP\nD:a\nF:B.ZIP\nD:b\n"},
      {"header line ends the description until the next entry",
       dostext("A.ZIP 1 a\nFilename Size Date Description\n   gone\n"
               "B.ZIP 2 b\n   kept\n"),
       "F:A.ZIP\nD:a\nF:B.ZIP\nD:b\nD:kept\n"},
      {"Uploaded by ends the description",
       dostext("A.ZIP 1 a\n     Uploaded by: SOMEONE\n     later\n"),
       "F:A.ZIP\nD:a\n"},
      {"Uploaded by on the entry line", dostext("A.ZIP 1 Uploaded by: ME\n  x\n"),
       "F:A.ZIP\n"},
      {"empty line ends the description", dostext("A.ZIP 1 a\n\n   later\n"),
       "F:A.ZIP\nD:a\n"},
      {"line of blanks keeps the description going",
       dostext("A.ZIP 1 a\n      \n   later\n"), "F:A.ZIP\nD:a\nD:later\n"},
      {"parenthesis line writes nothing and keeps the description going",
       dostext("A.ZIP 1 a\n    (see also)\n(more)\n   later\n"),
       "F:A.ZIP\nD:a\nD:later\n"},
      {"lone word keeps the description going",
       dostext("A.ZIP 1 a\nREADME\n   later\n"), "F:A.ZIP\nD:a\nD:later\n"},
      {"word of 12 characters is a name",
       dostext("TWELVECH.ZIP 1 x\n"), "F:TWELVECH.ZIP\nD:x\n"},
      {"word of 16 characters is no entry and ends the description",
       dostext("A.ZIP 1 a\nVERYLONGNAME.ZIP 100 Text\n   later\n"),
       "F:A.ZIP\nD:a\n"},
      {"byte above 127 in the word is no entry",
       dostext("A.ZIP 1 a\nCAF\x82.ZIP 1 x\n   later\n"), "F:A.ZIP\nD:a\n"},
      {"byte 127 in the word is an ordinary byte of a name",
       dostext("A\x7F.ZIP 1 x\n"), "F:A\x7F.ZIP\nD:x\n"},
      {"byte 128 in the word is no entry",
       dostext("A.ZIP 1 a\nB\x80.ZIP 1 x\n   later\n"), "F:A.ZIP\nD:a\n"},
      {"byte above 127 in the word of a long line is no entry",
       dostext("A.ZIP 1 a\nCAF\x82.ZIP     100 01-01-90  Text\n   later\n"), "F:A.ZIP\nD:a\n"},
      {"byte 127 in the word of a long line is an ordinary byte of a name",
       dostext("A\x7F.ZIP       100 01-01-90  Text\n"), "F:A\x7F.ZIP\nD:Text\n"},
      {"word of 15 characters on a long line is no entry",
       dostext("A.ZIP 1 a\nFIFTEENCHARS.ZI 100 01-01-90  Text\n   later\n"), "F:A.ZIP\nD:a\n"},
      {"tab after the name of a long line: entry, but no description",
       dostext("A.ZIP\t      100 01-01-90  Text\n   b\n"), "F:A.ZIP\nD:b\n"},
      {"tab before the first word is no entry",
       dostext("A.ZIP 1 a\n\tB.ZIP 1 b\n   later\n"), "F:A.ZIP\nD:a\n"},
      {"count line is an entry", dostext("Files: 12\n"), "F:Files:\n"},
      {"tab after the name: entry, but no description",
       dostext("A.ZIP\t1 a\n   b\n"), "F:A.ZIP\nD:b\n"},
      {"text before the first entry is never written",
       dostext("   intro\nREADME\n(c) 1991\n   more\nA.ZIP 1 a\n"),
       "F:A.ZIP\nD:a\n"},
      {"trailing blanks, tabs and control bytes are cut",
       dostext("A.ZIP 1 a b \t\x01 \n   c\x7f\n"), "F:A.ZIP\nD:a b\nD:c\x7f\n"},
      {"lone line feeds end lines, Ctrl-Z ends the file",
       "A.ZIP 1 a\n   b\x1a   c\n", "F:A.ZIP\nD:a\nD:b\n"},
      {"a zero byte ends the line's text", "A.ZIP 1 a\0junk\r\n   b\r\n"s,
       "F:A.ZIP\nD:a\nD:b\n"},
      {"long line arrives in pieces of 159",
       dostext("A.ZIP 1 " + x151 + "   tail\n"),
       "F:A.ZIP\nD:" + x151 + "\nD:tail\n"},
      {"line of 159 is followed by an empty piece",
       dostext("A.ZIP 1 " + x151 + "\n   gone\n"), "F:A.ZIP\nD:" + x151 + "\n"},
      {"line of 158 is read whole",
       dostext("A.ZIP 1 " + x151.substr(1) + "\n   kept\n"),
       "F:A.ZIP\nD:" + x151.substr(1) + "\nD:kept\n"},
      {"no entry at all", dostext("Nothing to see here\n\n   at all\n"), ""},
      {"empty listing", "", ""},
  };
}

TEST(Mklist, WritesPushListLinesForTheListing) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.what);
    // A fresh drive for each row keeps files of an earlier run out of the count below.
    testkit::Scratch s;
    auto r = runon(s, c.listing);
    EXPECT_EQ(r.out, dostext(c.out));
    EXPECT_EQ(r.err, kMade);
    // A completed run gives 1, even over an empty listing; the failing runs further down give 255.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(s.snapshot().size(), 1u);  // nothing but the listing
  }
}

// A listing whose push list runs to several output blocks: every line
// arrives once, whole and in order, the last one too.
TEST(Mklist, WritesALongPushListWhole) {
  std::string listing, want;
  for (int i = 0; i < 12000; ++i) {
    // The number stands in both the name and the description, so a lost, doubled or swapped line
    // changes the text.
    std::string name = "F" + std::to_string(i) + ".ZIP";
    listing += name + " 1234 Description of " + name + "\n";
    want += "F:" + name + "\nD:Description of " + name + "\n";
  }
  testkit::Scratch s;
  auto r = runon(s, dostext(listing));
  EXPECT_EQ(r.err, kMade);
  EXPECT_EQ(r.out, dostext(want));
  EXPECT_EQ(r.status, 1);
}

// A listing of some megabyte whose lines move across the edges of the
// read blocks, once with every line ended by CR LF and once with lone LFs,
// trailing blanks and tabs, and text after a zero byte here and there:
// the push list is the same.
TEST(Mklist, ALargeListingReadsTheSameWhateverItsLineEnds) {
  std::string want;
  std::vector<std::string> lines;
  // Counts lines, not entries: each pass adds two to five of them, so the list may end slightly
  // above 40000.
  for (int i = 0; lines.size() < 40000; ++i) {
    // One to 41 letters, changing with each entry, keep the line lengths from repeating in step
    // with the read blocks. The longest line stays far below kLineLimit, so none is split into
    // pieces.
    std::string name = "F" + std::to_string(i) + ".ZIP", words(static_cast<size_t>(i % 41 + 1), 'w');
    lines.push_back(name + "  " + std::to_string(i % 1000 + 1) + "  Desc " + words);
    // Ten blanks: the first two are taken as a marker, and the blank after them makes this a
    // continuation line.
    lines.push_back("          more " + std::to_string(i));
    want += "F:" + name + "\nD:Desc " + words + "\nD:more " + std::to_string(i) + "\n";
    // The uploader line sets nodesc, so neither it nor the line after it is in |want|. The next
    // entry has a digit in its size column and clears nodesc again.
    if (i % 5 == 0) {
      lines.push_back("          Uploaded by: ME");
      lines.push_back("          not kept");
    }
    // With blanks added below, an empty line becomes a line of blanks, which leaves nodesc alone
    // instead of setting it. The push list is the same either way, because only an entry line can
    // follow here.
    if (i % 9 == 0) lines.push_back("");
  }
  std::string clean, mixed;
  for (size_t k = 0; k < lines.size(); ++k) {
    clean += lines[k] + "\r\n";
    std::string tail = k % 4 == 0 ? "  \t" : "";
    // The length is given because the text starts with a zero byte; without it the string would be
    // empty.
    if (k % 7 == 0) tail += std::string("\0junk", 5);
    mixed += lines[k] + tail + (k % 3 == 0 ? "\n" : "\r\n");
  }
  for (const std::string& listing : {clean, mixed}) {
    testkit::Scratch s;
    // No dostext() here: both listings already carry their line ends.
    auto r = runon(s, listing);
    EXPECT_EQ(r.status, 1);
    // EXPECT_TRUE rather than EXPECT_EQ, so that a difference does not print both long texts.
    EXPECT_TRUE(r.out == dostext(want)) << "the push list differs";
  }
}

TEST(Mklist, JoinsTheWordsIntoTheListingName) {
  testkit::Scratch s;
  // Stored in lower case while the program asks for MYBBS.LST: the file must be found whatever its
  // case.
  s.write("mybbs.lst", dostext("A.ZIP 1 a\n"));
  auto r = s.run(testkit::program("mklist"), {"my", "bbs.lst"});
  EXPECT_EQ(r.err, "\nMaking push list from MYBBS.LST.\n");
  EXPECT_EQ(r.out, dostext("F:A.ZIP\nD:a\n"));
  EXPECT_EQ(r.status, 1);
}

TEST(Mklist, ShowsUsageWithoutWords) {
  testkit::Scratch s;
  // The usage text repeats the name the program was started under, path included, and its last
  // line has no line end.
  for (std::string self : {"mklist", "./bin/mklist"}) {
    auto r = s.run(testkit::program("mklist"), {}, "", "", self);
    EXPECT_EQ(r.err, "To run: " + self + " [BBSname] > outputfile\nor     " +
                         self + " [BBSname] >> outputfile");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 255);
  }
}

TEST(Mklist, FailsWhenTheListingCannotBeOpened) {
  testkit::Scratch s;
  s.mkdir("DIR.LST");
  // "Couldn't find" comes in all three cases, also for the folder that exists; only there does a
  // reason follow. The last name is one character over kJoinLimit, and the join then gives nothing
  // rather than a shortened name, so both messages show an empty name.
  struct {
    std::vector<std::string> words;
    std::string listing;
    std::string why;  // a listing that is there says why it cannot be opened
  } table[] = {
      {{"nope.lst"}, "NOPE.LST", ""},
      {{"dir.lst"}, "DIR.LST", "cannot open DIR.LST: Is a directory\n"},
      {{std::string(65, 'a')}, "", ""},  // too long to join: no name at all
  };
  for (const auto& t : table) {
    SCOPED_TRACE(t.listing);
    auto r = s.run(testkit::program("mklist"), t.words);
    EXPECT_EQ(r.err, "\nMaking push list from " + t.listing + ".\nCouldn't find " + t.listing +
                         "!\n" + t.why);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 255);
  }
}

TEST(Mklist, FailsWhenThePushListCannotBeWritten) {
  testkit::Scratch s;
  // /dev/full can be opened but refuses every write for lack of space, so even this two-line push
  // list must end in the failure status.
  auto r = runon(s, dostext("A.ZIP 1 a\n"), "/dev/full");
  EXPECT_EQ(r.err, kMade + "Couldn't write the push list!\n");
  EXPECT_EQ(r.status, 255);
}

// A listing that cannot be read to its end is no shorter listing: the run
// fails and says why, in its first block and in a later one.
TEST(Mklist, FailsWhenTheListingCannotBeRead) {
  std::string listing;
  // About 337,000 bytes once the lines end in CR LF, so that reading goes on past the first block
  // and the second fault is reached.
  for (int i = 0; i < 12000; ++i) listing += "F" + std::to_string(i) + ".ZIP 1234 Description\n";
  for (const char* fault : {"read:1:EIO", "read:2:EIO"}) {
    SCOPED_TRACE(fault);
    testkit::Scratch s;
    // Must be set before runon(), which starts the program. What the push list holds by the time
    // of the later fault is not checked, only the message and the status.
    s.set("OMBRIX_FAULT", fault);
    auto r = runon(s, dostext(listing));
    EXPECT_EQ(r.err, kMade + "cannot read BBS.LST: Input/output error\n");
    EXPECT_EQ(r.status, 255);
  }
}

TEST(Mklist, SucceedsOnAFullDeviceWhenNothingIsWritten) {
  testkit::Scratch s;
  // "Nothing" could be a name, but no digit follows it, so the line is no entry and no text is
  // made. With nothing to write, the full device does not matter.
  auto r = runon(s, dostext("Nothing here\n"), "/dev/full");
  EXPECT_EQ(r.err, kMade);
  EXPECT_EQ(r.status, 1);
}

}  // namespace
