#include "dos/find.h"

#include "testkit/dos_fixture.h"

namespace {

// A pattern without a dot has an empty extension, so "*" refuses HAS.EXT, while the "*" after the
// dot in "*.*" accepts the empty extension of NOEXT.
TEST(Wildmatch, WorksOnBaseAndExtensionApart) {
  struct Case { const char* pattern; const char* name; bool match; } cases[] = {
      {"MYLIST.D*", "MYLIST.D01", true},
      {"MYLIST.D*", "mylist.dat", true},
      {"MYLIST.D*", "MYLIST.D", true},
      {"MYLIST.D*", "MYLIST.X01", false},
      {"MYLIST.D*", "MYLISTX.D01", false},
      {"MYLIST.D*", "MYLIST", false},
      {"*.*", "ANY.THING", true},
      {"*.*", "NOEXT", true},
      {"A?.TXT", "AB.TXT", true},
      {"A?.TXT", "A.TXT", true},   // "?" matches nothing at the end
      {"A?.TXT", "ABC.TXT", false},
      {"?B.TXT", "B.TXT", false},
      {"*", "NOEXT", true},
      {"*", "HAS.EXT", false},
      {"F*X.TXT", "FOO.TXT", true},  // after "*" the part is not looked at
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.match, dos::wildmatch(c.pattern, c.name)) << c.pattern << " " << c.name;
}

using FindTest = DosTest;

TEST_F(FindTest, ReturnsPlainFilesInUpperCasedOrder) {
  // Its name fits MYLIST.D*, so only the file-type test keeps this folder out.
  s_.mkdir("FL/MyList/MYLIST.DIR");
  for (const char* n : {"MYLIST.D02", "mylist.d01", "MYLIST.TXT", ".MYLIST.D03", "MyList.D1"})
    s_.write(std::string("FL/MyList/") + n, "x");
  // Sorting the stored bytes would put mylist.d01 last; folded to upper case, D01 comes before D02
  // and D1.
  std::vector<std::string> want{"mylist.d01", "MYLIST.D02", "MyList.D1"};
  EXPECT_EQ(want, dos::findfiles("C:\\FL\\MYLIST\\MYLIST.D*"));
  EXPECT_EQ(want, dos::findfiles("fl/mylist/mylist.d*"));
  EXPECT_TRUE(dos::findfiles("C:\\FL\\NOSUCH\\MYLIST.D*").empty());
  EXPECT_TRUE(dos::findfiles("Q:\\FL\\MYLIST\\MYLIST.D*").empty());
}

// A folder read once answers for every name what isfile() answers for
// its path: the name as written first, else the first entry in byte order
// equal to it ignoring case; links followed; folders, missing names and
// names that are no single component as isfile() has them.
TEST_F(FindTest, AFolderReadOnceAnswersAsIsfile) {
  s_.mkdir("UP/SUB");
  for (const char* n : {"TOOL.ZIP", "tool.zip", "Mixed.Txt", "b.ARC", "B.arc", "SUB/IN.ZIP",
                        "LongerName.Text", "longername.TEXT"})
    s_.write(std::string("UP/") + n, "x");
  s_.mkdir("UP/DIR.ZIP");
  s_.mkdir("UP/MIX.ZIP");  // before mix.zip in byte order
  s_.write("UP/mix.zip", "x");
  s_.symlink("UP/LINK.ZIP", s_.path("UP/Mixed.Txt"));
  s_.symlink("UP/TODIR.ZIP", s_.path("UP/SUB"));
  s_.symlink("UP/DANGLING.ZIP", s_.path("UP/NONE"));
  const std::vector<std::string> names = {
      "TOOL.ZIP", "tool.zip", "Tool.Zip", "MIXED.TXT", "mixed.txt", "B.ARC", "b.arc", "DIR.ZIP",
      "dir.zip", "MIX.ZIP", "mix.zip", "Mix.Zip", "LINK.ZIP", "link.zip", "TODIR.ZIP", "DANGLING.ZIP", "NONE", "", ".", "..",
      "LONGERNAME.TEXT", "longername.text", "LongerName.Text", "LONGERNAME.TEX",
      "SUB/IN.ZIP", "sub/in.zip", "SUB", "IN.ZIP", "TOOL.ZIP/", "TOOL.ZIP\\"};
  for (const std::string dir : {"C:\\UP\\", "c:\\up\\", "up/", "C:\\NOSUCH\\", "Q:\\UP\\"}) {
    dos::Folder folder(dir);
    for (const std::string& name : names)
      EXPECT_EQ(dos::isfile(dir + name), folder.hasfile(name)) << dir << " " << name;
  }
  // A folder of many entries: each found in any spelling, nothing else.
  for (int i = 0; i < 1000; ++i) s_.write("MANY/File" + std::to_string(i) + ".dat", "x");
  dos::Folder many("C:\\MANY\\");
  for (int i = 0; i < 1000; i += 7) {
    EXPECT_TRUE(many.hasfile("FILE" + std::to_string(i) + ".DAT")) << i;
    EXPECT_FALSE(many.hasfile("FILE" + std::to_string(i) + ".DA")) << i;
  }
  EXPECT_FALSE(many.hasfile("FILE1000.DAT"));
  // Read on the first question: what changes later is not seen.
  dos::Folder folder("C:\\UP\\");
  EXPECT_TRUE(folder.hasfile("TOOL.ZIP"));
  s_.write("UP/LATE.ZIP", "x");
  EXPECT_FALSE(folder.hasfile("LATE.ZIP"));
  EXPECT_TRUE(dos::Folder("C:\\UP\\").hasfile("late.zip"));
}

}  // namespace
