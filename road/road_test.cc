// The whole road, as a session runs it: the installation, the dial entries,
// filing a captured call, a push list made from a listing, the upload list
// and the download list. Every file that one program hands to another, or
// to the scripts, is checked byte for byte after the step that writes it.
// The Telix directory is on C:, the script directory and the companion
// program's directory on D:.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "deploy/tables.h"
#include "testkit/testkit.h"
#include "testkit/texts.h"

namespace {

namespace fs = std::filesystem;
using testkit::dostext;

const char* const kPrograms[] = {"fonpick$", "upsift$", "dnsift$", "catadd$",
                                 "deploy", "mkfold", "mklist"};

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

class RoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(std::string(OMBRIX_DEMO_DIR) + "/telix", s_.path("TELIX"), fs::copy_options::recursive);
    fs::copy(std::string(OMBRIX_DEMO_DIR) + "/dist", s_.path("DIST"), fs::copy_options::recursive);
    s_.mkdir("d");
    fs::copy(std::string(OMBRIX_DEMO_DIR) + "/kovant", s_.path("d/KOVANT"), fs::copy_options::recursive);
    for (const char* p : kPrograms)
      fs::copy_file(testkit::program(p), s_.path(std::string("DIST/") + p + ".exe"));
    s_.set("OMBRIX_DRIVE_D", s_.path("d"));
    s_.set("KOVANT", "D:\\KOVANT");
    // The scripts go to drive D:.
    s_.write("TELIX/TELIX.CNF", dostext("baud=38400\ndowndir=\"C:\\TELIX\\DOWN\\\"\n"
                                         "updir=\"C:\\TELIX\\UP\"\neditor=\"EDITNAME\"\n"
                                         "scriptdir=\"D:\\SCRIPTS\\\"\n"));
    s_.write("TELIX/CS.EXE", "#!/bin/sh\ncp \"$1\" \"${1%.slt}.slc\"\n");
    s_.write("TELIX/EDITNAME", "#!/bin/sh\necho \"edited $1 in $(pwd)\"\n");
    s_.chmod("TELIX/CS.EXE", 0755);
    s_.chmod("TELIX/EDITNAME", 0755);
  }

  testkit::Result run(const std::string& program, const std::vector<std::string>& args,
                      const std::string& cwd = "TELIX", const std::string& input = "") {
    return s_.run(testkit::program(program), args, cwd, input, program);
  }

  std::string demo(const std::string& rel) const {
    std::ifstream f(std::string(OMBRIX_DEMO_DIR) + "/" + rel, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }

  testkit::Scratch s_;
};

