#include "dos/file.h"

#include "dos/dos_fixture.h"
#include "dos/scan.h"
#include "testkit/testkit.h"

namespace {

using FileTest = DosTest;

std::vector<std::string> readlines(const std::string& path, size_t limit, bool text) {
  std::unique_ptr<dos::File> f = dos::File::open(path, dos::Mode::read, text);
  std::vector<std::string> lines;
  std::string line;
  while (f && f->readline(line, limit)) lines.push_back(line);
  return lines;
}

TEST_F(FileTest, TextLinesEndAtCrLfOrLfAndDataAtCtrlZ) {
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

  auto f = dos::File::open("COPY", dos::Mode::create, true);
  ASSERT_TRUE(f);
  std::string big(700000, 'x');
  f->write("a\n");
  f->write(big + "\n");
  f->write("");
  f->write("b\n");
  EXPECT_TRUE(f->close());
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
    std::unique_ptr<dos::File> f = dos::File::open("T", dos::Mode::read, true);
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
  auto f = dos::File::open("U", dos::Mode::update, false);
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
  EXPECT_TRUE(f->close());
  EXPECT_EQ("012XY5Z789", s_.read("U"));
}

TEST_F(FileTest, ZeroBytesAndHighBytesPassThrough) {
  s_.write("T", std::string("a\0b\xE1\x9B\r\n", 7));
  EXPECT_EQ(std::vector<std::string>{std::string("a\0b\xE1\x9B\n", 6)},
            readlines("T", 159, true));
}

TEST_F(FileTest, TextWritesEndLinesInCrLf) {
  {
    auto f = dos::File::open("OUT", dos::Mode::create, true);
    ASSERT_TRUE(f);
    f->write("one\ntwo\n");
    f->write("three");
    EXPECT_TRUE(f->close());
  }
  auto f = dos::File::open("out", dos::Mode::append, true);
  ASSERT_TRUE(f);
  f->write("\nfour\n");
  EXPECT_TRUE(f->close());
  EXPECT_EQ("one\r\ntwo\r\nthree\r\nfour\r\n", s_.read("OUT"));
}

TEST_F(FileTest, UpdateModeSeeksReadsAndWrites) {
  s_.write("CAT", "AB\r\n\x1A");
  auto f = dos::File::open("CAT", dos::Mode::update, false);
  ASSERT_TRUE(f);
  EXPECT_FALSE(f->seek(-10, true));  // before the start: no such position
  ASSERT_TRUE(f->seek(-1, true));
  EXPECT_EQ(26, f->getc());
  EXPECT_EQ(-1, f->getc());
  ASSERT_TRUE(f->seek(4));
  f->write("CD\r\n");
  EXPECT_TRUE(f->close());
  EXPECT_EQ("AB\r\nCD\r\n", s_.read("CAT"));
}

TEST_F(FileTest, OpenFailsForMissingFilesFoldersAndUnknownDrives) {
  s_.mkdir("DIR");
  EXPECT_FALSE(dos::File::open("NOSUCH", dos::Mode::read, true));
  EXPECT_FALSE(dos::File::open("DIR", dos::Mode::read, true));
  EXPECT_FALSE(dos::File::open("DIR", dos::Mode::create, true));
  EXPECT_FALSE(dos::File::open("Q:\\X", dos::Mode::create, true));
  EXPECT_FALSE(dos::File::open("NODIR\\X", dos::Mode::create, true));
  EXPECT_FALSE(dos::File::open("NOSUCH", dos::Mode::update, false));
}

TEST_F(FileTest, CloseReportsALostWrite) {
  ASSERT_EQ(0, symlink("/dev/full", s_.path("FULL").c_str()));
  auto f = dos::File::open("FULL", dos::Mode::create, true);
  ASSERT_TRUE(f);
  f->write("data\n");
  EXPECT_FALSE(f->close());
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
  EXPECT_FALSE(dos::remove("G"));
  EXPECT_FALSE(dos::remove("D"));
  EXPECT_TRUE(dos::remove("f"));
  EXPECT_FALSE(s_.exists("F"));
  EXPECT_TRUE(dos::mkdir("NEW"));
  EXPECT_FALSE(dos::mkdir("NEW"));
  EXPECT_FALSE(dos::mkdir("NOPARENT\\CHILD"));
  EXPECT_TRUE(s_.exists("NEW"));
}

TEST_F(FileTest, RenameNeverReplaces) {
  s_.write("myprogs.log", "log");
  s_.write("download", "old");
  EXPECT_FALSE(dos::rename("MYPROGS.LOG", "DOWNLOAD"));  // exists in other case
  EXPECT_EQ("log", s_.read("myprogs.log"));
  EXPECT_EQ("old", s_.read("download"));
  EXPECT_FALSE(dos::rename("NOSUCH", "X"));
  EXPECT_TRUE(dos::rename("MYPROGS.LOG", "NEWNAME"));
  EXPECT_EQ("log", s_.read("NEWNAME"));
  EXPECT_FALSE(s_.exists("myprogs.log"));
}

TEST_F(FileTest, ReplacePutsTheNewFileInPlace) {
  s_.write("WISH.LST", "old");
  s_.write("X.DL", "new");
  EXPECT_TRUE(dos::replace("X.DL", "wish.lst"));
  EXPECT_EQ("new", s_.read("WISH.LST"));
  EXPECT_FALSE(s_.exists("X.DL"));
  EXPECT_FALSE(dos::replace("NOSUCH", "WISH.LST"));
  EXPECT_EQ("new", s_.read("WISH.LST"));
}

TEST_F(FileTest, CopyReplacesKeepsModeAndRefusesItself) {
  s_.write("src/CS.EXE", "#!/bin/sh\n");
  s_.chmod("src/CS.EXE", 0755);
  s_.mkdir("dst");
  s_.write("dst/cs.exe", "old");
  EXPECT_TRUE(dos::copy("SRC\\CS.EXE", "DST"));  // into a folder, same name
  EXPECT_EQ("#!/bin/sh\n", s_.read("dst/cs.exe"));
  EXPECT_EQ(0, access(s_.path("dst/cs.exe").c_str(), X_OK));
  EXPECT_TRUE(dos::copy("src\\cs.exe", "dst\\other"));
  EXPECT_EQ("#!/bin/sh\n", s_.read("dst/other"));
  EXPECT_FALSE(dos::copy("src\\CS.EXE", "SRC"));  // itself
  EXPECT_EQ("#!/bin/sh\n", s_.read("src/CS.EXE"));
  EXPECT_FALSE(dos::copy("src\\NOSUCH", "DST"));
  EXPECT_EQ((std::map<std::string, std::string>{
                {"cs.exe", "#!/bin/sh\n"}, {"other", "#!/bin/sh\n"}}),
            s_.snapshot("dst"));
}

}  // namespace
