#include "dos/file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "dos/console.h"
#include "dos/internal/scan.h"
#include "testkit/dos_fixture.h"
#include "testkit/testkit.h"

namespace {

using FileTest = DosTest;

std::vector<std::string> readlines(const std::string& path, size_t limit, bool text) {
  std::unique_ptr<dos::File> f = openfile(path, dos::Mode::read, text);
  std::vector<std::string> lines;
  std::string line;
  while (f && f->readline(line, limit)) lines.push_back(line);
  return lines;
}

TEST_F(FileTest, TextLinesEndAtCrLfOrLfAndDataAtCtrlZ) {
  // The literal is split after \x1A because the "a" of "after" would otherwise be read as another
  // hex digit.
  s_.write("T", std::string("a\r\nb\nc\rd\r\n\r\ne\x1A" "after\r\n", 21));
  std::vector<std::string> want{"a\n", "b\n", "c\rd\n", "\n", "e"};
  EXPECT_EQ(want, readlines("T", 159, true));
  // Binary mode translates nothing.
  std::vector<std::string> raw{"a\r\n", "b\n", "c\rd\r\n", "\r\n", "e\x1A" "after\r\n"};
  EXPECT_EQ(raw, readlines("T", 159, false));
}

TEST_F(FileTest, ALineLongerThanTheLimitArrivesInPieces) {
  s_.write("T", "0123456789\r\nabcdefghijk\nxyz");
  // The line end counts toward the limit: ten characters and then a line
  // holding only the line end.
  std::vector<std::string> want{"0123456789", "\n", "abcdefghij", "k\n", "xyz"};
  EXPECT_EQ(want, readlines("T", 10, true));
  // CR LF counts once: ten digits and the line end make 11, and the eleven letters with theirs
  // fill the limit of 12 exactly.
  std::vector<std::string> fits{"0123456789\n", "abcdefghijk\n", "xyz"};
  EXPECT_EQ(fits, readlines("T", 12, true));
}

// Files are read and written in large blocks: a line end may fall across
// the edge of one, and reads and writes may take turns.
TEST_F(FileTest, LargeFilesReadAndWriteWholeAcrossBlocks) {
  std::string lines;
  for (int i = 0; i < 200000; ++i) lines += "abc\r\n";  // 5 bytes: edges split CR LF
  s_.write("BIG", lines + "end\x1A" "hidden");
  std::vector<std::string> got = readlines("BIG", 159, true);
  ASSERT_EQ(200001u, got.size());
  EXPECT_EQ(std::vector<std::string>(200000, "abc\n"),
            std::vector<std::string>(got.begin(), got.end() - 1));
  EXPECT_EQ("end", got.back());

  auto f = openfile("COPY", dos::Mode::create, true);
  ASSERT_TRUE(f);
  std::string big(700000, 'x');
  f->write("a\n");
  f->write(big + "\n");
  f->write("");
  f->write("b\n");
  EXPECT_TRUE(f->close().ok());
  EXPECT_EQ("a\r\n" + big + "\r\nb\r\n", s_.read("COPY"));
}

// Lines found plain in the read buffer are the lines that readline()
// gives, one for one, and the vector and the plain search find the same
// ones: over line ends of every kind, zero bytes, Ctrl-Zs, lines at and
// past the limit, lines across the edge of a block, and random bytes.
TEST_F(FileTest, PlainLinesAreTheLinesTheReaderGives) {
  const size_t kLimit = 159;
  std::vector<std::string> inputs = {
      "a\r\nb\nc\rd\r\n\r\n\ne\r\r\n",
      std::string(158, 'x') + "\r\n" + std::string(159, 'y') + "\r\n" + std::string(158, 'z') + "\n" +
          std::string(157, 'w') + "\n" + std::string(160, 'v') + "\r\n",
      std::string("ab\0c\r\nd\r\n", 9),
      "ab\r\ncd\x1A" "ef\r\n",
      "no end",
      "tail\r",
  };
  std::string mixed;  // lines of 0 to 169 characters, over several blocks
  for (size_t i = 0; mixed.size() < 3 * (1u << 18); ++i)
    mixed += std::string(i * 7 % 170, static_cast<char>('a' + i % 26)) + (i % 5 ? "\r\n" : "\n");
  inputs.push_back(mixed);
  for (unsigned seed = 1; seed <= 3; ++seed) inputs.push_back(testkit::textnoise(1 << 19, seed));

  for (size_t k = 0; k < inputs.size(); ++k) {
    SCOPED_TRACE(k);
    s_.write("T", inputs[k]);
    std::unique_ptr<dos::File> f = openfile("T", dos::Mode::read, true);
    ASSERT_TRUE(f);
    std::string line;
    size_t ends[64], plain[64], found = 0;
    for (;;) {
      std::string_view bytes = f->buffered();
      if (bytes.empty()) break;
      size_t n = dos::plainlines(bytes, kLimit, ends, 64);
      ASSERT_EQ(n, dos::internal::plainendsplain(bytes.data(), bytes.size(), kLimit, plain, 64));
      ASSERT_TRUE(std::equal(ends, ends + n, plain));
      if (n == 0) {
        f->readline(line, kLimit);
        continue;
      }
      std::string copy(bytes.substr(0, ends[n - 1]));
      for (size_t i = 0, start = 0; i < n; start = ends[i++]) {
        std::string want = copy.substr(start, ends[i] - start);
        want.pop_back();
        if (!want.empty() && want.back() == '\r') want.pop_back();
        ASSERT_TRUE(f->readline(line, kLimit));
        ASSERT_EQ(want + "\n", line);
      }
      found += n;
    }
    if (k == 0) {
      EXPECT_EQ(6u, found);  // every line of the first input is plain
    }
  }
}

TEST_F(FileTest, ReadsAndWritesTakeTurnsAtTheRightPlace) {
  s_.write("U", "0123456789");
  auto f = openfile("U", dos::Mode::update, false);
  ASSERT_TRUE(f);
  char three[3];
  EXPECT_EQ(3u, f->read(three, 3));
  f->write("XY");
  EXPECT_EQ(5, f->tell());
  EXPECT_EQ('5', f->getc());
  f->write("Z");
  std::string rest;
  EXPECT_TRUE(f->readline(rest, 159));
  EXPECT_EQ("789", rest);
  EXPECT_TRUE(f->close().ok());
  EXPECT_EQ("012XY5Z789", s_.read("U"));
}

TEST_F(FileTest, ZeroBytesAndHighBytesPassThrough) {
  // The length is passed because a plain literal would end at the zero byte. Zero is also below
  // 27, so the fast scan stops at it and must step past it.
  s_.write("T", std::string("a\0b\xE1\x9B\r\n", 7));
  EXPECT_EQ(std::vector<std::string>{std::string("a\0b\xE1\x9B\n", 6)},
            readlines("T", 159, true));
}

TEST_F(FileTest, TextWritesEndLinesInCrLf) {
  {
    auto f = openfile("OUT", dos::Mode::create, true);
    ASSERT_TRUE(f);
    f->write("one\ntwo\n");
    f->write("three");
    EXPECT_TRUE(f->close().ok());
  }
  auto f = openfile("out", dos::Mode::append, true);
  ASSERT_TRUE(f);
  f->write("\nfour\n");
  EXPECT_TRUE(f->close().ok());
  EXPECT_EQ("one\r\ntwo\r\nthree\r\nfour\r\n", s_.read("OUT"));
}

TEST_F(FileTest, UpdateModeSeeksReadsAndWrites) {
  s_.write("CAT", "AB\r\n\x1A");
  auto f = openfile("CAT", dos::Mode::update, false);
  ASSERT_TRUE(f);
  EXPECT_FALSE(f->seek(-10, true).ok());  // before the start: no such position
  ASSERT_TRUE(f->seek(-1, true).ok());
  EXPECT_EQ(26, f->getc());
  EXPECT_EQ(-1, f->getc());
  ASSERT_TRUE(f->seek(4).ok());
  f->write("CD\r\n");
  EXPECT_TRUE(f->close().ok());
  EXPECT_EQ("AB\r\nCD\r\n", s_.read("CAT"));
}

TEST_F(FileTest, OpenFailsForMissingFilesFoldersAndUnknownDrives) {
  s_.mkdir("DIR");
  EXPECT_FALSE(openfile("NOSUCH", dos::Mode::read, true));
  EXPECT_FALSE(openfile("DIR", dos::Mode::read, true));
  EXPECT_FALSE(openfile("DIR", dos::Mode::create, true));
  EXPECT_FALSE(openfile("Q:\\X", dos::Mode::create, true));
  EXPECT_FALSE(openfile("NODIR\\X", dos::Mode::create, true));
}

TEST_F(FileTest, CloseReportsALostWrite) {
  ASSERT_EQ(0, symlink("/dev/full", s_.path("FULL").c_str()));
  auto f = openfile("FULL", dos::Mode::create, true);
  ASSERT_TRUE(f);
  f->write("data\n");
  EXPECT_FALSE(f->close().ok());
}

TEST_F(FileTest, ExistenceDeleteAndDirectories) {
  s_.write("F", "x");
  s_.mkdir("D");
  EXPECT_TRUE(dos::exists("f"));
  EXPECT_TRUE(dos::exists("d"));
  EXPECT_TRUE(dos::isfile("F"));
  EXPECT_FALSE(dos::isfile("D"));
  EXPECT_TRUE(dos::isdir("D"));
  EXPECT_FALSE(dos::exists("G"));
  EXPECT_FALSE(dos::remove("G").ok());
  EXPECT_FALSE(dos::remove("D").ok());
  EXPECT_TRUE(dos::remove("f").ok());
  EXPECT_FALSE(s_.exists("F"));
  EXPECT_TRUE(dos::mkdir("NEW").ok());
  EXPECT_FALSE(dos::mkdir("NEW").ok());
  EXPECT_FALSE(dos::mkdir("NOPARENT\\CHILD").ok());
  EXPECT_TRUE(s_.exists("NEW"));
}

TEST_F(FileTest, RenameNeverReplaces) {
  s_.write("myprogs.log", "log");
  s_.write("download", "old");
  EXPECT_FALSE(dos::rename("MYPROGS.LOG", "DOWNLOAD").ok());  // exists in other case
  EXPECT_EQ("log", s_.read("myprogs.log"));
  EXPECT_EQ("old", s_.read("download"));
  EXPECT_FALSE(dos::rename("NOSUCH", "X").ok());
  EXPECT_TRUE(dos::rename("MYPROGS.LOG", "NEWNAME").ok());
  EXPECT_EQ("log", s_.read("NEWNAME"));
  EXPECT_FALSE(s_.exists("myprogs.log"));
}

TEST_F(FileTest, ReplacePutsTheNewFileInPlace) {
  s_.write("WISH.LST", "old");
  s_.write("X.DL", "new");
  EXPECT_TRUE(dos::replace("X.DL", "wish.lst").ok());
  EXPECT_EQ("new", s_.read("WISH.LST"));
  EXPECT_FALSE(s_.exists("X.DL"));
  EXPECT_FALSE(dos::replace("NOSUCH", "WISH.LST").ok());
  EXPECT_EQ("new", s_.read("WISH.LST"));
}

TEST_F(FileTest, CopyReplacesKeepsModeAndRefusesItself) {
  s_.write("src/CS.EXE", "#!/bin/sh\n");
  s_.chmod("src/CS.EXE", 0755);
  s_.mkdir("dst");
  s_.write("dst/cs.exe", "old");
  EXPECT_TRUE(dos::copy("SRC\\CS.EXE", "DST").ok());  // into a folder, same name
  EXPECT_EQ("#!/bin/sh\n", s_.read("dst/cs.exe"));
  EXPECT_EQ(0, access(s_.path("dst/cs.exe").c_str(), X_OK));
  EXPECT_TRUE(dos::copy("src\\cs.exe", "dst\\other").ok());
  EXPECT_EQ("#!/bin/sh\n", s_.read("dst/other"));
  EXPECT_FALSE(dos::copy("src\\CS.EXE", "SRC").ok());  // itself
  EXPECT_EQ("#!/bin/sh\n", s_.read("src/CS.EXE"));
  EXPECT_FALSE(dos::copy("src\\NOSUCH", "DST").ok());
  EXPECT_EQ((std::map<std::string, std::string>{
                {"cs.exe", "#!/bin/sh\n"}, {"other", "#!/bin/sh\n"}}),
            s_.snapshot("dst"));
}

}  // namespace

