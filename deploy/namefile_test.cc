// The Telix directory's part of the run, end to end: the download log, the
// name-file rotation, the pause and the editor.
#include "deploy/namefile.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "deploy/fixture.h"

namespace deploy {
namespace test {
namespace {

const std::string kMoved = "Your previous NAME.DAT file is renamed to NAME.OLD.\n";
// The erase sequence directly follows the prompt, as input fed to the program is not echoed into
// the captured output.
const std::string kPause = "Press ENTER to continue: \r\033[K";

bool has(const std::string& s, const std::string& sought) {
  return s.find(sought) != std::string::npos;
}

// The files of the Telix directory that the rotation touches.
std::map<std::string, std::string> namefiles(const testkit::Scratch& s) {
  // Both spellings are collected because the snapshot shows names as the host stores them. A
  // name.new that was not renamed therefore appears in the result, and a folder keeps its trailing
  // slash.
  std::map<std::string, std::string> out;
  for (const auto& kv : s.snapshot("TELIX"))
    if (kv.first.rfind("NAME.", 0) == 0 || kv.first.rfind("name.", 0) == 0)
      out.insert(kv);
  return out;
}

TEST(DeployNameFile, RotatesTheNameFiles) {
  const std::string tmpl = content("name.new");
  struct Case {
    std::string what;
    std::map<std::string, std::string> before;  // in the Telix directory
    std::set<std::string> missing;              // from the distribution
    std::map<std::string, std::string> after;
    bool moved;
  } cases[] = {
      {"first installation", {}, {}, {{"NAME.DAT", tmpl}}, false},
      {"later installation",
       {{"NAME.DAT", "mine"}, {"NAME.OLD", "older"}},
       {},
       {{"NAME.DAT", tmpl}, {"NAME.OLD", "mine"}},
       true},
      // The name files keep the names they have.
      {"lower-case names",
       {{"name.dat", "mine"}, {"name.old", "older"}},
       {},
       {{"name.dat", tmpl}, {"name.old", "mine"}},
       true},
      // No fresh name file: nothing turns, the user's NAME.DAT stays.
      {"no template", {{"NAME.DAT", "mine"}}, {"name.new"}, {{"NAME.DAT", "mine"}}, false},
      // NAME.OLD cannot go, so the user's file stays where it is.
      {"NAME.OLD a folder",
       {{"NAME.DAT", "mine"}, {"NAME.OLD/", ""}},
       {},
       {{"NAME.DAT", "mine"}, {"NAME.OLD/", ""}, {"name.new", tmpl}},
       false},
  };
  for (const Case& c : cases) {
    Install in;
    in.dist(c.missing);
    in.cnf("TELIX", "EDITNAME", "C:\\TELIX\\SCRIPT");
    for (const auto& kv : c.before) {
      if (kv.first.back() == '/') in.s.mkdir("TELIX/" + kv.first);
      else in.s.write("TELIX/" + kv.first, kv.second);
    }
    in.standin("TELIX/EDITNAME", "EDIT");
    testkit::Result r = in.deploy({"C:\\TELIX"});
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.after, namefiles(in.s));
    EXPECT_EQ(c.moved, has(r.out, kMoved));
    EXPECT_EQ(std::vector<std::string>{"EDIT NAME.DAT @ " + in.s.path("TELIX")}, in.calls());
  }
}

// The second row has a lower-case download, which still blocks the rename to DOWNLOAD, so both
// files must keep their names and contents.
TEST(DeployNameFile, GivesTheDownloadLogItsNameWithoutReplacing) {
  struct Case {
    std::map<std::string, std::string> before, after;
  } cases[] = {
      {{{"myprogs.log", "log"}}, {{"DOWNLOAD", "log"}}},
      {{{"MYPROGS.LOG", "log"}, {"download", "kept"}},
       {{"MYPROGS.LOG", "log"}, {"download", "kept"}}},
  };
  for (const Case& c : cases) {
    Install in;
    in.dist();
    in.cnf("TELIX", "EDITNAME", "C:\\TELIX\\SCRIPT");
    for (const auto& kv : c.before) in.s.write("TELIX/" + kv.first, kv.second);
    // No editor is installed here. The edit fails, but the log has been renamed before that point.
    in.deploy({"C:\\TELIX"});
    std::map<std::string, std::string> logs;
    // All four spellings are gathered, so a log left under its old name, or a second copy, would
    // make the comparison fail.
    for (const auto& kv : in.s.snapshot("TELIX"))
      if (kv.first == "DOWNLOAD" || kv.first == "download" || kv.first == "myprogs.log" ||
          kv.first == "MYPROGS.LOG")
        logs.insert(kv);
    EXPECT_EQ(c.after, logs);
  }
}

// Covers both kinds of failure: an editor that starts and exits with 1 gives the first message
// alone, while one that cannot be found gives the hint about the PATH as well.
TEST(DeployNameFile, ReportsAFailedEdit) {
  const std::string error = "\rError when editing NAME.DAT.\n";
  const std::string notfound =
      "(the editor specified in the Telix.CNF file was not found in your PATH.\n"
      "Editing must be done manually.)\n";
  struct Case {
    std::string body;  // the editor's; "-" for no editor
    std::string input, out;
  } cases[] = {
      {"exit 0", "\n", ""},
      {"exit 0", "", ""},  // the end of input ends the pause too
      {"exit 1", "\n", error},
      {"-", "\n", error + notfound},
  };
  for (const Case& c : cases) {
    Install in;
    in.dist();
    in.cnf("TELIX", "EDITNAME", "C:\\TELIX\\SCRIPT");
    if (c.body != "-") in.standin("TELIX/EDITNAME", "EDIT", c.body);
    testkit::Result r = in.deploy({"C:\\TELIX"}, c.input);
    SCOPED_TRACE(c.body + " " + c.input);
    // The expected text runs unbroken from the prompt to the final report, so the rows with exit 0
    // also prove that nothing is printed between them.
    EXPECT_TRUE(has(r.out, kPause + c.out + "\rInstallation complete without any errors."));
    // An editor that exits with 1 was still started, so only the row without an editor expects no
    // call.
    EXPECT_EQ(c.body != "-", in.calls().size() == 1);
    // A failed edit does not make the installation fail.
    EXPECT_EQ(0, r.status);
  }
}

// A Telix directory that is gone by the time the name file is due: the
// steps there are skipped, and the run still ends with its report.
TEST(DeployNameFile, SkipsTheNameFileWhenTheTelixDirectoryIsGone) {
  Install in;
  in.dist();
  // The scripts go to a directory outside TELIX, so compiling can go on after TELIX has been moved
  // away.
  in.cnf("TELIX", "EDITNAME", "C:\\SCR");
  in.s.mkdir("BIN");
  std::string telix = in.s.path("TELIX");
  // The first compiler call moves the Telix directory away. Later calls find it gone and skip the
  // move, and the closing exit 0 keeps the failed directory test from counting as a compile error.
  in.standin("BIN/CS.EXE", "CS", "[ -d '" + telix + "' ] && mv '" + telix + "' '" + telix +
                                      ".GONE'\nexit 0");
  in.standin("TELIX/EDITNAME", "EDIT");
  // BIN lets the compiler be found, and the system directories supply the mv that it calls.
  in.s.set("PATH", in.s.path("BIN") + ":/usr/bin:/bin");
  testkit::Result r = in.deploy({"C:\\TELIX"});
  EXPECT_TRUE(has(r.out, "OK\n\r\033[KAttempt to switch to the \"c:\\telix\" directory failed!\n"
                         "You must edit the NAME.DAT file manually!\n"
                         "\rInstallation complete without any errors."));
  EXPECT_FALSE(has(r.out, "Press ENTER"));
  // The template still has its original name in the moved directory, so the rotation never touched
  // it.
  EXPECT_EQ(content("name.new"), in.s.read("TELIX.GONE/name.new"));
  // There is one call for each script and none left over, so the editor was not started.
  EXPECT_EQ(scripts().size(), in.calls().size());
  EXPECT_EQ(0, r.status);
}

}  // namespace
}  // namespace test
}  // namespace deploy