TEST_F(RoadTest, OneBbsFromInstallationToTheDownloadList) {
  // deploy, from the distribution folder.
  testkit::Result r = run("deploy", {"C:\\TELIX"}, "DIST", "\n");
  ASSERT_EQ(0, r.status) << r.out;
  EXPECT_NE(std::string::npos, r.out.find("edited NAME.DAT in " + s_.path("TELIX") + "\n"));
  EXPECT_EQ(dostext("@echo off\n:: MODIFY \"tdisk\" and \"tdir\" to fit your setup:\n"
                    "set bbsname=\nset tdisk=C\nset tdir=\\TELIX\n") + demo("dist/FONE.BAR"),
            s_.read("TELIX/FONE.BAT"));
  EXPECT_EQ(demo("dist/name.new"), s_.read("TELIX/NAME.DAT"));
  EXPECT_FALSE(s_.exists("TELIX/name.new"));
  for (const std::string& name : deploy::scriptfiles()) {
    std::string lowered = lower(name);
    EXPECT_EQ(demo("dist/" + name), s_.read("d/SCRIPTS/" + lowered)) << name;
    if (lowered.find(".slt") != std::string::npos) {
      EXPECT_EQ(demo("dist/" + name),
                s_.read("d/SCRIPTS/" + lowered.substr(0, lowered.size() - 4) + ".slc"));
    }
  }
  for (const char* p : kPrograms)
    EXPECT_EQ(s_.read(std::string("DIST/") + p + ".exe"),
              s_.read(std::string("TELIX/") + p + ".exe")) << p;

  // fonpick$: the dial file.
  r = run("fonpick$", {"Nordic", "Star", "BBS"});
  EXPECT_EQ(2, r.status);
  EXPECT_EQ("", r.out);
  EXPECT_EQ(dostext("Nordic Star BBS 2\n2\nZ\nNSTAR\n1 3 \n"), s_.read("TELIX/DIAL.STR"));

  // catadd$: the log and the catalog.
  std::string capture = demo("telix/LOG/TEMP.OMX");
  EXPECT_EQ(0, run("catadd$", {"NORDICST"}).status);
  EXPECT_EQ(capture, s_.read("TELIX/LOG/NORDICST"));
  const std::string catalog = dostext(
      "OLDGAME.ZIP  310000  09-09-26  An old adventure game\n"
      "CHESS.ZIP     99000  08-30-26  Chess for two players\n"
      "ARCTOOLS.ZIP  45210  12-01-26  Archive tools for every format\n"
      "                               with a menu front end\n"
      "QEDIT.ARC     88001  11-15-26  Q editor, the fast one\n"
      "FJORD.GIF     20480  10-02-26  A picture of a fjord at dawn\n"
      "STARMAP.ZIP   13377  12-10-26  Star map of the northern sky\n");
  EXPECT_EQ(catalog, s_.read("TELIX/CAT/NORDICST"));

  // mklist: the push list, through standard output.
  r = run("mklist", {"myfiles.lst"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ("\nMaking push list from MYFILES.LST.\n", r.err);
  const std::string push = dostext(
      "F:MYTOOL.ZIP\nD:My handy tool for Telix scripts\nD:now with a manual\n"
      "F:FJORD.GIF\nD:A picture of a fjord at dawn\nF:POEMS.TXT\nD:Winter poems\n");
  EXPECT_EQ(push, r.out);
  s_.write("TELIX/PUSH.LST", r.out);

  // upsift$: the upload list; FJORD.GIF is on the BBS already.
  r = run("upsift$", {"Nordic", "Star", "BBS"});
  EXPECT_EQ(2, r.status);
  EXPECT_EQ(testkit::kUpsiftStart + "\nChecking BBS list file NORDICST.\nDeleted:\nFJORD.GIF    ",
            r.out);
  EXPECT_EQ(dostext("F:C:\\TELIX\\UP\\MYTOOL.ZIP\nD:My handy tool for Telix scripts\n"
                    "D:now with a manual\nF:C:\\TELIX\\UP\\POEMS.TXT\nD:Winter poems\n"),
            s_.read("TELIX/NORDICST.UL"));

  // dnsift$: the download list, the pruned wish list, the request files.
  r = run("dnsift$", {"Nordic", "Star", "BBS"});
  EXPECT_EQ(3, r.status);
  EXPECT_EQ(testkit::kDnsiftStart +
            "5 files inserted in tree.\n"
            "OLDGAME.ZIP deleted.\n"
            "D:\\KOVANT\\NORDIC\\NORDIC.D02 deleted (file:CHESS.ZIP).\n"
            "2 files deleted, 3 left.\n"
            "\nUpdating wishlist.\n"
            "\nChecking BBS list file NORDICST.\n"
            "We'll attempt to download 3 files.\n", r.out);
  EXPECT_EQ(dostext("ARCTOOLS.ZIP  45210  12-01-26  Archive tools for every format\n"
                    "QEDIT.ARC     88001  11-15-26  Q editor, the fast one\n"
                    "STARMAP.ZIP   13377  12-10-26  Star map of the northern sky\n"),
            s_.read("TELIX/NORDICST.DL"));
  EXPECT_EQ(dostext("ARCTOOLS.ZIP\nQEDIT.ZIP      the Q editor, in any archive form\n"),
            s_.read("TELIX/WISH.LST"));
  EXPECT_EQ(demo("kovant/NORDIC/NORDIC.D01"), s_.read("d/KOVANT/NORDIC/NORDIC.D01"));
  EXPECT_FALSE(s_.exists("d/KOVANT/NORDIC/NORDIC.D02"));

  // The files that no program of the road may change.
  EXPECT_EQ(capture, s_.read("TELIX/LOG/TEMP.OMX"));
  EXPECT_EQ(catalog, s_.read("TELIX/CAT/NORDICST"));
  EXPECT_EQ(push, s_.read("TELIX/PUSH.LST"));
  EXPECT_EQ(demo("telix/DOWNLOAD"), s_.read("TELIX/DOWNLOAD"));
}

}  // namespace
