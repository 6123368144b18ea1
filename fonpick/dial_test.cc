/*
 * Compares the text from dialtext with whole expected files, for plain scripts, voice scripts in
 * mixed case, an empty script and a zero setting.
 */
#include "fonpick/dial.h"

#include <gtest/gtest.h>

namespace fonpick {
namespace {

TEST(DialText, LinesForEachKindOfEntry) {
  // With these codes "L5-1" is spelled "951": L becomes 9 and the dash is dropped.
  const Codes codes = {"L=9", "", "", ""};
  const struct {
    Selection sel;
    std::string text;
  } cases[] = {
      {{{7}, "Nordic Star", "555", "", 'Z'}, "Nordic Star\n1\nZ\nLOGON\n7 \n"},
      {{{3, 8, 12}, "MyBBS", "555", "MYBBS", 'A'}, "MyBBS\n3\nA\nMYBBS\n3 8 12 \n"},
      {{{2, 5}, "Sysop", "L5-1", "voice", 'V'}, "Sysop\n2\nV\nvoice\n951\n\n"},
      {{{2}, "Sysop", "L5-1", "VoIcE", 'V'}, "Sysop\n1\nV\nVoIcE\n951\n\n"},
      {{{2}, "Sysop", "L5-1", "VOICES", 'V'}, "Sysop\n1\nV\nVOICES\n2 \n"},
      {{{4}, "Zero", "1", "S", '\0'}, std::string("Zero\n1\n\0\nS\n4 \n", 14)},
  };
  for (const auto& c : cases) EXPECT_EQ(dialtext(c.sel, codes), c.text) << c.text;
}

}  // namespace
}  // namespace fonpick
