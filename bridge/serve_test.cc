#include "bridge/serve.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "bridge/channel.h"
#include "dos/child.h"
#include "dos/host.h"
#include "testkit/testkit.h"

namespace bridge {
namespace {

// The records that a bridge has appended to a call's answer file.
std::vector<Record> answers(testkit::Scratch& s, const std::string& id) {
  size_t taken = 0;
  return parse(s.read("box/" + id + ".ANS"), taken);
}

// Steps |b| until the answer file of |id| holds an exit code, within a
// bound; gives it, or -1.
int exitcode(Bridge& b, testkit::Scratch& s, const std::string& id) {
  for (int i = 0; i < 2000; ++i) {
    b.step();
    for (const Record& r : answers(s, id))
      if (r.kind == kExit) return static_cast<unsigned char>(r.data[0]);
    dos::nap(5);
  }
  return -1;
}

std::string request(const std::string& path, const std::string& folder, const std::string& tail) {
  return "OMB1" + path + '\0' + folder + '\0' + static_cast<char>(tail.size()) + tail +
         std::string("KOVANT=D:\\K\0\0", 13);
}

// A sweep removes what calls left and nothing else: a mailbox named by
// mistake (the user's own folder) keeps the user's files.
TEST(BridgeTest, ASweepLeavesOnlyRequestsAndACallLeavesNothing) {
  testkit::Scratch s;
  s.write("box/0000000A.ANS", "old");
  s.write("box/0000000A.STB", "old");
  s.write("box/0000000A.ANS.~77-1", "half");
  s.write("box/NOTACALL", "x");
  s.write("box/0000000C.TXT", "x");
  s.write("box/0000000B.STB", "");
  s.write("box/0000000B.REQ", request("C:\\MKFOLD.EXE", "C:\\", " NEWDIR"));
  setenv("OMBRIX_DRIVE_C", s.path("c").c_str(), 1);
  s.mkdir("c");
  Bridge b(s.path("box"), OMBRIX_BIN_DIR);
  b.sweep();
  EXPECT_EQ("", testkit::difference(s.snapshot("box"),
                                    {{"0000000B.REQ", s.read("box/0000000B.REQ")},
                                     {"0000000B.STB", ""},
                                     {"0000000C.TXT", "x"},
                                     {"NOTACALL", "x"}}));
  EXPECT_EQ(0, exitcode(b, s, "0000000B"));
  EXPECT_TRUE(s.exists("c/NEWDIR"));
  EXPECT_FALSE(s.exists("box/0000000B.REQ"));  // taken
  s.write("box/0000000B.STB", record(kOver));
  b.step();
  EXPECT_EQ("", testkit::difference(s.snapshot("box"),
                                    {{"0000000C.TXT", "x"}, {"NOTACALL", "x"}}));
  unsetenv("OMBRIX_DRIVE_C");
}

TEST(BridgeTest, WhatCannotRunIsAnsweredWithAMessageAnd255) {
  testkit::Scratch s;
  s.mkdir("c");
  setenv("OMBRIX_DRIVE_C", s.path("c").c_str(), 1);
  const struct {
    const char* id;
    std::string request;
    char stream;
    const char* message;
  } cases[] = {
      {"00000001", "OMB1 not a request", kOutput, "The host bridge could not read the request.\r\n"},
      {"00000002", request("C:\\COMMAND.COM", "C:\\", " /c x"), kOutput,
       "The host bridge runs only the programs of the suite, not C:\\COMMAND.COM.\r\n"},
      {"00000003", request("C:\\MKLIST.EXE", "Q:\\", " x"), kErrors,
       "The host bridge cannot reach Q:\\ through the drive map.\r\n"},
  };
  Bridge b(s.path("box"), OMBRIX_BIN_DIR);
  for (const auto& c : cases) {
    s.write(std::string("box/") + c.id + ".STB", "");
    s.write(std::string("box/") + c.id + ".REQ", c.request);
    EXPECT_EQ(255, exitcode(b, s, c.id)) << c.id;
    std::vector<Record> got = answers(s, c.id);
    ASSERT_EQ(3u, got.size()) << c.id;  // a pulse, the message, the code
    EXPECT_EQ(c.stream, got[1].kind) << c.id;
    EXPECT_EQ(c.message, got[1].data) << c.id;
  }
  unsetenv("OMBRIX_DRIVE_C");
}

// True once every child of this process has ended and been reaped (by
// the bridge: a child that has ended stays waitable here).
bool nochildleft() {
  siginfo_t info{};
  return ::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) < 0 && errno == ECHILD;
}

// A call given up while catadd$ is in the middle of its append, its
// capture a pipe held open half written: whether the stub is gone or the
// bridge itself ends, the program is asked to end, and so puts the log and
// the catalog back as they were rather than leaving them cut.
TEST(BridgeTest, AProgramOfACallGivenUpPutsItsFilesBack) {
  const std::string kLog = "Old session\r\n";
  const std::string kCatalog = "OLD.ZIP     100  An old file\r\n";
  const std::string kLine = "NEW.ZIP     200  A file the capture lists\r\n";
  for (bool bridgeends : {false, true}) {
    SCOPED_TRACE(bridgeends ? "the bridge ends" : "the stub is gone");
    testkit::Scratch s;
    s.write("c/TELIX/LOG/MYBBS", kLog);
    s.write("c/TELIX/CAT/MYBBS", kCatalog);
    const std::string capture = s.path("c/TELIX/LOG/TEMP.OMX");
    ASSERT_EQ(0, ::mkfifo(capture.c_str(), 0600));
    setenv("OMBRIX_DRIVE_C", s.path("c").c_str(), 1);
    auto b = std::make_unique<Bridge>(s.path("box"), OMBRIX_BIN_DIR);
    s.write("box/0000000C.STB", "");
    s.write("box/0000000C.REQ", request("C:\\TELIX\\CATADD$.EXE", "C:\\TELIX", " MYBBS"));

    // The pipe opens for writing once catadd$ has opened it for reading.
    int fd = -1;
    for (int i = 0; i < 2000 && fd < 0; ++i) {
      b->step();
      fd = ::open(capture.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd < 0) dos::nap(5);
    }
    ASSERT_GE(fd, 0);
    // Lines until the log on disk has grown: catadd$ holds the rest, and
    // waits for more.
    std::string lines;
    while (lines.size() < 4096) lines += kLine;
    size_t sent = 0;
    for (int i = 0; i < 4000 && s.read("c/TELIX/LOG/MYBBS").size() == kLog.size(); ++i) {
      ssize_t n = ::write(fd, lines.data() + sent % lines.size(),
                          lines.size() - sent % lines.size());
      if (n > 0) sent += static_cast<size_t>(n);
      b->step();
      if (n <= 0) dos::nap(1);
    }
    ASSERT_GT(s.read("c/TELIX/LOG/MYBBS").size(), kLog.size());

    if (bridgeends) {
      b.reset();
    } else {
      ASSERT_EQ(0, ::unlink(s.path("box/0000000C.STB").c_str()));
      for (int i = 0; i < 2000 && !nochildleft(); ++i) {
        b->step();
        dos::nap(5);
      }
    }
    EXPECT_TRUE(nochildleft());
    std::string log = s.read("c/TELIX/LOG/MYBBS"), catalog = s.read("c/TELIX/CAT/MYBBS");
    EXPECT_TRUE(log == kLog) << "the log holds " << log.size() << " bytes";
    EXPECT_TRUE(catalog == kCatalog) << "the catalog holds " << catalog.size() << " bytes";
    EXPECT_TRUE(s.snapshot("box").empty());
    ::close(fd);
    b.reset();
    unsetenv("OMBRIX_DRIVE_C");
  }
}

// Any DOS program can write a request, so a request's folder is one of the
// drive map's whole paths, never one taken from where the bridge stands.
TEST(BridgeTest, AFolderOutsideTheDriveMapIsRefused) {
  testkit::Scratch s;
  s.mkdir("c");
  s.mkdir("here");
  setenv("OMBRIX_DRIVE_C", s.path("c").c_str(), 1);
  std::string before = dos::host::absolute(".");
  ASSERT_EQ(0, ::chdir(s.path("here").c_str()));  // under no drive's root
  Bridge b(s.path("box"), OMBRIX_BIN_DIR);
  const char* folders[] = {"C:", "C:.", "C:..", "C:HERE"};
  for (size_t i = 0; i < sizeof folders / sizeof *folders; ++i) {
    std::string id = "0000001" + std::to_string(i);
    s.write("box/" + id + ".STB", "");
    s.write("box/" + id + ".REQ", request("C:\\MKFOLD.EXE", folders[i], " ESCAPED"));
    EXPECT_EQ(255, exitcode(b, s, id)) << folders[i];
  }
  EXPECT_EQ(0, ::chdir(before.c_str()));
  EXPECT_EQ("", testkit::difference(s.snapshot("here"), {}));
  EXPECT_EQ("", testkit::difference(s.snapshot("c"), {}));
  // Nor does a program's argument climb above the drive's root.
  s.mkdir("c/TELIX");
  s.write("box/00000019.STB", "");
  s.write("box/00000019.REQ", request("C:\\MKFOLD.EXE", "C:\\TELIX", " ..\\..\\UP"));
  EXPECT_EQ(0, exitcode(b, s, "00000019"));
  EXPECT_TRUE(s.exists("c/UP"));
  EXPECT_FALSE(s.exists("UP"));
  // With no map for C:, the host root is not C:.
  unsetenv("OMBRIX_DRIVE_C");
  std::string root = "C:" + s.path("here");
  for (char& c : root)
    if (c == '/') c = '\\';
  s.write("box/00000020.STB", "");
  s.write("box/00000020.REQ", request("C:\\MKFOLD.EXE", root, " ESCAPED"));
  EXPECT_EQ(255, exitcode(b, s, "00000020"));
  EXPECT_EQ("The host bridge cannot reach " + root + " through the drive map.\r\n",
            answers(s, "00000020")[1].data);
  EXPECT_EQ("", testkit::difference(s.snapshot("here"), {}));
  // Nor does an argument on an unmounted C: reach the host root.
  s.mkdir("d");
  setenv("OMBRIX_DRIVE_D", s.path("d").c_str(), 1);
  s.write("box/00000021.STB", "");
  s.write("box/00000021.REQ", request("D:\\MKFOLD.EXE", "D:\\", " " + root + "\\ESCAPED"));
  EXPECT_EQ(0, exitcode(b, s, "00000021"));  // mkfold tells no outcome
  EXPECT_FALSE(s.exists("here/ESCAPED"));
  EXPECT_EQ("", testkit::difference(s.snapshot("here"), {}));
  unsetenv("OMBRIX_DRIVE_D");
}

// A DOS program can leave any number of requests: the bridge runs a few
// calls at a time and leaves the rest waiting, never starting a process
// for each.
TEST(BridgeTest, ManyRequestsWaitTheirTurn) {
  testkit::Scratch s;
  s.mkdir("box");
  Bridge b(s.path("box"), OMBRIX_BIN_DIR);
  const size_t asked = kCallsMost + 3;
  auto id = [](size_t i) {
    std::string hex = "0123456789ABCDEF";
    return std::string("0000AA") + hex[i / 16] + hex[i % 16];
  };
  for (size_t i = 0; i < asked; ++i) {
    s.write("box/" + id(i) + ".STB", "");
    s.write("box/" + id(i) + ".REQ", request("C:\\SH.EXE", "C:\\", ""));
  }
  b.step();
  b.step();
  size_t answered = 0, waiting = 0;
  for (size_t i = 0; i < asked; ++i) {
    answered += s.exists("box/" + id(i) + ".ANS");
    waiting += s.exists("box/" + id(i) + ".REQ");
  }
  EXPECT_EQ(kCallsMost, answered);
  EXPECT_EQ(asked - kCallsMost, waiting);
  // A call that ends makes room for the next.
  s.write("box/" + id(0) + ".STB", record(kOver));
  b.step();  // the call ends
  b.step();  // the next is taken
  EXPECT_FALSE(s.exists("box/" + id(0) + ".ANS"));
  EXPECT_TRUE(s.exists("box/" + id(kCallsMost) + ".ANS"));
  EXPECT_FALSE(s.exists("box/" + id(kCallsMost) + ".REQ"));
}

// Only a plain file is a request: a pipe or a device named as one (a link
// the host user left, say) is refused without stopping the bridge.
TEST(BridgeTest, ARequestThatIsNoPlainFileIsRefused) {
  testkit::Scratch s;
  s.mkdir("box");
  ASSERT_EQ(0, ::mkfifo(s.path("box/00000021.REQ").c_str(), 0600));
  s.symlink("box/00000022.REQ", "/dev/zero");
  s.write("box/00000021.STB", "");
  s.write("box/00000022.STB", "");
  Bridge b(s.path("box"), OMBRIX_BIN_DIR);
  for (const char* id : {"00000021", "00000022"}) {
    EXPECT_EQ(255, exitcode(b, s, id)) << id;
    std::vector<Record> got = answers(s, id);
    ASSERT_EQ(3u, got.size()) << id;
    EXPECT_EQ("The host bridge could not read the request.\r\n", got[1].data);
    EXPECT_FALSE(s.exists(std::string("box/") + id + ".REQ"));
  }
}

}  // namespace
}  // namespace bridge
