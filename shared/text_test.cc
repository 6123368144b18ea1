/*
 * Checks the folding, search, trimming and key routines against literal tables and small worked
 * inputs. Bytes from 0x80 up are written as hex escapes, because the routines judge raw byte
 * values and not characters. Routines that change a string in place are given one built for that
 * check, and the tests share no state, so they can run in any order. The final test measures
 * upname() by upchar(), so it proves little unless the tests of upchar() pass too.
 */
#include "shared/text.h"

#include <gtest/gtest.h>

namespace text {
namespace {

// 0x60 and 0x7B stand just outside a-z and must stay. 0x8F is a target of the table but not a
// source, so it folds to itself.
TEST(Upchar, FoldsAsciiAndTheAccentTable) {
  struct Case { unsigned char in, out; } cases[] = {
      {'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {'0', '0'}, {' ', ' '},
      {0x7B, 0x7B}, {0x7E, 0x7E}, {0x84, 0x92}, {0x9A, 'U'}, {0xA0, 0x8F},
      {0x82, 0x82}, {0x81, 0x81}, {0x8F, 0x8F}, {0, 0}, {0x98, 'Y'},
      {0x91, 0x92}, {0x9B, 0x9D}, {0x80, 'C'}, {0xFF, 0xFF}, {0x60, 0x60}};
  for (const Case& c : cases)
    EXPECT_EQ(c.out, upchar(c.in)) << "byte " << int(c.in);
}

// The whole accent table, row by row: each of the 28 source bytes folds to
// its own target, and every other byte above "z" stays as it is.
TEST(Upchar, FoldsEveryByteOfTheAccentTable) {
  const unsigned char table[][2] = {
      {0x91, 0x92}, {0x84, 0x92}, {0x8E, 0x92}, {0x9B, 0x9D}, {0x94, 0x9D},
      {0x99, 0x9D}, {0x86, 0x8F}, {0x85, 0x8F}, {0xA0, 0x8F}, {0x80, 'C'},
      {0x87, 'C'},  {0x88, 'E'},  {0x89, 'E'},  {0x8A, 'E'},  {0x90, 'E'},
      {0xA1, 'I'},  {0x8B, 'I'},  {0x8C, 'I'},  {0x8D, 'I'},  {0xA4, 'N'},
      {0xA5, 'N'},  {0xA2, 'O'},  {0x95, 'O'},  {0x93, 'O'},  {0xA3, 'U'},
      {0x97, 'U'},  {0x9A, 'U'},  {0x98, 'Y'}};
  // Entries below 0x7B are left unset; both loops start there, and every source byte in the table
  // is higher.
  unsigned char want[256];
  for (int c = 0x7B; c < 256; ++c) want[c] = static_cast<unsigned char>(c);
  for (const auto& row : table) want[row[0]] = row[1];
  for (int c = 0x7B; c < 256; ++c)
    EXPECT_EQ(want[c], upchar(static_cast<unsigned char>(c))) << "byte " << c;
}

// upname() pads with zero bytes, so a fold to zero would make a byte of a name look like padding.
TEST(Upchar, NeverGivesZeroButForZero) {
  for (int c = 1; c < 256; ++c)
    EXPECT_NE(0, upchar(static_cast<unsigned char>(c)));
}

TEST(Upstring, LeavesBytesOutsideTheTable) {
  std::string s = "Z\x81rich";
  upstring(s);
  EXPECT_EQ("Z\x81RICH", s);
}

TEST(Upascii, FoldsOnlyTheAsciiLetters) {
  // The signs @, [, ` and { are the direct neighbours of the two letter ranges. The last four
  // bytes are ones that upchar() would change.
  std::string s = "az AZ @[`{ \x81\x84\x86\x91\x9B";
  upascii(s);
  EXPECT_EQ("AZ AZ @[`{ \x81\x84\x86\x91\x9B", s);
}

TEST(Strpos, FindsExactBytesOnly) {
  EXPECT_EQ(1, strpos("XABAB", "AB"));
  EXPECT_EQ(0, strpos("ABC", "ABC"));
  EXPECT_EQ(-1, strpos("AB", "ABC"));
  // std::string::find() would give 0 here; strpos() turns an empty text away first.
  EXPECT_EQ(-1, strpos("ABC", ""));
  EXPECT_EQ(-1, strpos("abc", "B"));
}

TEST(Lastpos, FindsTheLastByte) {
  EXPECT_EQ(8, lastpos("C:\\TELIX\\FILE.ZIP", '\\'));
  EXPECT_EQ(-1, lastpos("FILE.ZIP", '\\'));
}

TEST(Strip, CutsBlanksAndOneClosingQuote) {
  // In the sixth case the scan cuts back to the quote at index 3, cuts that too and returns 2, so
  // the blanks inside the quote stay.
  struct Case { const char* in; const char* out; int result; } cases[] = {
      {"C:\\TELIX\"\n", "C:\\TELIX", 7},
      {"X", "X", 0},
      {"   ", "", -1},
      {"\"\"", "\"", 0},
      {"\"", "", -1},
      {"A  \"  \r\n", "A  ", 2},
      {"", "", -1},
      {"AB\"\"\n", "AB\"", 2},
  };
  for (const Case& c : cases) {
    std::string s = c.in;
    EXPECT_EQ(c.result, strip(s)) << c.in;
    EXPECT_EQ(c.out, s) << c.in;
  }
}

TEST(Makekey, JoinsWithinTheLimitThenKeepsEightLetters) {
  EXPECT_EQ("MYBBS", makekey({"My", "BBS"}, 64));
  EXPECT_EQ("", makekey({std::string(65, 'a')}, 64));
  // 40 + 30 passes 64, so the second word is dropped before the cut to eight letters.
  EXPECT_EQ(std::string(8, 'A'),
            makekey({std::string(40, 'a'), std::string(30, 'b')}, 64));
  EXPECT_EQ("THEBESTB", makekey({"The", "Best", "BBS"}, 64));
  EXPECT_EQ("BBS", makekey({"bbs", "99"}, 64));
  EXPECT_EQ("CAF", makekey({"Caf\x82"}, 64));
  EXPECT_EQ("", makekey({"1234"}, 64));
  // 0x8F has no plain capital in the table, so letters() drops it.
  EXPECT_EQ("LESUND", makekey({"\x8Flesund"}, 64));
  // Accented lower-case letters fold to plain capitals that pass.
  EXPECT_EQ("EAU", makekey({"\x8A" "au"}, 64));
}

// A word that brings the joined name to exactly the limit is joined; one
// more character leaves it out.
TEST(Makekey, JoinsUpToExactlyTheLimit) {
  for (size_t limit : {25, 64}) {
    SCOPED_TRACE(limit);
    // Digits count towards the limit but never reach the key, so the key shows only whether the
    // letters were joined: for 25, 21 digits and four letters just fit.
    const std::string digits(limit - 4, '1');
    EXPECT_EQ("ABCD", makekey({digits, "ABCD"}, limit));
    EXPECT_EQ("", makekey({digits + "1", "ABCD"}, limit));
    EXPECT_EQ("ABCD", makekey({digits + "ABCD"}, limit));
    EXPECT_EQ("", makekey({digits + "ABCDE"}, limit));
  }
}

TEST(Makekey, ALaterShortWordIsNotJoinedAfterALongOne) {
  // 2 + 63 passes 64 and ends the joining; merely skipping the long word would give "ABD".
  EXPECT_EQ("AB", makekey({"a", "b", std::string(63, 'c'), "d"}, 64));
}

// 0xA0 and 0xFF must compare as unsigned: as negative chars they would pass for control bytes and
// be cut.
TEST(Trimend, CutsControlBytesAndBlanksButNeverTheFirstByte) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"A.ZIP  \t\r\n", "A.ZIP"}, {"\n", "\n"}, {"   ", " "}, {"", ""},
      {"A \x01B \x7F", "A \x01B \x7F"}, {std::string("X\0\0", 3), "X"}, {"\xFF \xA0", "\xFF \xA0"},
  };
  for (Case c : cases) {
    trimend(c.in);
    EXPECT_EQ(c.out, c.in);
  }
}

