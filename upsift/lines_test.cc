#include "upsift/lines.h"

#include <memory>
#include <utility>
#include <vector>

#include "testkit/dos_fixture.h"
#include "testkit/testkit.h"

namespace upsift {
namespace {

using Lines = std::vector<std::pair<std::string, bool>>;  // line, cut

using UpsiftLines = DosTest;

Lines readall(const std::string& bytes, testkit::Scratch& s) {
  s.write("IN", bytes);
  std::unique_ptr<dos::File> f;
  dos::File::open("IN", dos::Mode::read, true, &f);
  Lines got;
  if (!f) return got;
  LineReader in(*f);
  std::string line;
  while (in.readline(line)) got.emplace_back(line, in.wascut());
  return got;
}

TEST_F(UpsiftLines, TrimsCutsAtZeroAndReadsInPieces) {
  const std::string a159(159, 'A');
  struct Case {
    std::string bytes;
    Lines want;
  } cases[] = {
      {"abc  \t\r\nxyz", {{"abc", false}, {"xyz", false}}},
      // An empty line keeps its line end; a line of blanks keeps one blank.
      {"\r\n   \r\n", {{"\n", false}, {" ", false}}},
      {std::string("ab\0cd  \r\nef\r\n", 13), {{"ab", false}, {"ef", false}}},
      {"a\r\n\x1A" "b\r\n", {{"a", false}}},
      // 200 characters arrive as 159 and 41; only the first piece is cut.
      {std::string(200, 'A') + "\r\n", {{a159, true}, {std::string(41, 'A'), false}}},
      // A line that fills the limit and then ends is whole.
      {a159 + "\r\nB\r\n", {{a159, false}, {"\n", false}, {"B", false}}},
      {a159, {{a159, false}}},
      // A rest of a few blanks leaves the line whole; a rest that fills the
      // next piece too may hide more of it.
      {a159 + "   \r\n", {{a159, false}, {" ", false}}},
      {a159 + std::string(159, ' ') + "X\r\n", {{a159, true}, {" ", true}, {"X", false}}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.want, readall(c.bytes, s_)) << c.bytes;
}

// Lines seen in place are the lines readline() gives, over the cases
// above, lines across the edges of the read blocks and random bytes; and
// the two calls may take turns.
TEST_F(UpsiftLines, LinesSeenInPlaceAreTheLinesRead) {
  std::vector<std::string> inputs = {
      "abc  \t\r\nxyz", "\r\n   \r\n", std::string("ab\0cd  \r\nef\r\n", 13), "a\r\n\x1A" "b\r\n",
      std::string(200, 'A') + "\r\n" + std::string(159, 'B') + "\r\nC\n"};
  std::string mixed;
  for (size_t i = 0; mixed.size() < (3u << 18); ++i)
    mixed += std::string(i * 13 % 180, static_cast<char>('a' + i % 26)) + (i % 4 ? "  \r\n" : "\n");
  inputs.push_back(mixed);
  for (unsigned seed = 1; seed <= 3; ++seed) inputs.push_back(testkit::textnoise(1 << 19, seed));
  for (size_t k = 0; k < inputs.size(); ++k) {
    SCOPED_TRACE(k);
    Lines want = readall(inputs[k], s_);
    std::unique_ptr<dos::File> f;
    dos::File::open("IN", dos::Mode::read, true, &f);
    ASSERT_TRUE(f);
    LineReader in(*f);
    std::string_view view;
    std::string line;
    for (size_t i = 0; i < want.size(); ++i) {
      if (i % 1000 == 999) {  // now and then a line read the other way
        ASSERT_TRUE(in.readline(line));
        ASSERT_EQ(want[i].first, line) << i;
        continue;
      }
      ASSERT_TRUE(in.nextview(view));
      ASSERT_EQ(want[i].first, view) << i;
    }
    EXPECT_FALSE(in.nextview(view));
  }
}

}  // namespace
}  // namespace upsift
