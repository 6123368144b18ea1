/*
 * Checks how a request's bytes are read: a helper builds them, and the tests pass them, whole or
 * damaged, to readrequest and compare the fields that come back. Further tests run tables of
 * inputs through suiteprogram, which gives an empty string for a path it does not accept, and
 * through words, which splits a command tail.
 */
#include "bridge/request.h"

#include <gtest/gtest.h>

namespace bridge {
namespace {

// Zeros end the path and the folder, but the tail goes by its single length byte, so it must stay
// within 255 bytes; |env| has to bring its own ending zeros.
std::string request(const std::string& path, const std::string& folder, const std::string& tail,
                    const std::string& env) {
  return "OMB1" + path + '\0' + folder + '\0' + static_cast<char>(tail.size()) + tail + env;
}

TEST(RequestTest, ReadsWhatTheStubWrites) {
  std::string env("PATH=Z:\\\0KOVANT=D:\\KOVANT\0\0", 28);
  std::optional<Request> r =
      readrequest(request("C:\\TELIX\\UPSIFT$.EXE", "C:\\TELIX", " Nordic \"Star BBS\"", env));
  ASSERT_TRUE(r);
  EXPECT_EQ("C:\\TELIX\\UPSIFT$.EXE", r->path);
  EXPECT_EQ("C:\\TELIX", r->folder);
  EXPECT_EQ(" Nordic \"Star BBS\"", r->tail);
  EXPECT_EQ((std::vector<std::string>{"PATH=Z:\\", "KOVANT=D:\\KOVANT"}), r->env);
  EXPECT_EQ("D:\\KOVANT", envvalue(r->env, "KOVANT").value_or("-"));
  // A name must match whole: KOVAN is only the start of KOVANT.
  EXPECT_FALSE(envvalue(r->env, "KOVAN"));
  // An empty environment and an empty tail, at the root of a drive.
  r = readrequest(request("A:\\MKFOLD.EXE", "A:\\", "", std::string(1, '\0')));
  ASSERT_TRUE(r);
  EXPECT_EQ("", r->tail);
  EXPECT_TRUE(r->env.empty());
}

TEST(RequestTest, RefusesWhatIsNotARequest) {
  // The length is given because the text holds zeros: 3 characters and 2 zeros make 5.
  std::string env("A=1\0\0", 5);
  std::string good = request("C:\\MKFOLD.EXE", "C:\\", " X", env);
  ASSERT_TRUE(readrequest(good));
  // The request has 4 + 14 + 4 + 1 + 2 + 5 = 30 bytes, so the last cut, at 29, lacks only the
  // final zero.
  for (size_t cut = 0; cut < good.size(); ++cut)
    EXPECT_FALSE(readrequest(good.substr(0, cut))) << "cut at " << cut;
  EXPECT_FALSE(readrequest("OMB2" + good.substr(4)));
  // The current folder of DOS is always a whole path from a drive's root:
  // anything else would be taken from wherever the bridge itself stands.
  for (const char* folder : {"TELIX", "C:", "C:..", "C:TELIX", "C:/", "1:\\", "\\\\X"})
    EXPECT_FALSE(readrequest(request("C:\\MKFOLD.EXE", folder, "", env))) << folder;
  EXPECT_TRUE(readrequest(request("C:\\MKFOLD.EXE", "c:\\telix", "", env)));
  EXPECT_FALSE(readrequest(request("", "C:\\", "", env)));
  // A tail whose length byte runs past the end.
  std::string overlong = good;
  // Offset 22 holds the tail's length, 2 until now; it then claims 127 bytes where 7 are left.
  overlong[4 + 14 + 4] = '\x7f';
  EXPECT_FALSE(readrequest(overlong));
  EXPECT_FALSE(readrequest(request("C:\\MKFOLD.EXE", "C:\\", "", std::string(kRequestMost, 'A'))));
}

TEST(SuiteProgramTest, OnlyTheSevenByTheirDosNames) {
  // Letter case, folder and a missing extension make no difference, but the $ does: CATADD.EXE
  // gives nothing.
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\TELIX\\CATADD$.EXE", "catadd$"}, {"c:\\telix\\catadd$.exe", "catadd$"},
      {"C:\\FONPICK$.COM", "fonpick$"},      {"D:UPSIFT$.EXE", "upsift$"},
      {"C:/X/DNSIFT$", "dnsift$"},           {"A:\\DEPLOY.EXE", "deploy"},
      {"C:\\MKFOLD.EXE", "mkfold"},          {"C:\\MKLIST.EXE", "mklist"},
      {"C:\\COMMAND.COM", ""},               {"C:\\CATADD.EXE", ""},
      {"C:\\..\\SH", ""},                    {"C:\\CATADD$.EXE\\X.EXE", ""},
      {"C:\\OMBRIX-BRIDGE.EXE", ""},         {"C:\\MKLIST.EXE.BAT", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.second, suiteprogram(c.first)) << c.first;
  EXPECT_TRUE(messagestoerr("mklist"));
  EXPECT_FALSE(messagestoerr("catadd$"));
}

TEST(WordsTest, BlanksSeparateAndQuotesGroup) {
  // A quote does not end a word, so a"b c"d gives the one word ab cd.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"", {}},
      {"   \t ", {}},
      {" NORDICST", {"NORDICST"}},
      {" Nordic  Star\tBBS ", {"Nordic", "Star", "BBS"}},
      {" \"Nordic Star\" BBS", {"Nordic Star", "BBS"}},
      {" a\"b c\"d e", {"ab cd", "e"}},
      {" \"\" x", {"", "x"}},
      {" \"open to the end", {"open to the end"}},
      {" C:\\TELIX\\ /Fother", {"C:\\TELIX\\", "/Fother"}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.second, words(c.first)) << c.first;
}

}  // namespace
}  // namespace bridge
