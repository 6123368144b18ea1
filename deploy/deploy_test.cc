// The installer end to end: the whole run, the count of missing files, the
// forms of the Telix directory, and the runs that stop before changing
// anything.
#include "deploy/deploy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "deploy/fixture.h"

namespace deploy {
namespace test {
namespace {

const std::string kDone = "\r\033[K\n";
const std::string kNoErrors = "\rInstallation complete without any errors.\n... \033[K\r" + kDone;

// |s| up to where |marker| starts.
std::string upto(const std::string& s, const std::string& marker) {
  // A marker that is absent makes find() return npos, so the whole of |s| comes back and a failed
  // comparison shows the full output.
  return s.substr(0, s.find(marker));
}

size_t count(const std::string& s, const std::string& sought) {
  size_t n = 0;
  for (size_t at = s.find(sought); at != std::string::npos; at = s.find(sought, at + 1)) ++n;
  return n;
}

// Older files stand in the way here, and both a compiler and an editor exist. Output, program
// calls and folder contents are compared whole, so a stray file fails the test as surely as a
// missing one.
TEST(DeployRun, InstallsAcrossTwoDrivesByteForByte) {
  Install in;
  in.dist();
  in.cnf("TELIX", "C:\\BIN\\EDIT.EXE", "D:\\SCRIPTS\\");
  in.standin("TELIX/CS.EXE", "CS");
  in.s.mkdir("BIN");
  in.standin("BIN/EDIT.EXE", "EDIT");
  in.s.mkdir("d/SCRIPTS");
  in.s.write("d/SCRIPTS/fone.bat", "retired");
  in.s.write("d/SCRIPTS/execute.slc", "retired");
  in.s.write("d/SCRIPTS/PASSWORD.SLT", "an older script");
  in.s.write("TELIX/FONE.BAT", "an older FONE.BAT");
  in.s.write("TELIX/NAME.DAT", "the user's names");
  in.s.write("TELIX/NAME.OLD", "older names");
  in.s.write("TELIX/myprogs.log", "downloads");
  // Taken before the run, so the last check can show that the installer leaves its distribution
  // unchanged.
  auto dist = in.s.snapshot("DIST");

  testkit::Result r = in.deploy({"C:\\TELIX"});

  std::string want = kBanner + "Making FONE.BAT file: C:\\TELIX\\FONE.BAT\n";
  for (const std::string& name : kScriptFiles) want += copyline(name, "d:\\scripts");
  for (const std::string& name : kTelixFiles) want += copyline(name, "c:\\telix");
  want += "\"fone.bat\" removed.\n\"execute.slc\" removed.\n";
  for (const std::string& name : scripts())
    want += "\rCompiling \"" + name + "\"...\033[K\rOK\n";
  want += "\r\033[K\n\nWe'll now proceed to editing your \"NAME.DAT\" file.\n"
          "Your previous NAME.DAT file is renamed to NAME.OLD.\n"
          "Press ENTER to continue: \r\033[K" + kNoErrors;
  EXPECT_EQ(want, r.out);
  EXPECT_EQ("", r.err);
  EXPECT_EQ(0, r.status);

  // The log holds arguments and current directory, which fixes order and place: CS once for each
  // script in D:\SCRIPTS, then EDIT once in the Telix directory.
  std::vector<std::string> calls;
  for (const std::string& name : scripts())
    calls.push_back("CS " + name + " @ " + in.s.path("d/SCRIPTS"));
  calls.push_back("EDIT NAME.DAT @ " + in.s.path("TELIX"));
  EXPECT_EQ(calls, in.calls());

  std::map<std::string, std::string> scriptdir{{"CS.EXE", in.s.read("TELIX/CS.EXE")}};
  for (const std::string& name : kScriptFiles) scriptdir[name] = content(name);
  // The new script goes into the existing PASSWORD.SLT, whose upper-case spelling stays on disk,
  // so the lower-case key gives way to it.
  scriptdir.erase("password.slt");
  scriptdir["PASSWORD.SLT"] = content("password.slt");
  EXPECT_EQ(scriptdir, in.s.snapshot("d/SCRIPTS"));

  // myprogs.log is expected back as DOWNLOAD with its bytes kept. NAME.DAT now holds the template,
  // name.new is gone under its own name, and the user's former names have replaced the older
  // NAME.OLD.
  std::map<std::string, std::string> telixdir{
      {"TELIX.CNF", in.s.read("TELIX/TELIX.CNF")},
      {"CS.EXE", in.s.read("TELIX/CS.EXE")},
      {"FONE.BAT", fonehead("C", "\\TELIX") + kFoneBarCopied},
      {"NAME.DAT", content("name.new")},
      {"NAME.OLD", "the user's names"},
      {"DOWNLOAD", "downloads"}};
  for (const std::string& name : kTelixFiles)
    if (name != "name.new") telixdir[name] = content(name);
  EXPECT_EQ(telixdir, in.s.snapshot("TELIX"));
  EXPECT_EQ(dist, in.s.snapshot("DIST"));
}


// The exit status is the number of errors, and the wording differs for none, one and three. These
// runs have no CS.EXE and no editor, yet the first case ends with 0: neither absence is counted.
TEST(DeployRun, CountsTheMissingTableFiles) {
  struct Case {
    std::set<std::string> missing;
    std::string report;
    int status;
  } cases[] = {
      {{}, kNoErrors, 0},
      {{"GLOBALS.TXT"}, "\rInstallation complete with only one error.\n... \033[K\r" + kDone, 1},
      {{"GLOBALS.TXT", "UPLOAD.SLT", "compile.exe"},
       "\rInstallation performed, 3 errors were detected.\n" + kDone, 3},
  };
  for (const Case& c : cases) {
    Install in;
    in.dist(c.missing);
    in.cnf("TELIX", "EDITNAME", "C:\\TELIX\\SCRIPT");
    testkit::Result r = in.deploy({"C:\\TELIX"});
    SCOPED_TRACE(c.status);
    EXPECT_EQ(c.status, r.status);
    EXPECT_EQ(c.missing.size(), count(r.out, "\nWarning: The file "));
    // min() keeps the start offset from wrapping below zero when the output is shorter than the
    // report.
    EXPECT_EQ(c.report, r.out.substr(r.out.size() - std::min(r.out.size(), c.report.size())));
    // The warning stands directly between the copy lines of the neighbouring files: a missing file
    // is passed over and copying goes on with the next.
    if (c.missing.count("GLOBALS.TXT")) {
      EXPECT_NE(std::string::npos,
                r.out.find(copyline("readme.omx", "c:\\telix\\script") +
                           "\nWarning: The file \"globals.txt\" could not be found!\n" +
                           copyline("tlx_omx.new", "c:\\telix\\script")));
      EXPECT_FALSE(in.s.exists("TELIX/SCRIPT/globals.txt"));
    }
  }
}

// Where the Telix directory is, as FONE.BAT and the files copied there
// show it: with or without a drive or a trailing backslash, relative to
// the start directory, or a drive root.
TEST(DeployRun, FindsTheTelixDirectory) {
  // Runs start in C:\DIST, so ..\TELIX is C:\TELIX, though FONE.BAT gets the path as typed. An
  // argument without a drive takes the one argv0 names: \TELIX started as D:\DEPLOY.EXE lands in
  // D:\TELIX. A drive root keeps its backslash, while the other paths lose a trailing one.
  struct Case {
    std::vector<std::string> args;
    std::string argv0;
    std::string folder;  // the Telix directory below the scratch root
    std::string fonebat, tdisk, tdir;
  } cases[] = {
      {{"C:\\TELIX\\"}, "", "TELIX", "C:\\TELIX\\FONE.BAT", "C", "\\TELIX"},
      {{"C:\\TELIX", "ignored"}, "", "TELIX", "C:\\TELIX\\FONE.BAT", "C", "\\TELIX"},
      {{"\\TELIX"}, "D:\\DEPLOY.EXE", "d/TELIX", "D:\\TELIX\\FONE.BAT", "D", "\\TELIX"},
      {{"c:\\telix.300"}, "", "TELIX.300", "c:\\telix.300\\FONE.BAT", "c", "\\telix.300"},
      {{"..\\TELIX"}, "", "TELIX", "C:..\\TELIX\\FONE.BAT", "C", "..\\TELIX"},
      {{"../TELIX/"}, "", "TELIX", "C:../TELIX\\FONE.BAT", "C", "../TELIX"},
      {{"C:\\"}, "", "", "C:\\FONE.BAT", "C", "\\"},
  };
  for (const Case& c : cases) {
    Install in;
    in.dist();
    in.cnf(c.folder, "EDITNAME", "D:\\SCR\\");
    std::string at = c.folder.empty() ? "" : c.folder + "/";
    in.s.write(at + "NAME.DAT", "the user's names");
    testkit::Result r = in.deploy(c.args, "\n", c.argv0);
    SCOPED_TRACE(c.args[0]);
    EXPECT_EQ(0, r.status);
    EXPECT_EQ(kBanner + "Making FONE.BAT file: " + c.fonebat + "\n" +
                  copyline("readme.omx", "d:\\scr"),
              upto(r.out, copyline("globals.txt", "d:\\scr")));
    EXPECT_EQ(fonehead(c.tdisk, c.tdir) + kFoneBarCopied, in.s.read(at + "FONE.BAT"));
    EXPECT_EQ(content("mklist.exe"), in.s.read(at + "mklist.exe"));
    EXPECT_EQ(content("name.new"), in.s.read(at + "NAME.DAT"));
    EXPECT_EQ("the user's names", in.s.read(at + "NAME.OLD"));
  }
}

// Folder and extension are dropped but the case is kept: A:\DEPLOY.EXE gives DEPLOY, ./deploy
// gives deploy. An empty argument counts as none, and neither the banner nor a closing newline is
// printed.
TEST(DeployRun, UsageNamesTheInstallerByItsBaseName) {
  struct Case {
    std::vector<std::string> args;
    std::string argv0, out;
  } cases[] = {
      {{}, "A:\\DEPLOY.EXE", "To run: DEPLOY <TELIX directory>"},
      {{}, "", "To run: deploy <TELIX directory>"},
      {{""}, "./deploy", "To run: deploy <TELIX directory>"},
  };
  for (const Case& c : cases) {
    Install in;
    auto before = in.s.snapshot();
    testkit::Result r = in.deploy(c.args, "", c.argv0);
    EXPECT_EQ(c.out, r.out);
    EXPECT_EQ(255, r.status);
    EXPECT_EQ(before, in.s.snapshot());
  }
}

std::string cnfwith(const std::string& lines) { return testkit::dostext(lines); }

// Every refusal comes before the first change: nothing is created.
TEST(DeployConfig, RefusesBeforeChangingAnything) {
  // One past each limit: 66 characters against 65 for a value, and 3 + 53 = 56 against 55 for the
  // directory.
  const std::string longvalue(66, 'v');
  const std::string longdir = "C:\\" + std::string(53, 'T');
  // The key is matched by case, so Editor= is not found. After 158 x's, a piece of 159 characters
  // ends with the e of editor= and splits the key. A zero byte hides the rest of its piece; the
  // length 31 keeps that byte in the string. scriptdir= counts only after editor=. The last case
  // has no TELIX.CNF, yet gets the length message, so that check comes first.
  struct Case {
    std::string cnf;  // TELIX.CNF of C:\TELIX; "-" for none
    std::string arg, message;
  } cases[] = {
      {"-", "C:\\TELIX", "Couldn't find C:\\TELIX\\TELIX.CNF!\n"},
      {cnfwith("scriptdir=\"C:\\S\\\"\n"), "C:\\TELIX", "Editor not found in the TELIX.CNF file!\n"},
      {cnfwith("Editor=\"Q\"\nscriptdir=\"C:\\S\\\"\n"), "C:\\TELIX",
       "Editor not found in the TELIX.CNF file!\n"},
      {cnfwith(std::string(158, 'x') + "editor=\"Q\"\nscriptdir=\"C:\\S\\\"\n"), "C:\\TELIX",
       "Editor not found in the TELIX.CNF file!\n"},
      {cnfwith(std::string("x\0editor=\"Q\"\nscriptdir=\"C:\\S\\\"\n", 31)), "C:\\TELIX",
       "Editor not found in the TELIX.CNF file!\n"},
      {cnfwith("scriptdir=\"C:\\S\\\"\neditor=\"Q\"\n"), "C:\\TELIX",
       "Script directory not found in the TELIX.CNF file!\n"},
      {cnfwith("editor=\"" + longvalue + "\"\nscriptdir=\"C:\\S\\\"\n"), "C:\\TELIX",
       "The editor name in the TELIX.CNF file is longer than 65 characters!\n"},
      {cnfwith("editor=\"Q\"\nscriptdir=\"" + longvalue + "\"\n"), "C:\\TELIX",
       "The script directory in the TELIX.CNF file is longer than 65 characters!\n"},
      {"-", longdir + "\\", "The TELIX directory " + longdir + " is longer than 55 characters!\n"},
  };
  for (const Case& c : cases) {
    Install in;
    in.dist();
    if (c.cnf != "-") in.s.write("TELIX/TELIX.CNF", c.cnf);
    auto before = in.s.snapshot();
    testkit::Result r = in.deploy({c.arg});
    EXPECT_EQ(kBanner + c.message, r.out);
    EXPECT_EQ(255, r.status);
    EXPECT_EQ(before, in.s.snapshot());
  }
}

// The longest values that fit are taken as they stand.
TEST(DeployConfig, TakesValuesUpToTheirLimits) {
  const std::string dir = std::string(52, 'T');                 // C:\ + 52 = 55
  const std::string scripts = "C:\\" + std::string(62, 'S');    // 65
  const std::string editor = "C:\\BIN\\" + std::string(58, 'E');  // 65
  Install in;
  in.dist();
  in.cnf(dir, editor, scripts);
  in.s.mkdir("BIN");
  in.standin("BIN/" + editor.substr(7), "EDIT");
  testkit::Result r = in.deploy({"C:\\" + dir});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(content("ssl.slt"), in.s.read(scripts.substr(3) + "/ssl.slt"));
  EXPECT_EQ(content("mklist.exe"), in.s.read(dir + "/mklist.exe"));
  EXPECT_EQ(std::vector<std::string>{"EDIT NAME.DAT @ " + in.s.path(dir)}, in.calls());
  // The copy line holds 79 characters in all, as its work area does.
  std::string line = "Copying \"readme.omx\" to \"c:\\" + std::string(62, 's');
  // The full text would be 28 + 62 = 90 characters. Cutting it at 79 leaves 51 of the s's and
  // loses the closing quote, but the dots still follow.
  EXPECT_NE(std::string::npos, r.out.find("\r" + line.substr(0, 79) + "... \033[K\r"));
}

// The line is found by its key anywhere in a piece of at most 159
// characters, and the value is taken at the fixed offset from the start
// of that piece.
TEST(DeployConfig, TakesTheEditorAtItsOffset) {
  // The key with its opening quote is 8 characters, which is the offset. Two leading spaces shift
  // the line, so the value begins with =" and names no program. 159 x's fill one piece exactly and
  // the key starts the next. Trailing blanks are dropped before the closing quote is.
  struct Case {
    std::string line;
    bool runs;
  } cases[] = {
      {"editor=\"C:\\BIN\\ED\"", true},
      {std::string(159, 'x') + "editor=\"C:\\BIN\\ED\"", true},
      {"  editor=\"C:\\BIN\\ED\"", false},
      {"editor=\"C:\\BIN\\ED\"  \t", true},
  };
  for (const Case& c : cases) {
    Install in;
    in.dist();
    in.s.write("TELIX/TELIX.CNF", cnfwith(c.line + "\nscriptdir=\"C:\\TELIX\\S\"\n"));
    in.s.mkdir("BIN");
    in.standin("BIN/ED", "ED");
    testkit::Result r = in.deploy({"C:\\TELIX"});
    SCOPED_TRACE(c.line);
    EXPECT_EQ(0, r.status);
    // Without a CS.EXE the one call that can be logged is the editor's. An editor that is not
    // found gives a message and leaves the status at 0.
    EXPECT_EQ(c.runs ? 1u : 0u, in.calls().size());
    EXPECT_EQ(c.runs ? 0u : 1u, count(r.out, "the editor specified in the Telix.CNF file was not found"));
  }
}

TEST(DeployConfig, ReplacesAnIllegalScriptDirectory) {
  Install in;
  in.dist();
  in.cnf("TELIX", "EDITNAME", "C:\\");
  testkit::Result r = in.deploy({"C:\\TELIX"});
  EXPECT_EQ(kBanner +
                "Illegal script directory 'C:' in the TELIX.CNF file!\n"
                "I will use the subdirectory C:\\TELIX\\SCRIPT.\n"
                "You must define this in your Telix configuration.\n"
                "Making FONE.BAT file: C:\\TELIX\\FONE.BAT\n" +
                copyline("readme.omx", "c:\\telix\\script"),
            upto(r.out, copyline("globals.txt", "c:\\telix\\script")));
  EXPECT_EQ(content("ssl.slt"), in.s.read("TELIX/SCRIPT/ssl.slt"));
  EXPECT_FALSE(in.s.exists("ssl.slt"));
}

TEST(DeployRun, StopsWhenFoneBatCannotBeCreated) {
  Install in;
  in.dist();
  in.cnf("TELIX", "EDITNAME", "C:\\TELIX\\SCRIPT");
  in.s.mkdir("TELIX/FONE.BAT");
  testkit::Result r = in.deploy({"C:\\TELIX"});
  EXPECT_EQ(kBanner + "Making FONE.BAT file: C:\\TELIX\\FONE.BAT\n"
                      "Couldn't create C:\\TELIX\\FONE.BAT!\n",
            r.out);
  EXPECT_EQ(255, r.status);
  // An empty listing shows that the run ended before the first script was copied.
  EXPECT_EQ((std::map<std::string, std::string>{}), in.s.snapshot("TELIX/SCRIPT"));
}

}  // namespace
}  // namespace test
}  // namespace deploy
