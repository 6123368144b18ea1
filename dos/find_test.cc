#include "dos/find.h"

#include "testkit/dos_fixture.h"

namespace {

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
  s_.mkdir("FL/MyList/MYLIST.DIR");
  for (const char* n : {"MYLIST.D02", "mylist.d01", "MYLIST.TXT", ".MYLIST.D03", "MyList.D1"})
    s_.write(std::string("FL/MyList/") + n, "x");
  std::vector<std::string> want{"mylist.d01", "MYLIST.D02", "MyList.D1"};
  EXPECT_EQ(want, dos::findfiles("C:\\FL\\MYLIST\\MYLIST.D*"));
  EXPECT_EQ(want, dos::findfiles("fl/mylist/mylist.d*"));
  EXPECT_TRUE(dos::findfiles("C:\\FL\\NOSUCH\\MYLIST.D*").empty());
  EXPECT_TRUE(dos::findfiles("Q:\\FL\\MYLIST\\MYLIST.D*").empty());
}

}  // namespace
