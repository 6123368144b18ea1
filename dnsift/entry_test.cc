/*
 * Checks the rules that turn a listing line into a file name by comparing results for short
 * literal texts, with no files involved. The tests go from the parts to the whole: the cut to
 * twelve bytes, the split of the archive extension, the joined dot and extension check, then
 * entryline(), which applies prefix, name run and dot rule together. Some of these functions read
 * whole words when enough bytes are there and single bytes otherwise, so the rows hold texts of
 * both sizes. The tests share no state.
 */
#include "dnsift/entry.h"

#include <gtest/gtest.h>

#include <cstring>

namespace dnsift {
namespace {

// In the row of blanks before an x, the x stands past the twelfth byte, so a single blank is left.
// The row ending in "!" keeps its inner blank and control bytes, because only those after the last
// visible byte are cut.
TEST(DnsiftCopyname, TakesTwelveFoldedAndCutsTheTailButNeverTheFirst) {
  struct Case { std::string in, out; } cases[] = {
      {"foo.zip\n", "FOO.ZIP"},
      {"FOO.ZIP      the foo tool\n", "FOO.ZIP"},
      {"abcdefghijklmnop", "ABCDEFGHIJKL"},
      {"a  \r\n", "A"},
      {"\n", "\n"},
      {" ", " "},
      {"", ""},
      {" foo.zip\n", " FOO.ZIP"},
      {"f\x8A" "o.zip\n", "FEO.ZIP"},
      {"AB.ZIP      x", "AB.ZIP"},
      {"ABCDEFGH    rest", "ABCDEFGH"},
      {"ABCDEFGHIJK\tmore", "ABCDEFGHIJK"},
      {"A.B \x01\x1f\x20\x7f\x81\xff!", "A.B \x01\x1f\x20\x7f\x81\xff!"},
      {"            x", " "},
      {"\x01           \n", "\x01"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.out, copyname(c.in)) << c.in;
}

// Every mix of blanks, control bytes and visible bytes in the first twelve:
// the name ends after the last byte above 32 among them, and is never
// empty.
TEST(DnsiftNamelength, EndsAfterTheLastVisibleByteOfTheFirstTwelve) {
  const char kinds[] = {' ', 'a', '\t', '!'};
  // Two bits of |mix| choose the byte at each of twelve places, hence 24 bits. The step is 4096 +
  // 3, so each round changes both the first six places and the last six, and 4094 mixes are tried.
  for (unsigned mix = 0; mix < (1u << 24); mix += 4099) {
    std::string line;
    for (size_t i = 0; i < 12; ++i) line += kinds[(mix >> (2 * i)) & 3];
    // Visible bytes right after the twelfth must not lengthen the name: twelve blanks before
    // "tail" still give 1.
    line += "tail";
    size_t want = 12;
    while (want > 1 && static_cast<unsigned char>(line[want - 1]) <= ' ') --want;
    ASSERT_EQ(want, namelength(line)) << line;
    // Exactly twelve bytes still take the two-word path, whose second word covers bytes 4 to 11
    // and so ends with the text.
    ASSERT_EQ(want < 12 ? want : 12, namelength(line.substr(0, 12))) << line;
  }
}

// List order beats position: "A.ZIP.ARC" is cut at its first dot, but "A.ARC.ZIP" at its second,
// as ".ZIP" comes before ".ARC" in the list. Matching is exact, so "FOO.zip" stays whole; names
// are expected folded.
TEST(DnsiftNormalize, SplitsTheFirstListedArchiveExtension) {
  struct Case { std::string in, name, ext; } cases[] = {
      {"FOO.ZIP", "FOO", ".ZIP"},   {"FOO.ARC", "FOO", ".ARC"},
      {"FOO.LZH", "FOO", ".LZH"},   {"FOO.ZOO", "FOO", ".ZOO"},
      {"FOO.ARJ", "FOO", ".ARJ"},   {"FOO.EXE", "FOO", ".EXE"},
      {"FOO.TXT", "FOO.TXT", ""},   {"FOO", "FOO", ""},
      {".ZIP", ".ZIP", ""},         {"FOO.ZIPX", "FOO", ".ZIP"},
      {"A.ARC.ZIP", "A.ARC", ".ZIP"}, {"X.Y.ARJ", "X.Y", ".ARJ"},
      {"FOO.zip", "FOO.zip", ""},   {"A.ZIP.ARC", "A", ".ZIP"},
      {"FOO.ZI", "FOO.ZI", ""},
  };
  for (const Case& c : cases) {
    Entry e;
    e.name = c.in;
    normalize(e);
    EXPECT_EQ(c.name, e.name) << c.in;
    EXPECT_EQ(c.ext, e.ext) << c.in;
  }
}

// The two checks made at once answer as each made alone, and the same for
// a name read from sixteen bytes, whatever the bytes after it.
TEST(DnsiftPointandext, AnswersAsGoodpointThenArchiveext) {
  for (std::string name : {"FOO.ZIP", "FOO.EXE", "FOO.TXT", "FOO.ZI", "FOO.", "FOO", ".ZIP", "A.B",
                           "ABCDEFGH.ZIP", "ABCDEFG.ARJ", "A.ZIP.ARC", "A.ZIPX", "FOO.zip",
                           "ABCDEFGHI.LZH", "ABCDEFGHIJ.Z", "ABCDEFGHIJKL", "A", "", "A.", "."}) {
    std::string_view ext;
    // 99 is no possible place in these names. It must survive when no extension is found, as for
    // "FOO.TXT", while "FOO.ZIP" gives 3.
    size_t cut = 99, want = 99;
    bool good = pointandext(name, ext, cut);
    EXPECT_EQ(goodpoint(name), good) << name;
    // With "." as filler, "FOO" has a dot at index 3, which equals its length and must count as no
    // dot.
    for (char after : {'\0', '.', 'Z'}) {
      char room[16];
      std::memset(room, after, sizeof room);
      std::memcpy(room, name.data(), name.size());
      std::string_view roomext;
      size_t roomcut = 99;
      EXPECT_EQ(good, pointandext(room, name.size(), roomext, roomcut)) << name << " " << +after;
      if (good) {
        EXPECT_EQ(ext, roomext) << name << " " << +after;
        EXPECT_EQ(cut, roomcut) << name << " " << +after;
      }
    }
    // archiveext() alone accepts more: it finds ".ZIP" in "A.ZIPX", where the dot rule fails and
    // pointandext() sets nothing.
    if (!good) continue;
    EXPECT_EQ(archiveext(name, want), ext) << name;
    EXPECT_EQ(want, cut) << name;
  }
}

// "FOO.ZIP 123" fails because the twelve-byte cut keeps the number, leaving seven characters after
// the dot; five blanks after the name push the description out of reach.
TEST(DnsiftEntryline, ReadsListingLines) {
  // An empty |name| marks a line that is no entry line.
  struct Case { std::string line, name, after; } cases[] = {
      {"FOO.ZIP\n", "FOO.ZIP", "FOO.ZIP\n"},
      {"FOO.ZIP", "FOO.ZIP", "FOO.ZIP"},
      {"FOO.ZIP     description\n", "FOO.ZIP", "FOO.ZIP     description\n"},
      {"FOO.ZIP 123\n", "", ""},
      {" FOO.ZIP\n", "FOO.ZIP", "FOO.ZIP\n"},
      {"  FOO.ZIP\n", "FOO.ZIP", "FOO.ZIP\n"},
      {" *FOO.ZIP\n", "FOO.ZIP", "FOO.ZIP\n"},
      {" -FOO.ZIP\n", "FOO.ZIP", "FOO.ZIP\n"},
      {"I FOO.ZIP\n", "FOO.ZIP", "FOO.ZIP\n"},
      {"I-FOO.ZIP\n", "FOO.ZIP", "FOO.ZIP\n"},
      {"I*FOO.ZIP\n", "FOO.ZIP", "FOO.ZIP\n"},
      {"I\tFOO.ZIP\n", "FOO.ZIP", "FOO.ZIP\n"},
      {"   FOO.ZIP\n", "", ""},
      {"INDEX.ZIP\n", "INDEX.ZIP", "INDEX.ZIP\n"},
      {"(FOO.ZIP)\n", "", ""},
      {" (FOO.ZIP\n", "", ""},
      {"ABCDEFGH.ZIPX\n", "ABCDEFGH.ZIP", "ABCDEFGH.ZIPX\n"},
      {"ABCDEFGH.ZIPXY\n", "", ""},
      {"F\xA2O.ZIP\n", "", ""},
      {"F\xA1O.ZIP\n", "FIO.ZIP", "F\xA1O.ZIP\n"},
      {"f\x8Ao.zip\n", "FEO.ZIP", "f\x8Ao.zip\n"},
      // The same rules on lines long enough to be tested sixteen bytes at once.
      {"ABCDEFGH.ZIPX     description\n", "ABCDEFGH.ZIP", "ABCDEFGH.ZIPX     description\n"},
      {"ABCDEFGH.ZIPXY    description\n", "", ""},
      {"ABCDEFGHIJKLMNOPQRS description\n", "", ""},
      {"F\xA2O.ZIP         description\n", "", ""},
      {"F\xA1O.ZIP         description\n", "FIO.ZIP", "F\xA1O.ZIP         description\n"},
      {"FOO.ZIP        \xA2 description\n", "FOO.ZIP", "FOO.ZIP        \xA2 description\n"},
      {" *A.ZIP\t          description\n", "A.ZIP", "A.ZIP\t          description\n"},
      {"README\n", "", ""},
      {".PROFILE\n", "", ""},
      {"A.TOOLONG\n", "", ""},
      {"A.B\n", "A.B", "A.B\n"},
      {"\n", "", ""},
      {"", "", ""},
      {"I", "", ""},
      {"I\n", "", ""},
      {" ", "", ""},
  };
  for (const Case& c : cases) {
    std::string line = c.line, name;
    bool taken = entryline(name, line);
    EXPECT_EQ(!c.name.empty(), taken) << c.line;
    // A refused line may still have changed both texts: "README" passes the run check and fills
    // |name| before the dot rule refuses it.
    if (!taken) continue;
    EXPECT_EQ(c.name, name) << c.line;
    EXPECT_EQ(c.after, line) << c.line;
  }
}

// The last row needs an unsigned comparison: as a negative char, \x80 would pass for a blank and
// give 2.
TEST(DnsiftSkipblank, FindsTheFirstVisibleByte) {
  EXPECT_EQ(-1, skipblank(""));
  EXPECT_EQ(0, skipblank("x"));
  EXPECT_EQ(2, skipblank(" \tx"));
  EXPECT_EQ(3, skipblank("  \n"));
  EXPECT_EQ(1, skipblank(" \x80"));
}

}  // namespace
}  // namespace dnsift
