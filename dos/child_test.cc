/*
 * Runs small /bin/sh scripts through dos::Child and checks their output, exit codes, failed starts
 * and forced stops. The tests drive a child as a caller must: feed and collect in turn, then
 * collect until done(). The last test covers the host file functions on a scratch folder instead.
 */
#include "dos/child.h"

#include <gtest/gtest.h>

#include "dos/host.h"
#include "testkit/testkit.h"

namespace {

// The child's whole environment: PATH lets the scripts find tr and sleep, and WHO is echoed back
// to show that it arrived.
const std::vector<std::string> kEnv{"PATH=/usr/bin:/bin", "WHO=child"};

// Gives null when the start fails, so the tests assert the pointer before using it.
std::unique_ptr<dos::Child> shell(const std::string& script, const std::string& folder = "",
                                  dos::Wiring wiring = dos::Wiring::pipes) {
  std::unique_ptr<dos::Child> c;
  dos::Status st = dos::Child::start("/bin/sh", {"sh", "-c", script}, folder, kEnv, wiring, &c);
  EXPECT_TRUE(st.ok()) << st.message();
  return c;
}

// Runs |c| to its end, giving what it wrote.
void drain(dos::Child& c, std::string& out, std::string& err) {
  // collect() has to run inside the loop, because done() waits for both outputs to be read to
  // their end.
  while (!c.done()) {
    c.collect(out, err);
    dos::nap(5);
  }
}

TEST(ChildTest, RunsInItsFolderWithItsEnvironmentAndItsStreams) {
  testkit::Scratch s;
  std::unique_ptr<dos::Child> c =
      shell("pwd; echo $WHO; echo oops >&2; tr a-z A-Z; exit 7", s.root());
  ASSERT_TRUE(c);
  std::string input(100000, 'x');  // more than a pipe holds at once
  std::string out, err;
  while (!input.empty()) {
    // Feeding without collecting could hang: tr would block on a full output pipe, stop reading,
    // and feed() would then give 0 for ever.
    input.erase(0, c->feed(input));
    c->collect(out, err);
  }
  c->endinput();
  drain(*c, out, err);
  EXPECT_EQ(s.root() + "\nchild\n" + std::string(100000, 'X'), out);
  EXPECT_EQ("oops\n", err);
  EXPECT_EQ(7, c->status());
}

TEST(ChildTest, AFailedStartSaysWhyAndGivesNoChild) {
  std::unique_ptr<dos::Child> c;
  dos::Status st = dos::Child::start("/nonexistent/prog", {"prog"}, "", kEnv, dos::Wiring::pipes, &c);
  EXPECT_FALSE(st.ok());
  EXPECT_TRUE(st.notfound());
  EXPECT_EQ(dos::Op::start, st.op());
  EXPECT_FALSE(c);
  // The program exists here but the folder does not, so it is the chdir() in the child that fails.
  st = dos::Child::start("/bin/sh", {"sh"}, "/nonexistent", kEnv, dos::Wiring::pipes, &c);
  EXPECT_FALSE(st.ok());
  EXPECT_FALSE(c);
}

TEST(ChildTest, StopReachesWhatTheChildStartedAndASignalIsNoExitCode) {
  testkit::Scratch s;
  // The grandchild would write its file a while after the child is stopped.
  std::unique_ptr<dos::Child> c =
      shell("(sleep 0.3; echo late > " + s.path("late") + ") & echo started; wait");
  ASSERT_TRUE(c);
  // "started" is echoed after the background job is launched, so the grandchild exists by the time
  // stop() is called.
  std::string out, err;
  while (out.empty()) c->collect(out, err);
  c->stop();
  EXPECT_EQ(-1, c->status());
  // Well past the 0.3 s after which a surviving grandchild would have written the file.
  dos::nap(800);
  EXPECT_FALSE(s.exists("late"));
}

TEST(ChildTest, FeedingAChildThatClosedItsInputLosesTheBytesNotTheCaller) {
  std::unique_ptr<dos::Child> c = shell("exec 0<&-; echo closed");
  ASSERT_TRUE(c);
  // Once "closed" arrives the pipe has no reader left, so the feed below meets a broken pipe and
  // still counts all 5 bytes.
  std::string out, err;
  while (out.empty()) c->collect(out, err);
  EXPECT_EQ(5u, c->feed("bytes"));
  drain(*c, out, err);
  EXPECT_EQ(0, c->status());
}

TEST(HostFilesTest, PublishAppendAndReadFromAnOffset) {
  testkit::Scratch s;
  std::string path = s.path("box/X.ANS");
  EXPECT_FALSE(dos::host::publish(path, "abc").ok());  // no folder
  ASSERT_TRUE(dos::host::makedir(s.path("box")).ok());
  EXPECT_TRUE(dos::host::append(path, "abc").notfound());  // append never creates
  ASSERT_TRUE(dos::host::publish(path, "abc").ok());
  ASSERT_TRUE(dos::host::append(path, "def").ok());
  std::string bytes;
  // The file holds "abcdef": 3 bytes from offset 2 are "cde", while offset 9 lies past the end and
  // gives an empty result, not a failure.
  ASSERT_TRUE(dos::host::readfrom(path, 2, 3, &bytes).ok());
  EXPECT_EQ("cde", bytes);
  ASSERT_TRUE(dos::host::readfrom(path, 9, 3, &bytes).ok());
  EXPECT_EQ("", bytes);
  EXPECT_TRUE(dos::host::readfrom(s.path("box/NONE"), 0, 3, &bytes).notfound());
  EXPECT_EQ((std::vector<std::string>{"X.ANS"}), dos::host::list(s.path("box")));  // no temporary left
  ASSERT_TRUE(dos::host::remove(path).ok());
  EXPECT_TRUE(dos::host::remove(path).notfound());
}

}  // namespace
