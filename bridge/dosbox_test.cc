// The stubs inside a real DOSBox, headless: the whole road of one BBS's
// files run by a DOS batch file through the stubs and the bridge, against
// the same road run on the host; and the calls whose partner is missing,
// refused or gone.
//
// Each DOSBox session mounts C: (the Telix directory's drive), D: (the
// companion program's) and E: (the batch files and what they capture,
// which the host road has no part in) from a config file of its own, and
// the bridge's drive map comes from that same file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "dos/child.h"
#include "testkit/testkit.h"

namespace {

namespace fs = std::filesystem;
using testkit::dostext;

const char* const kStubs[] = {"fonpick$.exe", "upsift$.exe", "dnsift$.exe", "catadd$.exe",
                              "deploy.exe",   "mkfold.exe",  "mklist.exe"};

const char kNoBridge[] = "The host bridge is not running: start DOSBox with ombrix-dosbox.\r\n";

// A batch file that appends "<its argument> <errorlevel>" to E:\LEVELS.TXT.
std::string levelbat() {
  std::string bat;
  for (int n = 255; n >= 0; --n)
    bat += "if errorlevel " + std::to_string(n) + " goto l" + std::to_string(n) + "\n";
  for (int n = 255; n >= 0; --n)
    bat += ":l" + std::to_string(n) + "\necho %1 " + std::to_string(n) +
           ">> E:\\LEVELS.TXT\ngoto end\n";
  return dostext(bat + ":end\n");
}

// One Telix directory on C: with the stubs in it, the companion program's
// directory on D:, and E: for the batch files.
class Site {
 public:
  Site() {
    s.mkdir("c");
    s.mkdir("d");
    fs::copy(std::string(OMBRIX_DEMO_DIR) + "/telix", s.path("c/TELIX"), fs::copy_options::recursive);
    fs::copy(std::string(OMBRIX_DEMO_DIR) + "/kovant", s.path("d/KOVANT"), fs::copy_options::recursive);
    for (const char* stub : kStubs)
      fs::copy_file(std::string(OMBRIX_STUB_DIR) + "/" + stub, s.path(std::string("c/TELIX/") + stub));
    s.mkdir("e");
    s.write("e/LEVEL.BAT", levelbat());
    s.unset("OMBRIX_DRIVE_C");
    s.set("SDL_VIDEODRIVER", "dummy");
    s.set("SDL_AUDIODRIVER", "dummy");
  }

  // Writes the config file of a session whose [autoexec] runs |batch|
  // (DOS lines) in C:\TELIX, after |setup|; gives its host path.
  std::string conf(const std::string& batch, const std::string& setup = "") {
    s.write("e/RUN.BAT", dostext("@echo off\n" + batch));
    s.write("dosbox.conf", "[autoexec]\nmount c \"" + s.path("c") + "\"\nmount d \"" +
                               s.path("d") + "\"\nmount e \"" + s.path("e") + "\"\n" + setup +
                               "set KOVANT=D:\\KOVANT\nc:\ncd \\TELIX\ncall E:\\RUN.BAT\nexit\n");
    return s.path("dosbox.conf");
  }

  // Runs DOSBox through ombrix-dosbox on |batch|; gives its exit status.
  // The session's folder goes into tmp/, which must be empty again after.
  int session(const std::string& batch, const std::string& setup = "") {
    s.mkdir("tmp");
    s.set("TMPDIR", s.path("tmp"));
    int status = s.run(testkit::program("ombrix-dosbox"), {"-conf", conf(batch, setup)}).status;
    EXPECT_TRUE(s.snapshot("tmp").empty()) << testkit::difference(s.snapshot("tmp"), {});
    return status;
  }

  // The environment of a DOSBox or bridge started here by hand.
  std::vector<std::string> env() const {
    return {"PATH=/usr/bin:/bin", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
            "OMBRIX_DOSBOX_CONF=" + s.path("dosbox.conf")};
  }

