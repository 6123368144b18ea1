#include "fonpick/fonfile.h"

#include <gtest/gtest.h>

#include "fonpick/fonwrite.h"

namespace fonpick {
namespace {

// The test writer puts each field where the phone directory has it.
TEST(FonWrite, FieldsAtTheirOffsets) {
  std::string r = fonrecord({"Name", "555-1234", 9, "SCRIPT", 'Q'});
  ASSERT_EQ(r.size(), 86u);
  EXPECT_EQ(r.substr(0, 5), std::string("Name\0", 5));
  EXPECT_EQ(r.substr(25, 9), std::string("555-1234\0", 9));
  EXPECT_EQ(r[42], 9);
  EXPECT_EQ(r.substr(46, 7), std::string("SCRIPT\0", 7));
  EXPECT_EQ(r[67], 'Q');
  std::string h = fonheader(200);
  ASSERT_EQ(h.size(), 64u);
  EXPECT_EQ(static_cast<unsigned char>(h[6]), 200);
}

TEST(ParseEntry, FieldsEndAtZeroOrFieldEnd) {
  std::string r = fonrecord({std::string(25, 'N'), std::string(15, '5'), 200,
                             std::string(14, 'S'), '\0'});
  r.replace(60, 7, "GARBAGE");  // bytes after the script field
  Entry e = parseentry(r);
  EXPECT_EQ(e.name, std::string(25, 'N'));
  EXPECT_EQ(e.number, std::string(15, '5'));
  EXPECT_EQ(e.baud, 200);
  EXPECT_EQ(e.script, std::string(13, 'S'));
  EXPECT_EQ(e.setting, '\0');

  e = parseentry(fonrecord({"My BBS", "1", 3, "LOG", 'x'}));
  EXPECT_EQ(e.name, "My BBS");
  EXPECT_EQ(e.script, "LOG");
  EXPECT_EQ(entrycount(fonheader(255)), 255);
}

TEST(MatchName, KeyAmongTheFoldedLettersBeforeDColon) {
  const struct {
    const char* name;
    const char* key;
    bool match;
  } cases[] = {
      {"The MyBBS Line", "MYBBS", true},
      {"My-B.B.S.", "MYBBS", true},
      {"My Board", "MYBBS", false},
      {"MYBBS D:\\DL2", "MYBBS", true},
      {"X D:\\MYBBS", "MYBBS", false},    // after D: is no part of the name
      {"MY d:BBS", "MYDBBS", true},       // only a capital D starts the cut
      {"My BBS", "", false},              // an empty key matches nothing
      {"\x84rhus BBS", "RHUS", true},     // the folded \xC6 is no letter
      {"Caf\x82 BBS", "CAFBBS", true},    // \x82 stays and is no letter
  };
  for (const auto& c : cases)
    EXPECT_EQ(matchname(c.name, c.key), c.match) << c.name << " / " << c.key;
}

TEST(CutName, BeforeTheFirstDColon) {
  EXPECT_EQ(cutname("MYBBS D:\\DL2"), "MYBBS ");
  EXPECT_EQ(cutname("D:x"), "");
  EXPECT_EQ(cutname("No marker"), "No marker");
}

}  // namespace
}  // namespace fonpick
