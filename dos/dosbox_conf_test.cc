/*
 * Checks how [autoexec] text becomes mounts, and how the drive map made from them turns DOS paths
 * into host paths. The table test hands text straight to readmounts(); the DriveMapTest cases
 * write config files below the fixture's folder, name them in OMBRIX_DOSBOX_CONF and ask the drive
 * map. The map is read again only when that variable's value changes, so each test must finish
 * writing its files before the first lookup under a new value.
 */
#include <gtest/gtest.h>

#include "dos/dosbox.h"
#include "dos/internal/dosboxrun.h"
#include "dos/path.h"
#include "testkit/dos_fixture.h"

namespace {

// The mounts as "C=/folder;D=[image]/file;..." for comparing.
std::string render(const dos::Mounts& mounts) {
  std::string out;
  // A std::map walks its letters in ascending order, so the wanted strings do not depend on the
  // order of the mount lines.
  for (const auto& m : mounts) {
    if (!out.empty()) out += ";";
    out += std::string(1, m.first) + "=" + (m.second.image ? "[image]" : "") + m.second.folder;
  }
  return out;
}

// The config path is never opened: readmounts() takes its folder, /etc/box, for relative mounts,
// and uses the path to tell a second mount by the same file from a later file's.
std::string mounts(const std::string& text) {
  dos::Mounts m;
  dos::readmounts(text, "/etc/box/dosbox.conf", "/home/u", m);
  return render(m);
}

TEST(DosboxConf, TheMountFormsUsersWrite) {
  struct Case {
    const char* text;
    const char* want;
  };
  // An option's value must be skipped along with it: in "mount -t cdrom -label X d /mnt/cd",
  // "cdrom" would otherwise be taken for the drive. "imgmount 2" mounts nothing, as 2 is no drive
  // letter.
  const Case cases[] = {
      {"[autoexec]\nmount c ~/dos\n", "C=/home/u/dos"},
      {"[autoexec]\nMOUNT C \"/path/with blanks\"\n", "C=/path/with blanks"},
      {"[autoexec]\nmount d /mnt/cd -t cdrom -label X\n", "D=/mnt/cd"},
      {"[autoexec]\nmount -t cdrom -label X d /mnt/cd\n", "D=/mnt/cd"},
      {"[autoexec]\nMount d: games\n", "D=/etc/box/games"},
      {"[autoexec]\nmount e ~\n", "E=/home/u"},
      {"[autoexec]\n@mount e /x\r\n\tmount\tf\t/y\t\r\n", "E=/x;F=/y"},
      {"[AutoExec]\nmount c /a\nmount -u c\nmount d /b\n", "D=/b"},
      {"[autoexec]\nimgmount d cd.iso -t iso\nimgmount 2 boot.img -t floppy\n",
       "D=[image]/etc/box/cd.iso"},
      // DOSBox refuses to mount a drive twice: the first mount stands.
      {"[autoexec]\nmount c /first\nmount c /second\n", "C=/first"},
      {"[autoexec]\nmount c /a\nmount c /over -t overlay\n", "C=/a"},
      // Not mounts: DOSBox's own drive, a mount without a folder, other
      // commands, comments, other sections.
      {"[autoexec]\nmount z /z\nmount c\nc:\ncd \\telix\nmounter d /d\n", ""},
      {"[autoexec]\n# mount c /a\n% mount d /b\n", ""},
      {"mount c /a\n[dosbox]\nmount d /b\n[autoexec]\n[cpu]\nmount e /c\n", ""},
      {"[autoexec]\nmount c \"/open quote\n", "C=/open quote"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.want, mounts(c.text)) << c.text;
}

class DriveMapTest : public DosTest {
 protected:
  void SetUp() override {
    DosTest::SetUp();
    // drive() asks this variable before the config files, so a value left in it would hide their
    // C: mounts.
    unsetenv("OMBRIX_DRIVE_C");
    // "~" in a mount line then leads below the test's own folder.
    setvar("HOME", s_.path("home"));
  }
  void conf(const std::string& rel, const std::string& autoexec) {
    s_.write(rel, "[cpu]\ncycles=max\n[autoexec]\n" + autoexec);
  }
};

TEST_F(DriveMapTest, ConfigFilesGiveTheDrivesAndLaterFilesWin) {
  s_.mkdir("box/c/telix");
  s_.mkdir("box/d/scripts");
  s_.mkdir("other");
  s_.mkdir("home/e");
  conf("box/dosbox.conf", "mount c c\nmount d \"" + s_.path("box/d") + "\"\nmount e ~/e\n");
  conf("late.conf", "mount -u e\nmount d other\n");
  // The empty name between the two colons is skipped. The second file may take E: away and mount
  // D: anew, as only a mount by the same file blocks another.
  setvar("OMBRIX_DOSBOX_CONF", s_.path("box/dosbox.conf") + "::" + s_.path("late.conf"));
  EXPECT_EQ("", dos::drivemapfault());
  // A name that exists is found whatever its case and comes back as the disk spells it; X does not
  // exist and stays as written.
  EXPECT_EQ(s_.path("box/c/telix"), host("C:\\TELIX"));
  EXPECT_EQ(s_.path("other/X"), host("D:\\X"));
  EXPECT_EQ("", host("E:\\X"));
  // A config named from the current directory keeps its folder.
  cd("box");
  setvar("OMBRIX_DOSBOX_CONF", "dosbox.conf");
  // This call reads the file while box is still the current directory. After the next cd the
  // setting is unchanged, so the map already read answers, with its folders made absolute.
  EXPECT_EQ("", dos::drivemapfault());
  cd("other");
  EXPECT_EQ(s_.path("box/c/telix"), host("C:\\TELIX"));
  setvar("OMBRIX_DOSBOX_CONF", s_.path("box/dosbox.conf") + "::" + s_.path("late.conf"));
  // OMBRIX_DRIVE_ wins over the config for its letter only.
  setvar("OMBRIX_DRIVE_D", s_.path("box/d"));
  EXPECT_EQ(s_.path("box/d/scripts"), host("d:\\Scripts"));
  EXPECT_EQ(s_.path("box/c/telix"), host("C:\\telix"));
  cd("box/d/scripts");
  EXPECT_EQ("D:\\scripts", dos::getcwd());
}

TEST_F(DriveMapTest, UnreachableDrivesSayWhy) {
  s_.mkdir("c");
  s_.write("file", "");
  conf("dosbox.conf", "mount c c\nmount d gone\nimgmount e disk.img\nmount f file\n");
  setvar("OMBRIX_DOSBOX_CONF", s_.path("dosbox.conf"));
  // Unreachable drives are no fault of the map as a whole: only an unreadable config file or a
  // relative OMBRIX_DRIVE_ folder is.
  EXPECT_EQ("", dos::drivemapfault());
  EXPECT_EQ("drive E: is the disk image " + s_.path("disk.img") +
                " in DOSBox (imgmount in " + s_.path("dosbox.conf") +
                "), which the suite cannot reach",
            dos::drive('E').fault);
  testing::internal::CaptureStderr();
  EXPECT_EQ("", host("D:\\X"));
  EXPECT_EQ("", host("d:y"));
  EXPECT_EQ("", host("E:\\X"));
  EXPECT_EQ("", host("F:\\X"));
  EXPECT_EQ(s_.path("c/X"), host("C:\\X"));
  // Once a run for each drive; a drive no path needs is never mentioned.
  EXPECT_EQ("drive D: is " + s_.path("gone") + ", which does not exist\n" +
                dos::drive('E').fault + "\ndrive F: is " + s_.path("file") +
                ", which is not a folder\n",
            testing::internal::GetCapturedStderr());
}

TEST_F(DriveMapTest, DosboxGetsTheSettingsOfEveryFileButNoAutoexec) {
  s_.write("a.conf", "[cpu]\ncycles=max\n[autoexec]\nmount c /\ntelix\n[Mixer]\nnosound=true\n");
  s_.write("b.conf", "# mine\n[dosbox]\nmemsize=8\n  [AUTOEXEC]  \r\nc:\n");
  setvar("OMBRIX_DOSBOX_CONF", s_.path("a.conf") + ":" + s_.path("b.conf"));
  // [Mixer] after [autoexec] turns copying on again, and the indented [AUTOEXEC] line counts as a
  // header because it is trimmed first.
  EXPECT_EQ("[cpu]\ncycles=max\n[Mixer]\nnosound=true\n# mine\n[dosbox]\nmemsize=8\n",
            dos::internal::dosboxsettings());
}

TEST_F(DriveMapTest, AMapThatCannotBeUsedIsRefused) {
  // A folder can be opened for reading; it is the read that fails, with EISDIR.
  s_.mkdir("dir.conf");
  conf("good.conf", "mount c /\n");
  s_.write("locked.conf", "");
  s_.chmod("locked.conf", 0);
  struct Case {
    std::string conf;
    std::string want;
  };
  const Case cases[] = {
      {s_.path("good.conf") + ":" + s_.path("none.conf"),
       "Couldn't read the DOSBox config file " + s_.path("none.conf") +
           " (OMBRIX_DOSBOX_CONF): No such file or directory"},
      {s_.path("dir.conf"), "Couldn't read the DOSBox config file " + s_.path("dir.conf") +
                                " (OMBRIX_DOSBOX_CONF): Is a directory"},
      {s_.path("good.conf"), ""},
  };
  for (const Case& c : cases) {
    setvar("OMBRIX_DOSBOX_CONF", c.conf);
    EXPECT_EQ(c.want, dos::drivemapfault()) << c.conf;
  }
  // Root can read a file whatever its permission bits, so this case would not fail for it.
  if (geteuid() != 0) {
    setvar("OMBRIX_DOSBOX_CONF", s_.path("locked.conf"));
    EXPECT_EQ("Couldn't read the DOSBox config file " + s_.path("locked.conf") +
                  " (OMBRIX_DOSBOX_CONF): Permission denied",
              dos::drivemapfault());
  }
  // With a readable config in place, the complaint can come only from the variable.
  setvar("OMBRIX_DOSBOX_CONF", s_.path("good.conf"));
  setvar("OMBRIX_DRIVE_Q", "telix/q");
  EXPECT_EQ("OMBRIX_DRIVE_Q=telix/q is a relative folder; give the whole path, from /",
            dos::drivemapfault());
}

}  // namespace
