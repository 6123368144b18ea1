#include "shared/extensions.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace {

constexpr std::string_view kList[] = {".ZIP", ".ARC", ".LZH", ".ZOO", ".ARJ", ".EXE"};
constexpr text::Extensions<std::size(kList)> kSet(kList);

// The place of |four| in kList, found by walking the list.
size_t walked(const std::string& four) {
  for (size_t k = 0; k < std::size(kList); ++k)
    if (four == kList[k]) return k;
  return std::size(kList);
}

TEST(Extensions, FindsEachExtensionAndNothingElse) {
  struct {
    std::string four;
    size_t place;
  } table[] = {
      {".ZIP", 0}, {".ARC", 1}, {".LZH", 2}, {".ZOO", 3}, {".ARJ", 4}, {".EXE", 5},
      {".zip", 6},                       // bytes, not letters: no folding
      {"XZIP", 6}, {".ZIQ", 6}, {"-ARC", 6},
      {std::string(4, '\0'), 6},         // the bytes of an empty slot
      {std::string("\0\0IP", 4), 6},     // the last two bytes of a slot in use
      {".AZIP", 6},
  };
  for (const auto& t : table) {
    SCOPED_TRACE(t.four);
    EXPECT_EQ(kSet.find(t.four.data()), t.place);
  }
}

// Every four bytes made of the extensions' own bytes, a dot and a zero
// byte: the slots give what a walk of the list gives.
TEST(Extensions, AgreesWithAWalkOfTheList) {
  const std::string bytes = std::string(".ZIPARCLHOJEX", 13) + '\0';
  std::string four(4, ' ');
  for (char a : bytes)
    for (char b : bytes)
      for (char c : bytes)
        for (char d : bytes) {
          four = {a, b, c, d};
          ASSERT_EQ(kSet.find(four.data()), walked(four)) << four;
        }
}

}  // namespace
