// A distribution folder made of the installed stubs and the user's scripts:
// deploy puts the stubs into the Telix directory under the programs' DOS
// names, as it puts the programs there.
#include <gtest/gtest.h>

#include <filesystem>

#include "testkit/testkit.h"

namespace {

namespace fs = std::filesystem;

TEST(StubDeployTest, DeployCopiesTheStubsFromTheDistributionFolder) {
  testkit::Scratch s;
  fs::copy(std::string(OMBRIX_DEMO_DIR) + "/telix", s.path("TELIX"), fs::copy_options::recursive);
  fs::copy(std::string(OMBRIX_DEMO_DIR) + "/dist", s.path("DIST"), fs::copy_options::recursive);
  const std::string stubs = OMBRIX_STUB_DIR;
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(stubs)) {
    names.push_back(e.path().filename().string());
    fs::copy_file(e.path(), s.path("DIST/" + names.back()));
  }
  ASSERT_EQ(7u, names.size());
  s.write("TELIX/CS.EXE", "#!/bin/sh\ncp \"$1\" \"${1%.slt}.slc\"\n");
  s.write("TELIX/EDITNAME", "#!/bin/sh\n");
  s.chmod("TELIX/CS.EXE", 0755);
  s.chmod("TELIX/EDITNAME", 0755);
  testkit::Result r = s.run(testkit::program("deploy"), {"C:\\TELIX"}, "DIST", "\n");
  EXPECT_EQ(0, r.status) << r.out;  // nothing of the distribution is missing
  std::string image = s.read("DIST/mkfold.exe");
  ASSERT_NE("", image);
  for (const std::string& name : names) EXPECT_EQ(image, s.read("TELIX/" + name)) << name;
}

}  // namespace
