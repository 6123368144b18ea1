/*
 * Checks listingname() against a table of word lists, chiefly where joining stops at 64 characters
 * and where the name is cut to 13.
 */
#include "mklist/listing.h"

#include <gtest/gtest.h>

namespace {

TEST(Listingname, JoinsFoldsAndCutsTheWords) {
  // 58 blanks and one letter: five more characters just fit, and the blanks vanish from the name.
  const std::string a59 = std::string(58, ' ') + "a";
  struct {
    std::vector<std::string> words;
    std::string name;
  } table[] = {
      {{"my", "bbs.lst"}, "MYBBS.LST"},
      {{"my bbs.lst"}, "MYBBS.LST"},
      {{"abcdefghijklmnop"}, "ABCDEFGHIJKLM"},
      {{"a b c d e f g h i j k l m n o"}, "ABCDEFGHIJKLM"},
      {{"m\x91\xe1z.l"}, "M\x91\xe1Z.L"},  // only ASCII letters fold
      {{a59, "b.lst"}, "AB.LST"},           // exactly 64 characters
      {{" " + a59, "b.lst", "c"}, "A"},     // 65: this and later words go
      {{std::string(65, 'x'), "b"}, ""},
  };
  for (const auto& t : table) {
    SCOPED_TRACE(t.name);
    EXPECT_EQ(mklist::listingname(t.words), t.name);
  }
}

}  // namespace