  testkit::Scratch s;
};

std::unique_ptr<dos::Child> start(const std::string& program, const std::vector<std::string>& args,
                                  const std::vector<std::string>& env,
                                  dos::Wiring wiring = dos::Wiring::pipes) {
  std::unique_ptr<dos::Child> child;
  dos::Status st = dos::Child::start(program, args, "", env, wiring, &child);
  EXPECT_TRUE(st.ok()) << st.message();
  return child;
}

// Waits for a child with pipes to end, reading what it writes.
int finish(dos::Child& child) {
  std::string out, err;
  while (!child.done()) {
    child.collect(out, err);
    dos::nap(20);
  }
  return child.status();
}

// Waits, within a bound, until |ready| holds; false when it never does.
template <typename Ready>
bool await(Ready ready) {
  for (int i = 0; i < 1500; ++i) {
    if (ready()) return true;
    dos::nap(20);
  }
  return false;
}

// One step of the road: the DOS command line, the same run on the host,
// and the file that captures standard output on DOS.
struct Step {
  const char* dos;
  const char* program;
  std::vector<std::string> args;
  const char* input;  // standard input on the host
  const char* capture;
};

TEST(DosboxTest, TheWholeRoadThroughTheStubsEqualsTheRoadOnTheHost) {
  const Step steps[] = {
      {"catadd$ NORDICST > E:\\CATADD.OUT", "catadd$", {"NORDICST"}, "", "CATADD.OUT"},
      {"mklist myfiles.lst > PUSH.LST", "mklist", {"myfiles.lst"}, "", ""},
      {"upsift$ Nordic Star BBS > E:\\UPSIFT.OUT", "upsift$", {"Nordic", "Star", "BBS"}, "",
       "UPSIFT.OUT"},
      {"dnsift$ \"Nordic Star\" BBS > E:\\DNSIFT.OUT", "dnsift$", {"Nordic Star", "BBS"}, "",
       "DNSIFT.OUT"},
      {"fonpick$ Star < E:\\ANSWERS.TXT > E:\\FONPICK.OUT", "fonpick$", {"Star"}, "n\ny\ny\n",
       "FONPICK.OUT"},
      {"mkfold NEWDIR", "mkfold", {"NEWDIR"}, "", ""},
      {"mkfold C:\\TELIX\\CAT", "mkfold", {"C:\\TELIX\\CAT"}, "", ""},
      {"mkfold", "mkfold", {}, "", ""},
  };
  Site dos, host;
  host.s.set("OMBRIX_DRIVE_C", host.s.path("c"));
  host.s.set("OMBRIX_DRIVE_D", host.s.path("d"));
  host.s.set("KOVANT", "D:\\KOVANT");
  std::string batch, levels;
  dos.s.write("e/ANSWERS.TXT", dostext("n\ny\ny\n"));
  for (const Step& step : steps) {
    batch += std::string(step.dos) + "\ncall E:\\LEVEL.BAT " + step.program + "\n";
    testkit::Result r = host.s.run(testkit::program(step.program), step.args, "c/TELIX",
                                   step.input, std::string("C:\\TELIX\\") + step.program);
    if (std::string(step.program) == "mklist") host.s.write("c/TELIX/PUSH.LST", r.out);
    if (*step.capture) host.s.write(std::string("e/") + step.capture, dostext(r.out));
    levels += std::string(step.program) + " " + std::to_string(r.status) + "\r\n";
  }
  ASSERT_EQ(0, dos.session(batch));

  EXPECT_EQ(levels, dos.s.read("e/LEVELS.TXT"));
  for (const Step& step : steps) {
    if (!*step.capture) continue;
    EXPECT_EQ(host.s.read(std::string("e/") + step.capture),
              dos.s.read(std::string("e/") + step.capture)) << step.dos;
  }
  EXPECT_EQ("", testkit::difference(dos.s.snapshot("c"), host.s.snapshot("c")));
  EXPECT_EQ("", testkit::difference(dos.s.snapshot("d"), host.s.snapshot("d")));
  // The road did its work: a sample of what it wrote.
  EXPECT_NE("", dos.s.read("c/TELIX/NORDICST.UL"));
  EXPECT_NE("", dos.s.read("c/TELIX/NORDICST.DL"));
  EXPECT_NE("", dos.s.read("c/TELIX/DIAL.STR"));
  EXPECT_TRUE(dos.s.exists("c/TELIX/NEWDIR"));
}

TEST(DosboxTest, AnswersTypedAtTheConsoleAndCtrlC) {
  Site site, host;
  fs::copy_file(OMBRIX_KEYS_COM, site.s.path("e/KEYS.COM"));
  // "n", BACKSPACE, "y", ENTER, ...: the answers y, n, y; then Ctrl-C
  // while fonpick$ waits for its first answer.
  ASSERT_EQ(0, site.session("E:\\KEYS n^y~n~y~\nfonpick$ Star > E:\\TYPED.OUT\n"
                            "call E:\\LEVEL.BAT typed\n"
                            "E:\\KEYS !\nfonpick$ Star > E:\\BROKEN.OUT\ncall E:\\LEVEL.BAT broken\n"));
  host.s.set("OMBRIX_DRIVE_C", host.s.path("c"));
  testkit::Result r = host.s.run(testkit::program("fonpick$"), {"Star"}, "c/TELIX", "y\nn\ny\n");
  EXPECT_EQ("typed " + std::to_string(r.status) + "\r\nbroken 255\r\n", site.s.read("e/LEVELS.TXT"));
  EXPECT_EQ(dostext(r.out), site.s.read("e/TYPED.OUT"));  // the echo goes to the console only
  // The dial file of the typed answers; the run broken off wrote none.
  EXPECT_EQ(host.s.read("c/TELIX/DIAL.STR"), site.s.read("c/TELIX/DIAL.STR"));
}

TEST(DosboxTest, WithoutABridgeAStubSaysSoAndEndsWith255) {
  Site site;
  site.s.mkdir("e/MAILBOX");
  // No variable at all; then a mailbox that no bridge serves.
  std::string conf = site.conf(
      "catadd$ NORDICST > E:\\NONE.OUT\ncall E:\\LEVEL.BAT none\n"
      "set OMBRIX_BRIDGE=E:\\MAILBOX\n"
      "mklist myfiles.lst > E:\\PUSH.LST\ncall E:\\LEVEL.BAT mklist\n"
      "mkfold NEWDIR > E:\\IDLE.OUT\ncall E:\\LEVEL.BAT idle\n");
  std::unique_ptr<dos::Child> dosbox =
      start(OMBRIX_DOSBOX_PROGRAM, {"dosbox", "-conf", conf}, site.env());
  ASSERT_TRUE(dosbox);
  EXPECT_EQ(0, finish(*dosbox));
  EXPECT_EQ("none 255\r\nmklist 255\r\nidle 255\r\n", site.s.read("e/LEVELS.TXT"));
  EXPECT_EQ(kNoBridge, site.s.read("e/NONE.OUT"));
  EXPECT_EQ(kNoBridge, site.s.read("e/IDLE.OUT"));
  EXPECT_EQ("", site.s.read("e/PUSH.LST"));  // mklist's messages go to standard error
  EXPECT_FALSE(site.s.exists("c/TELIX/NEWDIR"));
  EXPECT_TRUE(site.s.snapshot("e/MAILBOX").empty());  // the stub withdrew its request
}

TEST(DosboxTest, ANameOutsideTheSuiteIsRefused) {
  Site site;
  for (const char* name : {"c/TELIX/SH.EXE", "c/TELIX/CATADD.COM", "c/TELIX/OMBRIX-B.EXE"})
    fs::copy_file(site.s.path("c/TELIX/mkfold.exe"), site.s.path(name));
  // Y: is the user's here, so the bridge takes X:.
  site.s.mkdir("y");
  ASSERT_EQ(0, site.session("SH.EXE -c NEWDIR > E:\\SH.OUT\ncall E:\\LEVEL.BAT sh\n"
                            "CATADD.COM NEWDIR > E:\\CATADD.OUT\ncall E:\\LEVEL.BAT catadd\n"
                            "OMBRIX-B NEWDIR > E:\\OMBRIX.OUT\ncall E:\\LEVEL.BAT ombrix\n"
                            "mkfold NEWDIR\ncall E:\\LEVEL.BAT mkfold\n"
                            "echo %OMBRIX_BRIDGE% > E:\\BRIDGE.TXT\n",
                            "mount y \"" + site.s.path("y") + "\"\n"));
  EXPECT_EQ("X:\\\r\n", site.s.read("e/BRIDGE.TXT"));
  EXPECT_EQ("sh 255\r\ncatadd 255\r\nombrix 255\r\nmkfold 0\r\n", site.s.read("e/LEVELS.TXT"));
  EXPECT_EQ("The host bridge runs only the programs of the suite, not C:\\TELIX\\SH.EXE.\r\n",
            site.s.read("e/SH.OUT"));
  EXPECT_EQ("The host bridge runs only the programs of the suite, not C:\\TELIX\\CATADD.COM.\r\n",
            site.s.read("e/CATADD.OUT"));
  EXPECT_NE("", site.s.read("e/OMBRIX.OUT"));
  EXPECT_TRUE(site.s.exists("c/TELIX/NEWDIR"));  // made by the one program of the suite
}

TEST(DosboxTest, TwoSessionsAtOnceEachGetTheirOwnAnswers) {
  Site one, two;
  std::string batch;
  for (int i = 0; i < 6; ++i)
    batch += "mkfold DIR" + std::to_string(i) + "\ncall E:\\LEVEL.BAT mkfold\n"
             "fonpick$ Star < E:\\ANSWERS.TXT > E:\\FON" + std::to_string(i) + ".OUT\n"
             "call E:\\LEVEL.BAT fonpick$\n";
  one.s.write("e/ANSWERS.TXT", dostext("y\nn\nn\n"));
  two.s.write("e/ANSWERS.TXT", dostext("n\nn\ny\n"));
  std::vector<std::string> env = one.env();
  env.pop_back();
  std::unique_ptr<dos::Child> a =
      start(testkit::program("ombrix-dosbox"), {"ombrix-dosbox", "-conf", one.conf(batch)}, env);
  std::unique_ptr<dos::Child> b =
      start(testkit::program("ombrix-dosbox"), {"ombrix-dosbox", "-conf", two.conf(batch)}, env);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(0, finish(*a));
  EXPECT_EQ(0, finish(*b));
  // Each session's answers picked its own entries, every time.
  Site host;
  host.s.set("OMBRIX_DRIVE_C", host.s.path("c"));
  testkit::Result ra = host.s.run(testkit::program("fonpick$"), {"Star"}, "c/TELIX", "y\nn\nn\n");
  std::string diala = host.s.read("c/TELIX/DIAL.STR");
  testkit::Result rb = host.s.run(testkit::program("fonpick$"), {"Star"}, "c/TELIX", "n\nn\ny\n");
  std::string dialb = host.s.read("c/TELIX/DIAL.STR");
  ASSERT_NE(diala, dialb);
  EXPECT_EQ(diala, one.s.read("c/TELIX/DIAL.STR"));
  EXPECT_EQ(dialb, two.s.read("c/TELIX/DIAL.STR"));
  std::string levelsa, levelsb;
  for (int i = 0; i < 6; ++i) {
    std::string out = "e/FON" + std::to_string(i) + ".OUT";
    EXPECT_EQ(dostext(ra.out), one.s.read(out)) << i;
    EXPECT_EQ(dostext(rb.out), two.s.read(out)) << i;
    EXPECT_TRUE(one.s.exists("c/TELIX/DIR" + std::to_string(i)));
    EXPECT_TRUE(two.s.exists("c/TELIX/DIR" + std::to_string(i)));
    levelsa += "mkfold 0\r\nfonpick$ " + std::to_string(ra.status) + "\r\n";
    levelsb += "mkfold 0\r\nfonpick$ " + std::to_string(rb.status) + "\r\n";
  }
  EXPECT_EQ(levelsa, one.s.read("e/LEVELS.TXT"));
  EXPECT_EQ(levelsb, two.s.read("e/LEVELS.TXT"));
}

TEST(DosboxTest, ABridgeOutlivesADosboxClosedMidCallAndServesTheNext) {
  Site site;
  site.s.mkdir("mailbox");
  std::string mailbox = site.s.path("mailbox");
  std::string setup = "mount y \"" + mailbox + "\"\nset OMBRIX_BRIDGE=Y:\\\n";
  // fonpick$ asks about the first entry and waits for an answer from the
  // keyboard, which never comes; DOSBox is killed while it waits. The
  // config is there before the bridge, which takes its drive map from it.
  std::string conf = site.conf("fonpick$ Star\n", setup);
  std::unique_ptr<dos::Child> bridge =
      start(testkit::program("ombrix-bridge"), {"ombrix-bridge", "--until-input-ends", mailbox},
            site.env(), dos::Wiring::input);
  ASSERT_TRUE(bridge);

  std::unique_ptr<dos::Child> first =
      start(OMBRIX_DOSBOX_PROGRAM, {"dosbox", "-conf", conf}, site.env());
  ASSERT_TRUE(first);
  std::string out, err;
  auto calling = [&] {
    first->collect(out, err);
    for (const auto& f : site.s.snapshot("mailbox"))
      if (f.first.size() > 4 && f.first.compare(f.first.size() - 4, 4, ".ANS") == 0) return true;
    return false;
  };
  ASSERT_TRUE(await(calling));
  first->stop();
  // The bridge sees the stub fall silent, stops fonpick$ and clears the call.
  EXPECT_TRUE(await([&] { return site.s.snapshot("mailbox").empty(); }));
  EXPECT_FALSE(site.s.exists("c/TELIX/DIAL.STR"));

  std::unique_ptr<dos::Child> next = start(
      OMBRIX_DOSBOX_PROGRAM,
      {"dosbox", "-conf", site.conf("mkfold AFTER\ncall E:\\LEVEL.BAT mkfold\n", setup)},
      site.env());
  ASSERT_TRUE(next);
  EXPECT_EQ(0, finish(*next));
  EXPECT_EQ("mkfold 0\r\n", site.s.read("e/LEVELS.TXT"));
  EXPECT_TRUE(site.s.exists("c/TELIX/AFTER"));
  EXPECT_TRUE(site.s.snapshot("mailbox").empty());

  bridge->endinput();  // the bridge ends with its input
  EXPECT_EQ(0, bridge->wait());
}

TEST(DosboxTest, AStubWhoseBridgeDiesMidCallSaysSoAndEndsWith255) {
  Site site;
  site.s.mkdir("mailbox");
  std::string mailbox = site.s.path("mailbox");
  std::string conf = site.conf("fonpick$ Star > E:\\LOST.OUT\ncall E:\\LEVEL.BAT lost\n",
                               "mount y \"" + mailbox + "\"\nset OMBRIX_BRIDGE=Y:\\\n");
  std::unique_ptr<dos::Child> bridge =
      start(testkit::program("ombrix-bridge"), {"ombrix-bridge", mailbox}, site.env());
  std::unique_ptr<dos::Child> dosbox =
      start(OMBRIX_DOSBOX_PROGRAM, {"dosbox", "-conf", conf}, site.env());
  ASSERT_TRUE(bridge && dosbox);
  std::string out, err;
  // fonpick$ has asked its question (the bridge has passed it on) and waits
  // for a key; the bridge dies.
  ASSERT_TRUE(await([&] {
    dosbox->collect(out, err);
    for (const auto& f : site.s.snapshot("mailbox"))
      if (f.second.find("OK (N)? ") != std::string::npos) return true;
    return false;
  }));
  bridge->stop();
  EXPECT_EQ(0, finish(*dosbox));
  EXPECT_EQ("lost 255\r\n", site.s.read("e/LEVELS.TXT"));
  std::string lost = site.s.read("e/LOST.OUT");
  EXPECT_EQ("The host bridge stopped answering: the program's outcome is unknown.\r\n",
            lost.substr(lost.rfind("OK (N)? ") + 8));
  EXPECT_TRUE(site.s.snapshot("mailbox").empty());  // the stub cleared the call
}

}  // namespace