// The names in a folder of the scratch drive, without the files' bytes.
std::vector<std::string> names(const testkit::Scratch& s, const std::string& rel) {
  std::vector<std::string> all;
  for (const auto& [path, bytes] : s.snapshot(rel)) all.push_back(path);
  return all;
}

int permissions(const testkit::Scratch& s, const std::string& rel) {
  struct stat st;
  return stat(s.path(rel).c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

TEST_F(FileTest, EveryReaderTellsAReadFailureFromTheEnd) {
  if (!dos::internal::kFaultSeam) GTEST_SKIP() << "built without the fault seam";
  std::string big(300000, 'x');  // more than one block: the second read fails
  s_.write("T", "ab\r\n" + big);
  struct Reader {
    const char* name;
    size_t (*read)(dos::File&);  // bytes taken until the reader stops
  } readers[] = {
      {"readline", [](dos::File& f) {
         size_t n = 0;
         std::string line;
         while (f.readline(line, 159)) n += line.size();
         return n;
       }},
      {"read", [](dos::File& f) {
         char buf[1000];
         size_t n = 0;
         for (size_t got; (got = f.read(buf, sizeof buf)) > 0;) n += got;
         return n;
       }},
      {"getc", [](dos::File& f) {
         size_t n = 0;
         while (f.getc() != -1) ++n;
         return n;
       }},
  };
  for (const Reader& r : readers) {
    SCOPED_TRACE(r.name);
    // At the end: no failure.
    std::unique_ptr<dos::File> f = openfile("T", dos::Mode::read, false);
    ASSERT_TRUE(f);
    EXPECT_EQ(4 + big.size(), r.read(*f));
    EXPECT_TRUE(f->status().ok());
    EXPECT_TRUE(f->close().ok());
    // A failed read stops the reader where an end would, and is told.
    for (const char* spec : {"read:1:EIO", "read:2:EIO"}) {
      ASSERT_TRUE(dos::internal::armfault(spec));
      f = openfile("T", dos::Mode::read, false);
      ASSERT_TRUE(f);
      EXPECT_GT(4 + big.size(), r.read(*f)) << spec;
      EXPECT_EQ(dos::Op::read, f->status().op()) << spec;
      EXPECT_EQ("cannot read T: Input/output error", f->status().message());
      EXPECT_EQ(-1, f->getc());  // it stays failed
      EXPECT_EQ(dos::Op::read, f->close().op());
    }
    dos::internal::armfault("");
  }
}

TEST_F(FileTest, UpdateAndAppendCreateOnlyAMissingFile) {
  if (!dos::internal::kFaultSeam) GTEST_SKIP() << "built without the fault seam";
  for (dos::Mode mode : {dos::Mode::update, dos::Mode::append}) {
    std::unique_ptr<dos::File> f;
    ASSERT_TRUE(dos::File::open("NEW", mode, false, &f).ok());
    EXPECT_TRUE(f->created());
    f->write("x");
    EXPECT_TRUE(f->close().ok());
    ASSERT_TRUE(dos::File::open("NEW", mode, false, &f).ok());
    EXPECT_FALSE(f->created());
    f.reset();
    EXPECT_EQ("x", s_.read("NEW"));
    // A file that is there but cannot be opened is not made anew.
    ASSERT_TRUE(dos::internal::armfault("open:1:EACCES"));
    dos::Status st = dos::File::open("NEW", mode, false, &f);
    EXPECT_FALSE(f);
    EXPECT_EQ("cannot open NEW: Permission denied", st.message());
    EXPECT_FALSE(st.notfound());
    EXPECT_EQ("x", s_.read("NEW"));
    dos::internal::armfault("");
    ASSERT_EQ(0, unlink(s_.path("NEW").c_str()));
  }
}

TEST_F(FileTest, AWholeFileReplacesTheOldOneKeepingItsMode) {
  s_.mkdir("TELIX");
  s_.write("TELIX/WISH.LST", "old\r\n");
  s_.chmod("TELIX/WISH.LST", 0600);
  std::unique_ptr<dos::File> f = openfile("TELIX\\wish.lst", dos::Mode::whole, true);
  ASSERT_TRUE(f);
  f->write("new\n");
  EXPECT_EQ("old\r\n", s_.read("TELIX/WISH.LST"));  // untouched until the close
  EXPECT_TRUE(f->close().ok());
  EXPECT_EQ("new\r\n", s_.read("TELIX/WISH.LST"));
  EXPECT_EQ(0600, permissions(s_, "TELIX/WISH.LST"));
  // A new file gets the default mode.
  f = openfile("TELIX\\FRESH", dos::Mode::whole, true);
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->close().ok());
  mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(static_cast<int>(0666 & ~mask), permissions(s_, "TELIX/FRESH"));
  EXPECT_EQ((std::vector<std::string>{"FRESH", "WISH.LST"}), names(s_, "TELIX"));
  // One dropped without close() leaves the old file and nothing else.
  f = openfile("TELIX\\WISH.LST", dos::Mode::whole, true);
  ASSERT_TRUE(f);
  f->write(std::string(600000, 'z'));
  f.reset();
  EXPECT_EQ("new\r\n", s_.read("TELIX/WISH.LST"));
  EXPECT_EQ((std::vector<std::string>{"FRESH", "WISH.LST"}), names(s_, "TELIX"));
}

// Every host operation of a whole write is made to fail in turn: each time
// the old file stays as it was and no temporary file is left.
TEST_F(FileTest, AWholeFileThatFailsAnywhereLeavesTheOldOne) {
  if (!dos::internal::kFaultSeam) GTEST_SKIP() << "built without the fault seam";
  s_.write("WISH.LST", "old\r\n");
  std::string big(600000, 'n');  // written in several blocks
  int failures = 0, placed = 0;
  for (long n = 1;; ++n) {
    ASSERT_TRUE(dos::internal::armfault(std::to_string(n) + ":ENOSPC"));
    std::unique_ptr<dos::File> f;
    dos::Status st = dos::File::open("WISH.LST", dos::Mode::whole, false, &f);
    if (st.ok()) {
      f->write(big);
      st = f->close();
    }
    if (!dos::internal::faultfired()) {
      EXPECT_TRUE(st.ok());
      break;
    }
    ++failures;
    EXPECT_EQ(ENOSPC, st.errnum()) << n;
    EXPECT_EQ("WISH.LST", st.path()) << n;
    EXPECT_EQ((std::vector<std::string>{"WISH.LST"}), names(s_, "")) << n;
    // Only the sync of the folder comes after the rename: the new file is
    // then in place, and the failure is still told.
    if (s_.read("WISH.LST") == big) {
      EXPECT_EQ(dos::Op::fsync, st.op()) << n;
      ++placed;
    } else {
      EXPECT_EQ("old\r\n", s_.read("WISH.LST")) << n;
    }
  }
  EXPECT_EQ(big, s_.read("WISH.LST"));
  EXPECT_EQ((std::vector<std::string>{"WISH.LST"}), names(s_, ""));
  // The open, a write, the fsync, the close, the rename and the folder's sync.
  EXPECT_LE(6, failures);
  EXPECT_EQ(1, placed);
}

TEST_F(FileTest, AWholeFileReplacesALinkAndNeverWritesThroughIt) {
  s_.write("ELSEWHERE", "keep");
  s_.symlink("X.DL", s_.path("ELSEWHERE"));
  std::unique_ptr<dos::File> f = openfile("X.DL", dos::Mode::whole, true);
  ASSERT_TRUE(f);
  f->write("list\n");
  EXPECT_TRUE(f->close().ok());
  EXPECT_EQ((testkit::Files{{"ELSEWHERE", "keep"}, {"X.DL", "list\r\n"}}), s_.snapshot());
}

// A folder is never replaced by a file: one there at the open is refused,
// one that takes the name before the close stays, with nothing left beside it.
TEST_F(FileTest, AWholeFileNeverReplacesAFolder) {
  s_.mkdir("TELIX/WISH.LST");
  std::unique_ptr<dos::File> f;
  EXPECT_EQ(EISDIR, dos::File::open("TELIX\\WISH.LST", dos::Mode::whole, true, &f).errnum());
  ASSERT_TRUE(dos::File::open("TELIX\\X.DL", dos::Mode::whole, true, &f).ok());
  f->write("list\n");
  s_.mkdir("TELIX/X.DL/IN");
  EXPECT_EQ(dos::Op::replace, f->close().op());
  EXPECT_EQ((testkit::Files{{"TELIX/", ""}, {"TELIX/WISH.LST/", ""}, {"TELIX/X.DL/", ""},
                            {"TELIX/X.DL/IN/", ""}}),
            s_.snapshot());
}

TEST_F(FileTest, AWholeFileRemovesTheLeftoversOfRunsThatAreGone) {
  // A process that has ended, and one that still runs (the test's parent).
  pid_t gone = fork();
  ASSERT_LE(0, gone);
  if (gone == 0) _exit(0);
  ASSERT_EQ(gone, waitpid(gone, nullptr, 0));
  std::string dead = "UP.UL.~omx" + std::to_string(gone) + "-1f";
  std::string live = "DN.DL.~omx" + std::to_string(getppid()) + "-2e";
  s_.write(dead, "x");
  s_.write(live, "x");
  s_.write("NOTE.~omxlater", "mine");  // not of that form
  s_.write("CS.EXE.omxcopy", "half");     // a killed copy of an older version
  s_.write(".omxcopy", "mine");           // no name before the mark
  std::unique_ptr<dos::File> f = openfile("WISH.LST", dos::Mode::whole, true);
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->close().ok());
  EXPECT_EQ((std::vector<std::string>{".omxcopy", live, "NOTE.~omxlater", "WISH.LST"}),
            names(s_, ""));
}

