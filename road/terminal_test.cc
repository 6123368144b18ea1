// Code page 865 text shown on a terminal: in UTF-8 where the locale's
// character set is UTF-8, byte for byte everywhere else.
#include <gtest/gtest.h>

#include "testkit/testkit.h"

namespace {

// Runs deploy and mklist under different locale variables, with and without a terminal, and
// compares their text with two forms of the same message. In the banner the code page byte E1
// stands for ß, which a UTF-8 terminal must get in its two-byte form, while a pipe, a file or a
// terminal in another locale gets the byte itself.
const std::string kBannerBytes = "\nTelix_Ombrix version 2.1\xE1 installation program.\n";
const std::string kBannerShown = "\nTelix_Ombrix version 2.1ß installation program.\n";
// A listing named CAFÉ.LST, and the push list made from it.
const std::string kListing = "CAF\x90.LST";
// The literal is split before the final d, which would otherwise be read as a third hex digit of
// the escape.
const std::string kListingLines = testkit::dostext("CAFE.ZIP 1234 Caf\x82 sm\x9Brbr\x9B" "d\n");
const std::string kPushList = testkit::dostext("F:CAFE.ZIP\nD:Caf\x82 sm\x9Brbr\x9B" "d\n");

TEST(TerminalTest, TheLocaleDecidesWhatATerminalShows) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> env;
    bool utf8;
  };
  const Case cases[] = {
      {{{"LANG", "C.UTF-8"}}, true},
      {{{"LANG", "C"}, {"LC_CTYPE", "nb_NO.utf8@euro"}}, true},  // LC_CTYPE before LANG
      {{{"LC_ALL", ""}, {"LANG", "en_US.UTF-8"}}, true},         // an empty one is skipped
      {{{"LC_ALL", "C"}, {"LANG", "C.UTF-8"}}, false},           // LC_ALL before all
      {{{"LANG", "nb_NO.ISO-8859-1"}}, false},
      {{}, false},
  };
  for (const Case& c : cases) {
    // A new scratch for each case keeps one case's variables out of the next.
    testkit::Scratch s;
    s.terminal(true);
    std::string env;
    for (const auto& kv : c.env) {
      s.set(kv.first, kv.second);
      env += std::string(kv.first) + "=" + kv.second + " ";
    }
    // A directory without TELIX.CNF ends the run just after the banner, so no installation is
    // needed to see it.
    testkit::Result r = s.run(testkit::program("deploy"), {"C:\\NOWHERE"});
    EXPECT_EQ(255, r.status) << env;
    std::string want = c.utf8 ? kBannerShown : kBannerBytes;
    EXPECT_EQ(want + "Couldn't find C:\\NOWHERE\\TELIX.CNF!\n", r.out) << env;
  }
}

TEST(TerminalTest, FilesAndPipesKeepTheBytes) {
  testkit::Scratch s;
  s.set("LANG", "C.UTF-8");
  s.write(kListing, kListingLines);
  testkit::Result r = s.run(testkit::program("mklist"), {kListing});
  // mklist gives 1, not 0, for success.
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(kPushList, r.out);
  EXPECT_EQ("\nMaking push list from CAF\x90.LST.\n", r.err);
  // The last argument sends standard output to a file, which must hold the same bytes as the pipe
  // above.
  r = s.run(testkit::program("mklist"), {kListing}, "", "", "", s.path("PUSH.LST"));
  EXPECT_EQ(kPushList, s.read("PUSH.LST"));
  r = s.run(testkit::program("deploy"), {"C:\\NOWHERE"});
  EXPECT_EQ(kBannerBytes + "Couldn't find C:\\NOWHERE\\TELIX.CNF!\n", r.out);
}

TEST(TerminalTest, BothStreamsOfATerminalShowUtf8) {
  testkit::Scratch s;
  s.set("LANG", "C.UTF-8");
  s.terminal(true);
  s.write(kListing, kListingLines);
  testkit::Result r = s.run(testkit::program("mklist"), {kListing});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ("F:CAFE.ZIP\r\nD:Café smørbrød\r\n", r.out);
  EXPECT_EQ("\nMaking push list from CAFÉ.LST.\n", r.err);
  r = s.run(testkit::program("mklist"), {kListing}, "", "", "", s.path("PUSH.LST"));
  EXPECT_EQ("\nMaking push list from CAFÉ.LST.\n", r.err);  // only the terminal changes
  EXPECT_EQ(kPushList, s.read("PUSH.LST"));
}

}  // namespace
