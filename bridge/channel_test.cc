/*
 * Checks the byte forms that pass between stub and host: framed records, call file names and line
 * endings. The record tests look at both the records and the count of bytes taken. The line tests
 * keep one converter through several pieces, because what a call gives depends on how the piece
 * before it ended.
 */
#include "bridge/channel.h"

#include <gtest/gtest.h>

namespace bridge {
namespace {

TEST(RecordsTest, WholeRecordsAreTakenAndACutOneWaits) {
  // A record is a kind byte, two length bytes and its data: 3 + 7, 3 + 0 and 3 + 1 bytes here.
  std::string two = record(kOutput, "hello\r\n") + record(kPulse) + record(kExit, "\x07");
  // The records end at bytes 10, 13 and 17: a cut anywhere takes exactly
  // the records that end before it.
  for (size_t cut = 0; cut <= two.size(); ++cut) {
    // A value parse cannot give here, so a count left unset shows even when no record is whole.
    size_t taken = 99;
    std::vector<Record> got = parse(two.substr(0, cut), taken);
    size_t want = cut >= 17 ? 3 : cut >= 13 ? 2 : cut >= 10 ? 1 : 0;
    EXPECT_EQ(want, got.size()) << cut;
    EXPECT_EQ(std::vector<size_t>({0, 10, 13, 17})[want], taken) << cut;
  }
  size_t taken = 0;
  std::vector<Record> got = parse(two, taken);
  ASSERT_EQ(3u, got.size());
  EXPECT_EQ(kOutput, got[0].kind);
  EXPECT_EQ("hello\r\n", got[0].data);
  EXPECT_EQ(kPulse, got[1].kind);
  EXPECT_EQ("", got[1].data);
  EXPECT_EQ("\x07", got[2].data);
  EXPECT_EQ(two.size(), taken);
}

TEST(RecordsTest, LongDataIsCutIntoRecordsTheStubCanRead) {
  std::string data(2 * kRecordMost + 5, 'x');
  data[kRecordMost] = 'y';
  std::string bytes = records(kOutput, data);
  size_t taken = 0;
  std::vector<Record> got = parse(bytes, taken);
  ASSERT_EQ(3u, got.size());
  std::string joined;
  for (const Record& r : got) {
    EXPECT_LE(r.data.size(), kRecordMost);
    joined += r.data;
  }
  EXPECT_EQ(data, joined);
  // No data gives no record at all, while record(kPulse) is a header with length zero.
  EXPECT_EQ("", records(kOutput, ""));
  // A length above 255 is written low byte first.
  EXPECT_EQ(std::string("O\x00\x04", 3), record(kOutput, std::string(1024, 'a')).substr(0, 3));
}

TEST(CallFileTest, OnlyEightUpperHexDigitsAndTheExtension) {
  std::string id;
  EXPECT_TRUE(callfile("0017A4BF.REQ", "REQ", id));
  EXPECT_EQ("0017A4BF", id);
  for (const char* name : {"0017a4bf.REQ", "0017A4BF.req", "0017A4B.REQ", "0017A4BFF.REQ",
                           "0017A4BG.REQ", "0017A4BF.REQX", "0017A4BF.ANS", "0017A4BF_REQ"})
    EXPECT_FALSE(callfile(name, "REQ", id)) << name;
}

TEST(LinesTest, DosOutputGetsCrLfOnlyWhereALoneLfStands) {
  DosLines d;
  EXPECT_EQ("a\r\nb\r\n", d.convert("a\nb\r\n"));
  EXPECT_EQ("c\r", d.convert("c\r"));
  EXPECT_EQ("\nd\r\n", d.convert("\nd\r\n"));  // CR LF split between pieces stays CR LF
}

TEST(LinesTest, DosInputLosesTheCrOfCrLfAndEndsAtCtrlZ) {
  HostLines h;
  // The last CR is held back until the next byte is known; the LF that opens the next piece then
  // swallows it.
  EXPECT_EQ("y\nn", h.convert("y\r\nn\r"));
  EXPECT_EQ("\nx\ry", h.convert("\nx\ry"));  // a lone CR is a byte
  EXPECT_FALSE(h.ended());
  EXPECT_EQ("z\n", h.convert("z\r\n\x1arest"));
  EXPECT_TRUE(h.ended());
  EXPECT_EQ("", h.convert("more"));
  HostLines last;
  EXPECT_EQ("a", last.convert("a\r"));
  // With no more input to come, finish gives out the held CR.
  EXPECT_EQ("\r", last.finish());
}

}  // namespace
}  // namespace bridge
