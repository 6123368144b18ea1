/*
 * Checks the test helpers themselves, mostly by running system programs in scratch folders. Each
 * test that needs a folder makes its own Scratch, so no file or limit passes from one test to the
 * next. The runs cover redirected output and both limits; the rest covers snapshots and seeded
 * noise.
 */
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

TEST(ScratchRun, AMemoryLimitMakesAnAllocationFail) {
  testkit::Scratch s;
  // 64 << 20 is 67,108,864 bytes, below the 100,000,000 that the shell is asked to hold.
  s.limitmemory(size_t{64} << 20);
  // The shell cannot build a string of 100 MB under the limit.
  auto r = s.run("/bin/sh", {"-c", "x=$(head -c 100000000 /dev/zero | tr '\\0' x); echo done"});
  EXPECT_NE(r.out, "done\n");
  s.limitmemory(0);
  r = s.run("/bin/sh", {"-c", "echo done"});
  EXPECT_EQ(r.out, "done\n");
}

TEST(ScratchRun, AFileSizeLimitKillsTheWriterAtThatSize) {
  testkit::Scratch s;
  s.limitfilesize(10);
  // printf is built into the shell, so the shell is the writer. Of the 13 bytes the first 10 reach
  // F; going on past them brings the signal.
  auto r = s.run("/bin/sh", {"-c", "printf 0123456789ABC > F; echo after"});
  EXPECT_EQ(r.out, "");  // the shell itself was stopped
  EXPECT_EQ(r.status, -1);
  EXPECT_EQ(s.read("F"), "0123456789");
  s.limitfilesize(10, false);
  r = s.run("/bin/sh", {"-c", "printf 0123456789ABC > G || echo failed"});
  EXPECT_EQ(r.out, "failed\n");  // the write failed; the shell went on
  EXPECT_EQ(s.read("G"), "0123456789");
}

TEST(Scratch, SnapshotShowsLinksWithoutFollowingThem) {
  testkit::Scratch s;
  s.write("A/B", "bytes");
  s.symlink("A/FULL", "/dev/full");
  testkit::Files files = s.snapshot();
  EXPECT_EQ(files, (testkit::Files{{"A/", ""}, {"A/B", "bytes"}, {"A/FULL", "-> /dev/full"}}));
  EXPECT_EQ(testkit::changed(files, {{"A/B", std::nullopt}, {"C", "new"}}),
            (testkit::Files{{"A/", ""}, {"A/FULL", "-> /dev/full"}, {"C", "new"}}));
  EXPECT_EQ(testkit::difference(files, files), "");
  // |other| plays the wanted side: A/ is erased from it and N added, so A/ is reported as not
  // expected and N as missing.
  testkit::Files other =
      testkit::changed(files, {{"A/B", "other"}, {"A/", std::nullopt}, {"N", ""}});
  EXPECT_EQ(testkit::difference(files, other),
            "A/: not expected\nA/B: 5 bytes, expected 5 other bytes\nN: missing\n");
  testkit::Scratch copy;
  // The keys of snapshot("X") are relative to X, so X itself does not appear and the two maps can
  // be equal.
  copy.lay(files, "X");
  EXPECT_EQ(copy.snapshot("X"), files);
}

TEST(Noise, IsTheSameForTheSameSeed) {
  EXPECT_EQ(testkit::noise(100, 7), testkit::noise(100, 7));
  EXPECT_NE(testkit::noise(100, 7), testkit::noise(100, 8));
  EXPECT_EQ(testkit::noise(100, 7).size(), 100u);
  EXPECT_EQ(testkit::textnoise(1000, 7).find('\x1A'), std::string::npos);
  // Shows that this seed does produce the byte, so the check on textnoise() above has something to
  // prove.
  EXPECT_NE(testkit::noise(1000, 7).find('\x1A'), std::string::npos);
  EXPECT_EQ(testkit::allbytes().size(), 255u);
  EXPECT_EQ(testkit::allbytes().front(), '\x01');
}

}  // namespace
