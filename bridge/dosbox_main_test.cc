// ombrix-dosbox's refusals before it starts anything: each said in one line
// on standard error, with 255, and no session folder left behind. None of
// them needs DOSBox.
#include <gtest/gtest.h>

#include "testkit/testkit.h"

namespace {

TEST(OmbrixDosboxTest, WhatKeepsASessionFromStartingIsSaidInOneLine) {
  struct Row {
    const char* what;
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    std::string err;
  };
  // session checks that each config file can be read before it reports on DOSBox, so the first two
  // rows stop there whether or not DOSBox is installed. The other rows name a readable config to
  // get past that check.
  const Row rows[] = {
      {"a -conf that is not there",
       {"-conf", "dosbox.conf", "-conf", "missing.conf"},
       {},
       "ombrix-dosbox: cannot open missing.conf: No such file or directory\n"},
      {"a -conf that is a folder",
       {"-conf", "folder"},
       {},
       "ombrix-dosbox: cannot read folder: Is a directory\n"},
      {"no DOSBox on PATH",
       {"-conf", "dosbox.conf"},
       {{"PATH", "/nonexistent"}},
       "ombrix-dosbox: DOSBox is not installed (no dosbox on PATH): install it, or set "
       "OMBRIX_DOSBOX to the DOSBox program\n"},
      {"OMBRIX_DOSBOX naming nothing that runs",
       {"-conf", "dosbox.conf"},
       {{"OMBRIX_DOSBOX", "/nonexistent/dosbox"}},
       "ombrix-dosbox: OMBRIX_DOSBOX=/nonexistent/dosbox is no program that can be started; "
       "set it to the DOSBox program, or unset it to use dosbox from PATH\n"},
      {"OMBRIX_DOSBOX naming a folder",
       {"-conf", "dosbox.conf"},
       {{"OMBRIX_DOSBOX", "./folder"}},
       "ombrix-dosbox: OMBRIX_DOSBOX=./folder is no program that can be started; "
       "set it to the DOSBox program, or unset it to use dosbox from PATH\n"},
      {"OMBRIX_DOSBOX set to nothing, as if unset",
       {"-conf", "dosbox.conf"},
       {{"OMBRIX_DOSBOX", ""}, {"PATH", "/nonexistent"}},
       "ombrix-dosbox: DOSBox is not installed (no dosbox on PATH): install it, or set "
       "OMBRIX_DOSBOX to the DOSBox program\n"},
      {"an empty folder in PATH is not the current folder",
       {"-conf", "dosbox.conf"},
       {{"PATH", ":/nonexistent:"}},
       "ombrix-dosbox: DOSBox is not installed (no dosbox on PATH): install it, or set "
       "OMBRIX_DOSBOX to the DOSBox program\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    testkit::Scratch s;
    // A fault in the drive map or a lack of free drives would be said before a missing DOSBox is;
    // a single mount of C: keeps both out of the way.
    s.write("dosbox.conf", "[autoexec]\nmount c .\n");
    s.mkdir("folder");
    // It would start if an empty PATH entry were read as the current folder, as shells read it;
    // the run would then not end in the refusal the last row expects.
    s.write("dosbox", "#!/bin/sh\nexit 0\n");  // in the current folder only
    s.chmod("dosbox", 0755);
    s.mkdir("tmp");
    s.set("TMPDIR", s.path("tmp"));
    for (const auto& kv : row.env) s.set(kv.first, kv.second);
    testkit::Result r = s.run(testkit::program("ombrix-dosbox"), row.args);
    // session returns -1 for each refusal, and an exit status keeps only the low eight bits.
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, row.err);
    // The config refusals remove the folder before they return early; the others reach the removal
    // at the end of session.
    EXPECT_TRUE(s.snapshot("tmp").empty());
  }
}

}  // namespace
