/*
 * Tests the catalog name rule and the layout of the "Deleted:" report as plain string functions,
 * with no catalog file or upload set. The name table goes through catname(), which rests on
 * catalogname(); that takes one path when at least sixteen bytes follow the marker and a byte loop
 * otherwise, so names are repeated in short and long lines to hold both paths to one rule. The
 * report test carries one Report through successive calls, because the heading and the row breaks
 * depend on what came before.
 */
#include "upsift/catalog.h"

#include <gtest/gtest.h>

namespace upsift {
namespace {

TEST(UpsiftCatname, FindsTheNameAfterTheMarker) {
  struct Case {
    std::string line;
    bool names;
    std::string name;
  } cases[] = {
      {" TOOL.ZIP  12345 A tool", true, "TOOL.ZIP"},
      {"  TOOL.ZIP", true, "TOOL.ZIP"},
      {" *TOOL.ZIP", true, "TOOL.ZIP"},
      {" -TOOL.ZIP", true, "TOOL.ZIP"},
      {"I TOOL.ZIP", true, "TOOL.ZIP"},
      {"I*TOOL.ZIP", true, "TOOL.ZIP"},
      {"I-tool.zip", true, "TOOL.ZIP"},
      {"TOOL.ZIP\t1", true, "TOOL.ZIP"},
      {"tool.arc", true, "TOOL.ARC"},
      {"INSTALL.ZIP", true, "INSTALL.ZIP"},
      {"*TOOL.ZIP", true, "*TOOL.ZIP"},
      {"ABCDEFGH.ZIP 1", true, "ABCDEFGH.ZIP"},
      {"A.", true, "A."},
      {"\xA1.ZIP", true, "I.ZIP"},
      {"   TOOL.ZIP", false, ""},
      {"(TOOL.ZIP)", false, ""},
      {" (TOOL.ZIP)", false, ""},
      {"README", false, ""},
      {"TOOLBOX.TXT2", false, ""},
      {"A.B.TOOLONG", false, ""},
      {"VERYLONGNAME.ZIP", false, ""},
      {"\xA2.ZIP", false, ""},
      {"I", false, ""},
      {" ", false, ""},
      {"\n", false, ""},
      {"", false, ""},
      // The same rules on lines long enough to be tested sixteen bytes at once.
      {"ABCDEFGH.ZIP     12345 01-01-90  A tool", true, "ABCDEFGH.ZIP"},
      {" *tool.zip\t       12345 01-01-90  A tool", true, "TOOL.ZIP"},
      {"A.              12345 01-01-90  A tool", true, "A."},
      {"\xA1.ZIP           12345 01-01-90  A tool", true, "I.ZIP"},
      {"\xA2.ZIP           12345 01-01-90  A tool", false, ""},
      {"TOOL.ZIP  \xA2      12345 01-01-90  A tool", true, "TOOL.ZIP"},  // past the name
      {"TOOLBOX.TXT2      12345 01-01-90  A tool", false, ""},
      {"README            12345 01-01-90  A tool", false, ""},
      {"VERYLONGNAME.ZIP  12345 01-01-90  A tool", false, ""},
      {"SIXTEENCHARS.ZIPPED 12345 01-01-90  A tool", false, ""},
  };
  for (const Case& c : cases) {
    // catname() cuts and folds its argument in place, so it works on a copy and the untouched line
    // can label a failure.
    std::string line = c.line;
    EXPECT_EQ(c.names, catname(line)) << c.line;
    if (c.names) {
      EXPECT_EQ(c.name, line) << c.line;
    }
  }
}

TEST(UpsiftDeletedCell, PutsNamesInCellsOfThirteenSixToARow) {
  Report report;
  std::string out;
  for (std::string name : {"A", "ABCDEFGH.TXT", "C", "D", "E", "F", "G"})
    out += deletedcell(report, name);
  // Six cells reach column 78, past 67, so the sixth ends the row and sets the column back to 0;
  // "G" then pads to 13.
  EXPECT_EQ(
      "Deleted:\n"
      "A            ABCDEFGH.TXT C            D            E            F            \n"
      "G            ",
      out);
  EXPECT_EQ(7, report.count);
  EXPECT_EQ(13, report.column);
}

}  // namespace
}  // namespace upsift
