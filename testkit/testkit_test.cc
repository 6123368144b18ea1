#include "testkit/testkit.h"

#include <gtest/gtest.h>

namespace {

TEST(ScratchRun, SendsStandardOutputToAFileWhenAsked) {
  testkit::Scratch s;
  auto r = s.run("/bin/sh", {"-c", "printf out; printf err >&2"}, "", "", "",
                 s.path("OUT"));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "err");
  EXPECT_EQ(s.read("OUT"), "out");
}

TEST(ScratchRun, ReportsAFullDeviceAsAWriteFailureToTheChild) {
  testkit::Scratch s;
  auto r = s.run("/bin/echo", {"out"}, "", "", "", "/dev/full");
  EXPECT_NE(r.status, 0);
  EXPECT_EQ(r.out, "");
}

}  // namespace
