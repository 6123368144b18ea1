#include "catadd/isentry.h"

#include <gtest/gtest.h>

namespace catadd {
namespace {

TEST(Isentry, FileEntriesAndContinuations) {
  struct Case { std::string line; bool entry; } cases[] = {
      {"ABCDEFGH.ZIP 12345 A tool", true},
      {"FOOBAR.ZIP 1 Text", false},  // the field picks up " 1"
      {"FOO.ZIP      1234", true},
      {"README       1234", false},  // no dot
      {"A.B", true},
      {"A.TOOLONG", false},          // dot too far from the field's end
      {" -FOO.ZIP    12", false},  // the field reaches the size
      {" -FOO.ZIP     12", true},
      {"  FOO.ZIP     12", true},
      {"I-FOO.ZIP     12", true},
      {"I FOO.ZIP     12", true},
      {"INFO.TXT    2000", false},   // "I" marker: the field reaches one further
      {"INFO.TXT     2000", true},
      {"(FOO.ZIP)    12", false},
      {" (FOO.ZIP)   12", false},
      {std::string(31, ' ') + "more text", true},
      {std::string(31, ' ') + "Uploaded by SOMEONE", false},
      {std::string(31, ' ') + "uploaded by someone", true},  // exact case only
      {std::string(30, ' ') + "FOO.ZIP", true},
      {std::string(30, ' ') + "Some words", false},
      {"AB", false},                 // last visible character at index 1
      {"  X", false},
      {"", false},
      {"   ", false},
      {"\x8E\x99.ZIP       1", true},  // bytes from 0x80 up are visible
      {"FOO.", true},                // an empty extension
      {".ZIP", true},
      {"FOO.ZIP\t\t12", false},      // a tab is no blank: the field holds it
  };
  for (const Case& c : cases) EXPECT_EQ(c.entry, isentry(c.line)) << "[" << c.line << "]";
}

}  // namespace
}  // namespace catadd
