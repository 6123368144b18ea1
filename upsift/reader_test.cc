/*
 * Pins how a push list line is classified and how a file line's content becomes a directory and a
 * name. The classify() tests work on strings alone. The findfile() test first puts files on a
 * scratch drive, since a well-formed name is looked up there.
 */
#include "upsift/reader.h"

#include <gtest/gtest.h>

#include "testkit/dos_fixture.h"

namespace upsift {
namespace {

TEST(UpsiftClassify, TheFirstVisibleCharacterBeforeTheColonSetsTheKind) {
  const std::optional<std::string> none;
  // In "  F :x" the scan skips two blanks and stops at F, and the text after the colon at index 4
  // folds to X. In "   :F:x" it stops at the first colon itself, so the line is of the other kind
  // and the later F doesn't count.
  struct Case {
    std::string line;
    Kind kind;
    std::string content;
    std::optional<std::string> held;
  } cases[] = {
      {"f:tool.zip", Kind::file, "TOOL.ZIP", none},
      {"F: C:\\MY FILES\\TOOL.ZIP", Kind::file, "C:\\MYFILES\\TOOL.ZIP", none},
      {"FILES:\tA.ZIP", Kind::file, "A.ZIP", none},
      {"  F :x", Kind::file, "X", none},
      {"f:\x84rger.zip", Kind::file, "\x92RGER.ZIP", none},
      {"F:", Kind::file, "", none},
      {"Desc: hello", Kind::description, " hello", none},
      {"D:", Kind::description, "", none},
      {"D:a:b", Kind::description, "a:b", none},
      {"Notes: hello", Kind::other, " hello", std::string(" hello")},
      {"p:Text", Kind::other, "Text", std::string("Text")},
      {"P:", Kind::other, "", std::string("")},
      {"Xyz: a", Kind::other, " a", none},
      {"12:30", Kind::other, "30", none},
      {"   :F:x", Kind::other, "F:x", none},
      {"no colon", Kind::other, "no colon", none},
  };
  for (const Case& c : cases) {
    std::string line = c.line;
    std::optional<std::string> held;
    EXPECT_EQ(c.kind, classify(line, held)) << c.line;
    EXPECT_EQ(c.content, line) << c.line;
    // Comparing optionals tells "P:", which holds an empty text, from "D:", which holds none.
    EXPECT_EQ(c.held, held) << c.line;
  }
}

TEST(UpsiftClassify, AnAttachedTextReplacesTheHeldOneAndOtherLinesKeepIt) {
  std::optional<std::string> held;
  // The file line leaves the text held: classify() only sets it, and makenode() takes it once a
  // file is found.
  for (std::string line : {"P:first", "N:second", "F:A.ZIP", "D:x", "junk"}) classify(line, held);
  EXPECT_EQ(std::optional<std::string>("second"), held);
}

using UpsiftFindFile = DosTest;

// The name part is what the upload list and the catalog match go by, so it
// must be the file's own name: a path that reaches the file only through a
// closing separator, "." or ".." names no file.
TEST_F(UpsiftFindFile, TheNamePartMustNameTheFileItself) {
  s_.write("UP/TOOL.ZIP", "up");
  s_.write("OTHER/B.ZOO", "other");
  const Dirs dirs = {"C:\\DOWN\\", "C:\\UP\\"};
  struct Case {
    std::string text;
    Found found;
    std::string dir, name;  // when found
  } cases[] = {
      {"TOOL.ZIP", Found::yes, "C:\\UP\\", "TOOL.ZIP"},
      {"C:\\OTHER\\B.ZOO", Found::yes, "C:\\OTHER\\", "B.ZOO"},
      {"C:\\OTHER\\B.ZOO\\", Found::no, "", ""},
      {"C:\\OTHER\\B.ZOO\\.", Found::no, "", ""},
      {"C:\\OTHER\\B.ZOO\\X\\..", Found::no, "", ""},
      {"C:\\OTHER\\B.ZOO/", Found::no, "", ""},
      {"TOOL.ZIP/.", Found::no, "", ""},
  };
  for (const Case& c : cases) {
    std::string name, dir;
    EXPECT_EQ(c.found, findfile(c.text, dirs, name, dir)) << c.text;
    // findfile() fills name and dir before it refuses a name, so they are compared only on a hit.
    if (c.found != Found::yes) continue;
    EXPECT_EQ(c.dir, dir) << c.text;
    EXPECT_EQ(c.name, name) << c.text;
  }
}

}  // namespace
}  // namespace upsift
