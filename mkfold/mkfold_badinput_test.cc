// mkfold over hostile arguments: it creates at most the one folder it is
// given, prints nothing, and ends with 0 whatever the outcome.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testkit/table.h"
#include "testkit/testkit.h"

namespace {

using testkit::Files;

const Files kTelix = {{"TELIX/", ""}, {"TELIX/FILE", "bytes"}, {"TELIX/OLD/", ""}};

const testkit::Table kTable = {"mkfold", kTelix, "TELIX"};

TEST(MkfoldBadInput, Table) {
  std::vector<std::string> manywords{"NEW"};
  for (int i = 0; i < 10000; ++i) manywords.push_back("W" + std::to_string(i));
  const std::string longest(255, 'n');  // the host's longest name
  const std::vector<testkit::Row> rows = {
      {"no argument", {}, {}, 255, "", {}},
      {"empty name", {}, {""}, 0, "", {}},
      {"a file of that name exists", {}, {"file"}, 0, "", {}},
      {"a file where the parent should be", {}, {"FILE\\SUB"}, 0, "", {}},
      {"the folder exists, in another case", {}, {"old"}, 0, "", {}},
      {"name of 255 characters", {}, {longest}, 0, "", {{"TELIX/" + longest + "/", ""}}},
      {"name of 1000 characters is too long for the host", {}, {std::string(1000, 'n')}, 0, "", {}},
      {"path of 1000 characters below a missing parent",
       {},
       {std::string(500, 'p') + "\\" + std::string(499, 'c')},
       0,
       "",
       {}},
      {"10,000 words: only the first is made", {}, manywords, 0, "", {{"TELIX/NEW/", ""}}},
      {"every byte value: separators and no parent", {}, {testkit::allbytes()}, 0, "", {}},
      {"drive that does not exist", {}, {"Q:\\X"}, 0, "", {}},
  };
  testkit::check(kTable, rows);
}

// A name of one byte, for every byte, each in a Telix directory of its
// own: the separators and "." name folders that exist; every other byte is
// created as it stands.
TEST(MkfoldBadInput, NameOfEachByteValue) {
  testkit::Scratch s;
  for (int b = 1; b < 256; ++b) s.lay(kTelix, "T" + std::to_string(b));
  Files want = s.snapshot();
  for (int b = 1; b < 256; ++b) {
    std::string name(1, static_cast<char>(b)), dir = "T" + std::to_string(b) + "/TELIX";
    testkit::Result r = s.run(testkit::program("mkfold"), {name}, dir);
    EXPECT_EQ(r.status, 0) << b;
    EXPECT_EQ(r.out + r.err, "") << b;
    if (std::string("\\/.").find(name) == std::string::npos) want[dir + "/" + name + "/"] = "";
  }
  EXPECT_EQ(testkit::difference(s.snapshot(), want), "");
}

}  // namespace
