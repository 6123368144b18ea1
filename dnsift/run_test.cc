// dnsift$ run end to end in a scratch drive C:, with the Telix directory
// C:\TELIX as the current directory and the companion program in C:\FL.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "testkit/testkit.h"
#include "testkit/texts.h"

namespace {

using testkit::Files;
using testkit::dostext;

const std::string& kHeader = testkit::kDnsiftStart;

// A scratch drive C: holding the Telix directory C:\TELIX.
struct Telix {
  testkit::Scratch s;

  Telix() { s.mkdir("TELIX"); }
  testkit::Result run(const std::vector<std::string>& args) const {
    return s.run(testkit::program("dnsift$"), args, "TELIX");
  }
  // Writes |text| as a DOS text file.
  void put(const std::string& rel, const std::string& text) {
    s.write(rel, dostext(text));
  }
};

TEST(DnsiftRun, WithoutANamePrintsUsageAndTouchesNothing) {
  Telix t;
  t.put("TELIX/WISH.LST", "FOO.ZIP\n");
  Files before = t.s.snapshot();
  testkit::Result r = t.s.run(testkit::program("dnsift$"), {}, "TELIX", "", "dnsift$");
  EXPECT_EQ(255, r.status);
  EXPECT_EQ("To run: dnsift$ <BBSname>", r.out);
  EXPECT_EQ(before, t.s.snapshot());
}

// The whole run: wishes and request files gathered, the download log's
// names dropped (one request file deleted), the wish list rewritten and the
// download list written. The companion directory comes from KOVANT, which
// wins over KOVANT.DIR, or from KOVANT.DIR.
TEST(DnsiftRun, BuildsTheDownloadListFromWishesAndRequests) {
  for (bool fromenv : {true, false}) {
    SCOPED_TRACE(fromenv ? "KOVANT" : "KOVANT.DIR");
    Telix t;
    if (fromenv) {
      t.s.set("KOVANT", "C:\\FL");
      t.put("TELIX/KOVANT.DIR", "C:\\NOWHERE\n");
    } else {
      t.put("TELIX/KOVANT.DIR", "c:\\fl\\   \nC:\\NOWHERE\n");
    }
    t.put("TELIX/WISH.LST",
          "; my wishes\n"
          "FOO.ZIP       the foo tool\n"
          " *BAR.ARJ\n"
          "I-qux.lzh\n"
          "README\n"
          "GAMES.ZIP 12\n"
          "BAR.ZIP\n"
          "BAZ.TXT\n"
          "NEWS.ZIP\n");
    t.put("FL/KOVANT.BBS",
          "; companion lists\n"
          "x\n"
          "Other BBS = OTHER\n"
          "My BBS = MYLIST\n"
          "My BBS = SECOND\n");
    t.put("FL/MYLIST/MYLIST.D01", "Area=1\nFileName=FOO.ZIP\n");
    t.put("FL/MYLIST/MYLIST.D02", "FileName=done.zip\n");
    t.put("FL/MYLIST/MYLIST.D03", "filename=nope.zip\nFileName=LIST.ZIP\nFileName=X.ZIP\n");
    t.put("FL/MYLIST/MYLIST.D04", "nothing here\n");
    t.put("FL/MYLIST/MYLIST.D05", "FileName=qux.zip\n");
    t.put("FL/MYLIST/MYLIST.D06", "FileName= BAR.ARJ\n");
    t.put("FL/MYLIST/MYLIST.TXT", "FileName=SKIP.ZIP\n");
    t.put("FL/SECOND/SECOND.D01", "FileName=SKIP.ZIP\n");
    t.put("FL/OTHER/OTHER.D01", "FileName=DONE.ZIP\n");
    t.put("TELIX/DOWNLOAD", "qux.zip\nDONE.ARC\nqux.zip\n\n");
    t.put("TELIX/CAT/MYBBS",
          "FOO.ARJ     12345  01-02-93  The foo tool\n"
          "                               continued description\n"
          "NEWS.ZIP    100  news\n"
          "NEWS.ZIP    100  news again\n"
          "LIST.ZIP    200  list\n"
          "SKIP.ZIP    1\n"
          "DONE.ARC    5  downloaded already\n"
          "QUX.LZH     7\n"
          "NEWS.ARC    3   third\n"
          " -BAR.ARJ     99  bar\n");
    t.put("TELIX/MYBBS.DL", "OLD.ZIP  from an earlier run\n");
    Files expected = t.s.snapshot();

    testkit::Result r = t.run({"My", "BBS"});

    EXPECT_EQ(kHeader +
                  "11 files inserted in tree.\n"
                  "QUX.LZH deleted.\n"
                  "C:\\FL\\MYLIST\\MYLIST.D02 deleted (file:DONE.ZIP).\n"
                  "2 files deleted, 9 left.\n"
                  "\nUpdating wishlist.\n"
                  "\nChecking BBS list file MYBBS.\n"
                  "We'll attempt to download 4 files.\n",
              r.out);
    EXPECT_EQ(4, r.status);
    expected.erase("FL/MYLIST/MYLIST.D02");
    expected["TELIX/WISH.LST"] =
        dostext("FOO.ZIP       the foo tool\nBAR.ARJ\nBAZ.TXT\nNEWS.ZIP\n");
    expected["TELIX/MYBBS.DL"] = dostext(
        "FOO.ARJ     12345  01-02-93  The foo tool\n"
        "NEWS.ZIP    100  news\n"
        "LIST.ZIP    200  list\n"
        "BAR.ARJ     99  bar\n");
    EXPECT_EQ(expected, t.s.snapshot());
  }
}

TEST(DnsiftRun, EndsWithZeroWhenEverythingWasDownloaded) {
  struct Case { const char* wish; const char* log; const char* out; } cases[] = {
      {"A.ZIP\nb.arj       the b\n", "a.zip\nB.LZH\n",
       "2 files inserted in tree.\nA.ZIP deleted.\nB.ARJ deleted.\n"
       "2 files deleted, 0 left.\n"},
      {"ONE.ZIP\n", "ONE\n", "One file inserted in tree.\nONE.ZIP deleted.\n"
       "One file deleted, 0 left.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wish);
    Telix t;
    t.put("TELIX/WISH.LST", c.wish);
    t.put("TELIX/DOWNLOAD", c.log);
    t.put("TELIX/MYBBS.DL", "OLD.ZIP\n");
    testkit::Result r = t.run({"MyBBS"});  // no catalog: it is not read
    EXPECT_EQ(kHeader + c.out, r.out);
    EXPECT_EQ(0, r.status);
    EXPECT_FALSE(t.s.exists("TELIX/WISH.LST"));
    EXPECT_EQ("", t.s.read("TELIX/MYBBS.DL"));
    EXPECT_TRUE(t.s.exists("TELIX/MYBBS.DL"));
  }
}

TEST(DnsiftRun, ARepeatedWishKeepsAnEmptyWishList) {
  Telix t;
  t.put("TELIX/WISH.LST", "A.ZIP\nA.ZIP\n");
  t.put("TELIX/DOWNLOAD", "A.ZIP\n");
  t.put("TELIX/CAT/MYBBS", "A.ZIP   1\n");
  testkit::Result r = t.run({"MYBBS"});
  EXPECT_EQ(kHeader +
                "2 files inserted in tree.\nA.ZIP deleted.\nOne file deleted, 1 left.\n"
                "\nUpdating wishlist.\n\nChecking BBS list file MYBBS.\n"
                "No files will be downloaded.\n",
            r.out);
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("", t.s.read("TELIX/WISH.LST"));
  EXPECT_TRUE(t.s.exists("TELIX/WISH.LST"));
  EXPECT_EQ("", t.s.read("TELIX/MYBBS.DL"));
}

TEST(DnsiftRun, NoWantedNamesFailsAndEmptiesTheOldList) {
  for (const char* wish : {"", "; only a comment\nREADME\n"}) {
    SCOPED_TRACE(wish);
    Telix t;
    if (*wish) t.put("TELIX/WISH.LST", wish);
    t.put("TELIX/MYBBS.DL", "OLD.ZIP\n");
    t.put("TELIX/CAT/MYBBS", "OLD.ZIP\n");
    Files expected = t.s.snapshot();
    testkit::Result r = t.run({"MYBBS"});
    EXPECT_EQ("No files found for download.\n", r.out);
    EXPECT_EQ(255, r.status);
    expected["TELIX/MYBBS.DL"] = "";
    EXPECT_EQ(expected, t.s.snapshot());
  }
}

// The key from the BBS name, seen in the catalog that the run looks for.
// Without DOWNLOAD the wish list is still rewritten, and with the catalog
// missing the run fails with the wish list in place and no download list.
TEST(DnsiftRun, MakesTheKeyAndRewritesWithoutADownloadLog) {
  struct Case { std::vector<std::string> words; std::string key; } cases[] = {
      {{"MY", "BBS"}, "MYBBS"},
      {{"THE", "BOARD:", "X"}, "THEBOAR"},
      {{"MYBBS", "D:\\FILES"}, "MYBBS"},
      {{"mybbsd:\\dl"}, "MYBBS"},
      {{"BBS", "99"}, "BBS"},
      {{"The", "Best", "BBS"}, "THEBESTB"},
      {{"AB", std::string(63, 'c'), "D"}, "AB"},
      {{"Caf\x82", "\x8Flesund"}, "CAFLESUN"},
      {{"1234"}, ""},
      {{"d:BBS"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Telix t;
    t.put("TELIX/WISH.LST", "A.ZIP\n; note\n a.arj        again\nB.ZIP\n");
    testkit::Result r = t.run(c.words);
    EXPECT_EQ(kHeader + "3 files inserted in tree.\n"
                  "\nUpdating wishlist.\n"
                  "\nChecking BBS list file " + c.key + ".\n"
                  "Couldn't find CAT\\" + c.key + "!\n",
              r.out);
    EXPECT_EQ(255, r.status);
    // The download list emptied at the start stays, empty.
    Files expected = {{"TELIX/", ""},
                      {"TELIX/" + c.key + ".DL", ""},
                      {"TELIX/WISH.LST", dostext("A.ZIP\nB.ZIP\n")}};
    EXPECT_EQ(expected, t.s.snapshot());
  }
}

// A catalog line is written from its start, which is the file name once its
// prefix is gone, and always as a line of its own: a piece of a long line
// and a line cut at a zero byte get their line end. The rewritten wish list
// does the same.
TEST(DnsiftRun, WritesEveryLineWholeAndOnALineOfItsOwn) {
  Telix t;
  std::string longwish = "LONG.ZIP    " + std::string(188, 'w');
  std::string longline = "LONG.ZIP    " + std::string(188, 'x');
  t.put("TELIX/WISH.LST", longwish + "\nLOW.ZIP\nNUL.ZIP\nNEXT.ZIP\n");
  t.put("TELIX/CAT/MYBBS", " " + longline + "\n" +
                               "low.zip     3  LOW tool\n" +
                               std::string("NUL.ZIP  \0 after the zero\n", 26) +
                               "NEXT.ZIP    2\n");
  testkit::Result r = t.run({"MYBBS"});
  EXPECT_EQ(kHeader + "4 files inserted in tree.\n\nUpdating wishlist.\n"
                "\nChecking BBS list file MYBBS.\nWe'll attempt to download 4 files.\n",
            r.out);
  EXPECT_EQ(4, r.status);
  EXPECT_EQ(dostext(longwish.substr(0, 143) + "\nLOW.ZIP\nNUL.ZIP\nNEXT.ZIP\n"),
            t.s.read("TELIX/WISH.LST"));
  EXPECT_EQ(dostext(longline.substr(0, 142) + "\nlow.zip     3  LOW tool\nNUL.ZIP  \n"
                    "NEXT.ZIP    2\n"),
            t.s.read("TELIX/MYBBS.DL"));
}

// A catalog of some megabyte, its lines across the edges of the read
// blocks, the wanted names among them with every kind of line: each wanted
// name's first line, in catalog order, from its name on.
TEST(DnsiftRun, ALargeCatalogListsTheFirstLineOfEachWantedName) {
  Telix t;
  std::string wish, cat, want;
  auto padded = [](std::string name) { return name + std::string(13 - name.size(), ' '); };
  for (int i = 0; i < 30000; ++i) {
    cat += padded("F" + std::to_string(i) + ".TXT") + std::to_string(i) + " " +
           std::string(static_cast<size_t>(i % 47), 'd') + "\r\n";
    if (i % 100 != 50) continue;
    int w = i / 100;
    std::string name = "W" + std::to_string(w) + ".ZIP";
    wish += name + "\n";
    std::string line = padded(name) + "12  wanted " + std::string(static_cast<size_t>(w % 30), 'x');
    switch (w % 5) {
      case 0: cat += line + "\r\n"; break;
      case 1: cat += line + "\n"; break;  // a lone LF
      case 2: cat += line + std::string("\0junk\r\n", 7); break;  // cut at the zero
      case 3: cat += " " + line + "\r\n"; break;  // a prefix
      case 4:  // longer than a read: its first piece
        line += std::string(200, 'y');
        cat += line + "\r\n";
        line.resize(143);
        break;
    }
    want += line + "\r\n";
    cat += line + " again\r\n";  // not the first line of the name
  }
  t.put("TELIX/WISH.LST", wish);
  t.s.write("TELIX/CAT/MYBBS", cat);
  testkit::Result r = t.run({"MYBBS"});
  EXPECT_EQ(254, r.status);
  EXPECT_TRUE(t.s.read("TELIX/MYBBS.DL") == want) << "the download list differs";
  EXPECT_EQ(dostext(wish), t.s.read("TELIX/WISH.LST"));
}

// The download list holds every line; the exit code stops at 254, since DOS
// reads 255 as a failure and 256 as nothing to download, and no count wraps
// at 16 bits.
TEST(DnsiftRun, TheExitCodeStopsAt254) {
  for (int n : {254, 255, 70000}) {
    SCOPED_TRACE(n);
    Telix t;
    std::string wish, catalog;
    for (int i = 0; i < n; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "%c%05d.ZIP", 'A' + i / 2800, i);
      wish += std::string(name) + "\n";
      catalog += std::string(name) + "   1\n";
    }
    t.put("TELIX/WISH.LST", wish);
    t.put("TELIX/CAT/MYBBS", catalog);
    testkit::Result r = t.run({"MYBBS"});
    std::string count = std::to_string(n);
    EXPECT_EQ(kHeader + count + " files inserted in tree.\n"
                  "\nUpdating wishlist.\n\nChecking BBS list file MYBBS.\n"
                  "We'll attempt to download " + count + " files.\n",
              r.out);
    EXPECT_EQ(254, r.status);
    EXPECT_EQ(dostext(catalog), t.s.read("TELIX/MYBBS.DL"));
    EXPECT_EQ(dostext(wish), t.s.read("TELIX/WISH.LST"));
  }
}

TEST(DnsiftRun, ADownloadListThatCannotBeMadeAtTheStartEndsTheRun) {
  Telix t;
  t.put("TELIX/WISH.LST", "A.ZIP\n");
  t.s.mkdir("TELIX/MYBBS.DL");
  Files before = t.s.snapshot();
  testkit::Result r = t.run({"MYBBS"});
  EXPECT_EQ("", r.out);
  EXPECT_EQ(255, r.status);
  EXPECT_EQ(before, t.s.snapshot());
}

// A write that fails (a disk that is full past 3 bytes) is never reported
// as success: the wish list stays as it was, and a download list that did
// not reach the disk fails the run; the list emptied at the start stays.
TEST(DnsiftRun, AFailedWriteFailsTheRun) {
  {
    Telix t;
    t.put("TELIX/WISH.LST", "A.ZIP\n; keep me\n");
    t.put("TELIX/CAT/MYBBS", "A.ZIP        1\n");
    t.s.limitfilesize(3, false);
    testkit::Result r = t.run({"MYBBS"});
    EXPECT_EQ(kHeader + "One file inserted in tree.\n\nUpdating wishlist.\n"
                  "Couldn't update WISH.LST!\n",
              r.out);
    EXPECT_EQ(255, r.status);
    Files expected = {{"TELIX/", ""},
                      {"TELIX/CAT/", ""},
                      {"TELIX/CAT/MYBBS", dostext("A.ZIP        1\n")},
                      {"TELIX/MYBBS.DL", ""},
                      {"TELIX/WISH.LST", dostext("A.ZIP\n; keep me\n")}};
    EXPECT_EQ(expected, t.s.snapshot());
  }
  {
    Telix t;
    t.s.set("KOVANT", "C:\\FL");
    t.put("FL/KOVANT.BBS", "MYBBS=MINE\n");
    t.put("FL/MINE/MINE.D01", "FileName=A.ZIP\n");
    t.put("TELIX/CAT/MYBBS", "A.ZIP        1\n");
    t.s.limitfilesize(3, false);
    testkit::Result r = t.run({"MYBBS"});
    EXPECT_EQ("One file inserted in tree.\n\nChecking BBS list file MYBBS.\n"
              "Couldn't write MYBBS.DL!\n",
              r.out);
    EXPECT_EQ(255, r.status);
    EXPECT_TRUE(t.s.exists("FL/MINE/MINE.D01"));
    EXPECT_EQ("", t.s.read("TELIX/MYBBS.DL"));
  }
}

// Companion paths are held to 65 characters and list names to 9, and a list
// name must not lead out of the companion directory: the run refuses before
// it deletes anything. Up to the limits the request files are used.
TEST(DnsiftRun, RefusesCompanionPathsAndNamesBeyondTheLimits) {
  const std::string dir41 = "C:\\" + std::string(38, 'K');
  const std::string dir55 = "C:\\" + std::string(52, 'K');
  struct Case {
    std::string dir, listname, request, out;
  } cases[] = {
      {dir41, "NINECHARS", "NINECHARS.D01",
       "One file inserted in tree.\n" + dir41 +
           "\\NINECHARS\\NINECHARS.D01 deleted (file:A.ZIP).\n"
           "One file deleted, 0 left.\n"},
      {dir41, "NINECHARS", "NINECHARS.D012",
       "Path " + dir41 + "\\NINECHARS\\NINECHARS.D012 is longer than 65 characters!\n"},
      {"C:\\FL", "TENLETTERS", "TENLETTERS.D01",
       "List name TENLETTERS in C:\\FL\\KOVANT.BBS is longer than 9 characters!\n"},
      {"C:\\FL", "..", "...D01",
       "List name .. in C:\\FL\\KOVANT.BBS is not a plain name!\n"},
      {"C:\\FL", "..\\OUT", "OUT.D01",
       "List name ..\\OUT in C:\\FL\\KOVANT.BBS is not a plain name!\n"},
      {dir55, "L", "L.D01",
       "Path " + dir55 + "\\KOVANT.BBS is longer than 65 characters!\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.listname + " " + c.request);
    Telix t;
    std::string host = c.dir.substr(3);
    t.s.set("KOVANT", c.dir);
    t.put(host + "/KOVANT.BBS", "MYBBS = " + c.listname + "\n");
    t.put(host + "/" + c.listname.substr(c.listname.rfind('\\') + 1) + "/" + c.request,
          "FileName=A.ZIP\n");
    t.put("OUT/OUT.D01", "FileName=A.ZIP\n");
    t.put("TELIX/DOWNLOAD", "A.ZIP\n");
    Files before = t.s.snapshot();
    testkit::Result r = t.run({"MYBBS"});
    EXPECT_EQ(c.out, r.out);
    bool refused = c.out.find("deleted") == std::string::npos;
    EXPECT_EQ(refused ? 255 : 0, r.status);
    Files after = t.s.snapshot();
    EXPECT_EQ("", after["TELIX/MYBBS.DL"]);
    after.erase("TELIX/MYBBS.DL");
    if (!refused) before.erase(host + "/NINECHARS/NINECHARS.D01");
    EXPECT_EQ(before, after);
  }
}

}  // namespace
