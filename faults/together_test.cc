// Runs at the same time over the same files: two catadd$ appending to one
// BBS's log and catalog, and two dnsift$ rewriting one wish list. Each pair
// is started at once, again and again; whatever order the runs take turns
// in, nothing may be lost and no line spliced.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "testkit/testkit.h"

namespace {

using testkit::dostext;

const int kRounds = 20;

// Two catadd$ with the same key and capture: the log holds the old log and
// the capture twice, the catalog its entry lines twice, each copy whole.
TEST(Together, TwoCataddOnOneKeyLoseNothing) {
  std::string capture, entries;
  for (int i = 0; capture.size() < (size_t{3} << 20); ++i) {
    std::string name = "F" + std::to_string(100000 + i) + ".ZIP";
    capture += name + "     1234  05-12-91  the file " + std::to_string(i) + "\r\n";
    if (i % 7 == 0) capture += "a line of talk that is no entry\r\n";
  }
  for (size_t at = 0; at < capture.size();) {
    size_t end = capture.find("\r\n", at) + 2;
    std::string line = capture.substr(at, end - at);
    if (line[0] == 'F') entries += line;
    at = end;
  }
  int turns = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    testkit::Scratch s;
    s.lay({{"TELIX/LOG/TEMP.OMX", capture},
           {"TELIX/LOG/MYBBS", "old log\r\n"},
           {"TELIX/CAT/MYBBS", "OLD.ZIP  1  old\r\n"}});
    const testkit::Scratch::Job job{testkit::program("catadd$"), {"MYBBS"}, "TELIX"};
    std::vector<testkit::Result> results = s.together({job, job});
    for (const testkit::Result& r : results) EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(s.read("TELIX/LOG/MYBBS") == "old log\r\n" + capture + capture);
    EXPECT_TRUE(s.read("TELIX/CAT/MYBBS") == "OLD.ZIP  1  old\r\n" + entries + entries);
    turns += 2;
  }
  RecordProperty("runs", turns);
}

// Two dnsift$ on one wish list and key: whichever goes first, the wish
// list ends pruned of what was downloaded, the download list holds every
// line on offer, and nothing else is left in the Telix directory.
TEST(Together, TwoDnsiftOnOneWishListLoseNothing) {
  std::string wishes, log, pruned, catalog, listed;
  for (int i = 0; i < 20000; ++i) {
    std::string name = "W" + std::to_string(100000 + i) + ".ZIP";
    wishes += name + "\r\n";
    if (i % 3 == 0) {
      log += name + "\r\n";
      continue;
    }
    pruned += name + "\r\n";
    if (i % 3 == 1) {
      catalog += name + "   100  on offer\r\n";
      listed += name + "   100  on offer\r\n";
    }
  }
  int turns = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    testkit::Scratch s;
    s.lay({{"TELIX/WISH.LST", wishes},
           {"TELIX/DOWNLOAD", log},
           {"TELIX/CAT/MYBBS", catalog}});
    const testkit::Scratch::Job job{testkit::program("dnsift$"), {"MyBBS"}, "TELIX"};
    std::vector<testkit::Result> results = s.together({job, job});
    int lines = static_cast<int>(std::count(listed.begin(), listed.end(), '\n'));
    for (const testkit::Result& r : results) EXPECT_EQ(r.status, std::min(lines, 254)) << r.err;
    testkit::Files want = {{"TELIX/", ""},          {"TELIX/CAT/", ""},
                           {"TELIX/CAT/MYBBS", catalog}, {"TELIX/DOWNLOAD", log},
                           {"TELIX/WISH.LST", pruned},   {"TELIX/MYBBS.DL", listed}};
    EXPECT_EQ(testkit::difference(s.snapshot(), want), "");
    turns += 2;
  }
  RecordProperty("runs", turns);
}

}  // namespace