// A lone "I" gives 2, as the missing second byte reads as zero; the length can thus exceed the
// line's own size.
TEST(Markerlength, BlankOrIThenAMark) {
  struct Case {
    std::string line;
    size_t length;
  } cases[] = {
      {"  A.ZIP", 2}, {" -A.ZIP", 2}, {" *A.ZIP", 2}, {" A.ZIP", 1}, {" ", 1},
      {"I A.ZIP", 2}, {"I-A.ZIP", 2}, {"I*A.ZIP", 2}, {"I\tA", 2}, {std::string("I\0A", 3), 2},
      {"I", 2},       {"IA.ZIP", 0},  {"A.ZIP", 0},   {"-A.ZIP", 0}, {"i A", 0},
      {"", 0},        {"\x80 A", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.length, markerlength(c.line)) << c.line;
}

TEST(Beforezero, CutsAtTheFirstZeroByte) {
  EXPECT_EQ("AB", beforezero(std::string("AB\0CD", 5)));
  EXPECT_EQ("ABCD", beforezero("ABCD"));
  std::string line("A.B\0rest\n", 9);
  cutzero(line);
  EXPECT_EQ("A.B", line);
}

}  // namespace
// A name folded into 16 bytes is what upchar() makes of each byte, the
// rest zero: for every byte, at every place, at every length.
TEST(Text, UpnameFoldsLikeUpchar) {
  for (int b = 0; b < 256; ++b) {
    // The lengths cover each way upname() loads its words: byte by byte below 4, overlapping reads
    // up to 15, and a cut at 16.
    for (size_t n = 0; n <= 18; ++n) {
      std::string name;
      // From two bytes on, |b| is in the name, so values from 0x80 up take the fold table and
      // lower ones the word arithmetic.
      for (size_t i = 0; i < n; ++i) name += static_cast<char>(i % 3 == 1 ? b : 'a' + i);
      char got[16];
      upname(name, got);
      std::string want(16, '\0');
      for (size_t i = 0; i < n && i < 16; ++i) want[i] = static_cast<char>(upchar(static_cast<unsigned char>(name[i])));
      ASSERT_EQ(want, std::string(got, 16)) << b << " " << n;
    }
  }
}

}  // namespace text
