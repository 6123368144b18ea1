/*
 * Arms the fault seam with a setting, opens a file and checks the result, the fired flag and the
 * count. Both tests skip themselves in a build without the seam.
 */
#include "dos/internal/fault.h"

#include "testkit/dos_fixture.h"

namespace {

using FaultTest = DosTest;

TEST_F(FaultTest, TheChosenOperationFailsOnceWithTheChosenError) {
  if (!dos::internal::kFaultSeam) GTEST_SKIP() << "built without the fault seam";
  s_.write("A", "a");
  struct Case {
    const char* spec;
    bool fails;   // does File::open("A") fail
    long count;   // operations counted by then
  } cases[] = {
      {"1:EIO", true, 1},       {"2:5", false, 1},      {"open:1:EACCES", true, 1},
      {"read:1:EIO", false, 0}, {"open:2:ENOENT", false, 1},
  };
  // Opening "A" for reading is a single counted operation, so a target of 2 is never reached. Each
  // armfault() starts the count from 0.
  for (const Case& k : cases) {
    ASSERT_TRUE(dos::internal::armfault(k.spec)) << k.spec;
    std::unique_ptr<dos::File> f;
    EXPECT_EQ(k.fails, !dos::File::open("A", dos::Mode::read, false, &f).ok()) << k.spec;
    EXPECT_EQ(k.fails, dos::internal::faultfired()) << k.spec;
    EXPECT_EQ(k.count, dos::internal::faultcount()) << k.spec;
  }
  // Once fired, the seam stays quiet.
  ASSERT_TRUE(dos::internal::armfault("1:EIO"));
  EXPECT_FALSE(openfile("A", dos::Mode::read, false));
  EXPECT_TRUE(openfile("A", dos::Mode::read, false));
}

TEST_F(FaultTest, ASpecThatDoesNotParseIsRefused) {
  if (!dos::internal::kFaultSeam) GTEST_SKIP() << "built without the fault seam";
  // Each lacks a part, has a count that is not a positive number, or names an unknown operation or
  // error.
  for (const char* spec : {"EIO", "0:EIO", "x:1:EIO", "open:EIO", "1:", "1:ENOTANERROR",
                           "open:0:EIO", "-1:EIO", "1:0"})
    EXPECT_FALSE(dos::internal::armfault(spec)) << spec;
}

}  // namespace