// Another open of the same file tries the lock without waiting.
bool lockedelsewhere(const std::string& hostpath) {
  int fd = ::open(hostpath.c_str(), O_RDONLY);
  bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

TEST_F(FileTest, ALockHoldsUntilTheClose) {
  s_.write("CAT/BBS", "x");
  std::unique_ptr<dos::File> f = openfile("CAT\\BBS", dos::Mode::update, false);
  ASSERT_TRUE(f);
  EXPECT_FALSE(lockedelsewhere(s_.path("CAT/BBS")));
  ASSERT_TRUE(f->lock().ok());
  EXPECT_TRUE(lockedelsewhere(s_.path("CAT/BBS")));
  EXPECT_TRUE(f->close().ok());
  EXPECT_FALSE(lockedelsewhere(s_.path("CAT/BBS")));
  // A folder, for a file that is replaced by a rename.
  std::unique_ptr<dos::Lock> folder;
  ASSERT_TRUE(dos::Lock::take("CAT", &folder).ok());
  EXPECT_TRUE(lockedelsewhere(s_.path("CAT")));
  folder.reset();
  EXPECT_FALSE(lockedelsewhere(s_.path("CAT")));
  EXPECT_TRUE(dos::Lock::take("NOSUCH", &folder).notfound());
}

// A run that waited for the lock while the name went to another file locks
// and writes that file.
TEST_F(FileTest, ALockFollowsTheName) {
  s_.write("LOG", "first\r\n");
  std::unique_ptr<dos::File> f = openfile("LOG", dos::Mode::append, true);
  ASSERT_TRUE(f);
  s_.write("NEWER", "second\r\n");
  ASSERT_EQ(0, ::rename(s_.path("NEWER").c_str(), s_.path("LOG").c_str()));
  ASSERT_TRUE(f->lock().ok());
  f->write("third\n");
  EXPECT_TRUE(f->close().ok());
  EXPECT_EQ("second\r\nthird\r\n", s_.read("LOG"));
  // A file opened for reading is opened again for reading: a name that went
  // away is not found, never made anew.
  f = openfile("LOG", dos::Mode::read, true);
  ASSERT_TRUE(f);
  ASSERT_EQ(0, unlink(s_.path("LOG").c_str()));
  EXPECT_TRUE(f->lock().notfound());
  EXPECT_FALSE(s_.exists("LOG"));
}

TEST_F(FileTest, RollbackPutsBackWhatTheFileHeld) {
  std::string big(700000, 'w');  // part of it reaches the file before the rollback
  // An append to a file that was there.
  s_.write("LOG", "old\r\n");
  std::unique_ptr<dos::File> f = openfile("LOG", dos::Mode::append, true);
  ASSERT_TRUE(f);
  ASSERT_TRUE(f->lock().ok());
  f->write(big);
  EXPECT_TRUE(f->rollback().ok());
  EXPECT_EQ("old\r\n", s_.read("LOG"));
  // Bytes written over near the end come back too.
  s_.write("CAT", "AB\r\n\x1A\x1A");
  f = openfile("CAT", dos::Mode::update, false);
  ASSERT_TRUE(f);
  ASSERT_TRUE(f->lock().ok());
  ASSERT_TRUE(f->seek(4).ok());
  f->write(big);
  EXPECT_TRUE(f->rollback().ok());
  EXPECT_EQ("AB\r\n\x1A\x1A", s_.read("CAT"));
  // A file the run created goes.
  f = openfile("NEW", dos::Mode::append, true);
  ASSERT_TRUE(f);
  ASSERT_TRUE(f->lock().ok());
  f->write(big);
  EXPECT_TRUE(f->rollback().ok());
  EXPECT_FALSE(s_.exists("NEW"));
  EXPECT_EQ((std::vector<std::string>{"CAT", "LOG"}), names(s_, ""));
}

TEST_F(FileTest, ReplaceMakesTheNewFileDurableFirst) {
  if (!dos::internal::kFaultSeam) GTEST_SKIP() << "built without the fault seam";
  s_.write("WISH.LST", "old");
  s_.write("X.DL", "new");
  ASSERT_TRUE(dos::internal::armfault("fsync:1:EIO"));
  dos::Status st = dos::replace("X.DL", "WISH.LST");
  EXPECT_EQ(dos::Op::fsync, st.op());
  EXPECT_EQ("cannot sync X.DL: Input/output error", st.message());
  EXPECT_EQ((testkit::Files{{"WISH.LST", "old"}, {"X.DL", "new"}}), s_.snapshot());
  ASSERT_TRUE(dos::internal::armfault("replace:1:EXDEV"));
  EXPECT_EQ("cannot replace WISH.LST: Invalid cross-device link",
            dos::replace("X.DL", "WISH.LST").message());
  EXPECT_EQ((testkit::Files{{"WISH.LST", "old"}, {"X.DL", "new"}}), s_.snapshot());
}

// Every host operation of a copy is made to fail in turn: the old target
// stays, and nothing is left beside it; only the sync of the folder comes
// after the rename, with the copy in place.
TEST_F(FileTest, ACopyThatFailsLeavesTheOldTarget) {
  if (!dos::internal::kFaultSeam) GTEST_SKIP() << "built without the fault seam";
  std::string big(200000, 'n');  // read and written in several pieces
  s_.write("src/CS.EXE", big);
  s_.write("dst/CS.EXE", "old");
  int failures = 0, placed = 0;
  for (long n = 1;; ++n) {
    ASSERT_TRUE(dos::internal::armfault(std::to_string(n) + ":EIO"));
    dos::Status st = dos::copy("SRC\\CS.EXE", "DST");
    if (!dos::internal::faultfired()) {
      EXPECT_TRUE(st.ok());
      break;
    }
    ++failures;
    EXPECT_EQ(EIO, st.errnum()) << n;
    EXPECT_EQ((std::vector<std::string>{"CS.EXE"}), names(s_, "dst")) << n;
    if (s_.read("dst/CS.EXE") == big)
      ++placed;
    else
      EXPECT_EQ("old", s_.read("dst/CS.EXE")) << n;
    s_.write("dst/CS.EXE", "old");
  }
  EXPECT_EQ(big, s_.read("dst/CS.EXE"));
  EXPECT_LE(7, failures);  // the copy, two opens, a read, a write, the fsync, the close
  EXPECT_EQ(1, placed);
}

// A locked file that is dropped without close(), as when an exception
// leaves the run, is put back as a failed run puts it back.
TEST_F(FileTest, ALockedFileDroppedWithoutCloseIsRolledBack) {
  s_.write("CAT", "AB\r\n\x1A");
  std::unique_ptr<dos::File> f = openfile("CAT", dos::Mode::update, false);
  ASSERT_TRUE(f);
  ASSERT_TRUE(f->lock().ok());
  ASSERT_TRUE(f->seek(4).ok());
  f->write(std::string(700000, 'w') + "half a li");
  f.reset();
  EXPECT_EQ("AB\r\n\x1A", s_.read("CAT"));
  EXPECT_FALSE(lockedelsewhere(s_.path("CAT")));
}

// Two runs append to one file; the one that rolls back takes away only
// what it wrote itself, never the other run's lines, nor the file they
// stand in.
TEST_F(FileTest, RollbackLeavesWhatAnotherRunWrote) {
  if (!dos::internal::kFaultSeam) GTEST_SKIP() << "built without the fault seam";
  for (bool old : {false, true}) {
    SCOPED_TRACE(old ? "the log was there" : "the log is new");
    if (old) s_.write("LOG", "old\r\n");
    const std::string before = old ? "old\r\n" : "";
    // The first run made the log; the second locked it first, appended and
    // is done; then the first fails.
    std::unique_ptr<dos::File> first = openfile("LOG", dos::Mode::append, true);
    std::unique_ptr<dos::File> second = openfile("LOG", dos::Mode::append, true);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(!old, first->created());
    ASSERT_TRUE(second->lock().ok());
    second->write("second\n");
    ASSERT_TRUE(second->close().ok());
    ASSERT_TRUE(first->lock().ok());
    first->write("first\n");
    EXPECT_TRUE(first->rollback().ok());
    EXPECT_EQ(before + "second\r\n", s_.read("LOG"));
    // The first run's lock fails while the second one holds the log and
    // writes: the first leaves the log to it.
    first = openfile("LOG", dos::Mode::append, true);
    second = openfile("LOG", dos::Mode::append, true);
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(second->lock().ok());
    second->write("third\n");
    ASSERT_TRUE(second->flush().ok());
    ASSERT_TRUE(dos::internal::armfault("lock:1:ENOLCK"));
    EXPECT_EQ(dos::Op::lock, first->lock().op());
    dos::internal::armfault("");
    EXPECT_TRUE(first->rollback().ok());
    ASSERT_TRUE(second->close().ok());
    EXPECT_EQ(before + "second\r\nthird\r\n", s_.read("LOG"));
    ASSERT_EQ(0, unlink(s_.path("LOG").c_str()));
  }
  // Alone, a run that made a file and could not lock it leaves nothing.
  std::unique_ptr<dos::File> f = openfile("NEW", dos::Mode::append, true);
  ASSERT_TRUE(f);
  ASSERT_TRUE(dos::internal::armfault("lock:1:ENOLCK"));
  EXPECT_FALSE(f->lock().ok());
  EXPECT_TRUE(f->rollback().ok());
  EXPECT_FALSE(s_.exists("NEW"));
}

// A run that locks a file it already holds, under the same name or another
// (a link, a folder shared by two names), would wait for itself for ever:
// the second lock fails instead.
TEST_F(FileTest, ASecondLockOnAFileTheRunHoldsFailsInsteadOfWaiting) {
  s_.write("LOG/BBS", "x");
  s_.symlink("CAT", s_.path("LOG"));
  std::unique_ptr<dos::File> log = openfile("LOG\\BBS", dos::Mode::append, true);
  std::unique_ptr<dos::File> cat = openfile("CAT\\BBS", dos::Mode::update, false);
  ASSERT_TRUE(log && cat);
  ASSERT_TRUE(log->lock().ok());
  dos::Status st = cat->lock();
  EXPECT_EQ(dos::Op::lock, st.op());
  EXPECT_EQ("cannot lock CAT\\BBS: Resource deadlock avoided", st.message());
  std::unique_ptr<dos::Lock> held, again;
  EXPECT_EQ(EDEADLK, dos::Lock::take("LOG\\BBS", &again).errnum());
  ASSERT_TRUE(dos::Lock::take("LOG", &held).ok());
  EXPECT_EQ(EDEADLK, dos::Lock::take("CAT", &again).errnum());
  // Once the first is given up, the name can be locked again.
  EXPECT_TRUE(log->close().ok());
  EXPECT_TRUE(cat->lock().ok());
  EXPECT_TRUE(cat->close().ok());
  held.reset();
  ASSERT_TRUE(dos::Lock::take("CAT", &held).ok());
}

// A file put in place by a rename is in place for good only once its
// folder is made durable too: every rename of a whole write, a replace() and
// a copy() is followed by a sync of the folder, and its failure is told.
TEST_F(FileTest, TheFolderIsMadeDurableAfterEveryRename) {
  if (!dos::internal::kFaultSeam) GTEST_SKIP() << "built without the fault seam";
  struct Case {
    const char* name;
    dos::Status (*act)();
    const char* failure;
  } cases[] = {
      {"whole", [] {
         std::unique_ptr<dos::File> f;
         dos::Status st = dos::File::open("TELIX\\WISH.LST", dos::Mode::whole, false, &f);
         if (st.ok()) f->write("new");
         return st.ok() ? f->close() : st;
       },
       "cannot sync TELIX\\WISH.LST: Input/output error"},
      {"replace", [] { return dos::replace("TELIX\\X.DL", "TELIX\\WISH.LST"); },
       "cannot sync TELIX\\WISH.LST: Input/output error"},
      {"copy", [] { return dos::copy("X.DL", "TELIX\\WISH.LST"); },
       "cannot copy TELIX\\WISH.LST: Input/output error"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    s_.write("TELIX/WISH.LST", "old");
    s_.write("TELIX/X.DL", "new");
    s_.write("X.DL", "new");
    ASSERT_TRUE(dos::internal::armfault("fsync:2:EIO"));  // the file's, then the folder's
    dos::Status st = k.act();
    EXPECT_TRUE(dos::internal::faultfired());
    EXPECT_EQ(k.failure, st.message());
    EXPECT_EQ("new", s_.read("TELIX/WISH.LST"));  // in place, but not known to be durable
    for (const std::string& n : names(s_, "TELIX"))  // no temporary file left
      EXPECT_TRUE(n == "WISH.LST" || n == "X.DL") << n;
  }
}

// A whole write keeps the owner and group of the file it replaces, where
// the run may give them (always as root): a user's file rewritten by root
// stays the user's.
TEST_F(FileTest, AWholeFileKeepsTheOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  s_.write("WISH.LST", "old");
  s_.chmod("WISH.LST", 0640);
  ASSERT_EQ(0, chown(s_.path("WISH.LST").c_str(), 4321, 4322));
  std::unique_ptr<dos::File> f = openfile("WISH.LST", dos::Mode::whole, true);
  ASSERT_TRUE(f);
  f->write("new\n");
  ASSERT_TRUE(f->close().ok());
  struct stat st;
  ASSERT_EQ(0, stat(s_.path("WISH.LST").c_str(), &st));
  EXPECT_EQ(4321u, st.st_uid);
  EXPECT_EQ(4322u, st.st_gid);
  EXPECT_EQ(0640, permissions(s_, "WISH.LST"));
}

// A run that an exception ends puts its files back as a failed run does:
// the append rolled back, the whole file not put in place, nothing left.
TEST_F(FileTest, ARunEndedByAnExceptionPutsItsFilesBack) {
  s_.write("LOG", "old\r\n");
  s_.write("WISH.LST", "old\r\n");
  char name[] = "prog";
  char* argv[] = {name, nullptr};
  testing::internal::CaptureStderr();
  int status = dos::guard(1, argv, [](const std::vector<std::string>&) {
    std::unique_ptr<dos::File> log = openfile("LOG", dos::Mode::append, true);
    std::unique_ptr<dos::File> wish = openfile("WISH.LST", dos::Mode::whole, true);
    if (!log || !wish || !log->lock().ok()) return 0;
    log->write(std::string(700000, 'l'));
    wish->write("new\n");
    std::string().at(1);  // throws std::out_of_range
    return 0;
  });
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(-1, status);
  EXPECT_EQ(0u, err.find("Fatal error - ")) << err;
  EXPECT_EQ((testkit::Files{{"LOG", "old\r\n"}, {"WISH.LST", "old\r\n"}}), s_.snapshot());
}
