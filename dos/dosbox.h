// The drive map as DOSBox has it, and DOS programs started inside DOSBox.
//
// OMBRIX_DOSBOX_CONF names the user's DOSBox config files, separated by ":".
// Their [autoexec] sections give the drives that no OMBRIX_DRIVE_<letter>
// sets:
// - "mount <drive> <folder> [options]" mounts a folder; the drive may be
//   written "d" or "d:", in either case, and "mount" in any case; options
//   ("-t cdrom", "-label X", ...) are passed over wherever they stand; a
//   folder with blanks stands in double quotes; "~" at its start is the
//   home folder; a relative folder is taken relative to the folder of the
//   config file that holds the line.
// - "mount -u <drive>" takes the drive away again.
// - "imgmount <drive> <image>..." makes the drive a disk image: the suite
//   cannot reach the files on it, and says so when a path needs it.
// - A mount of a drive that the same file has mounted already is refused,
//   as DOSBox refuses it; a later file's mount replaces an earlier file's,
//   as later config files win in DOSBox.
// - Overlay mounts ("-t overlay"), Z: (DOSBox's own drive) and every other
//   command are passed over; so are lines that are comments ("#", "%") or
//   lie outside [autoexec].
//
// A folder that OMBRIX_DRIVE_<letter> names must be absolute. A drive whose
// folder does not exist, or is an image, makes every path on it fail, with
// one line on standard error the first time a path needs it.
#ifndef OMBRIX_DOS_DOSBOX_H_
#define OMBRIX_DOS_DOSBOX_H_

#include <map>
#include <string>

namespace dos {

// One drive as a DOSBox config mounts it.
struct Mount {
  std::string folder;  // the host folder, or for an image its first file
  bool image = false;  // imgmount: a disk image, not a folder
  std::string conf;    // the config file that mounted it
};

// Mounts by upper-case drive letter.
using Mounts = std::map<char, Mount>;

// Applies the [autoexec] mount lines of |text|, the contents of the config
// file |conf| (a host path), to |mounts|. |home| replaces a leading "~".
void readmounts(const std::string& text, const std::string& conf, const std::string& home,
                Mounts& mounts);

// One drive of the suite's drive map.
struct Drive {
  std::string root;   // the host folder; "" when the drive does not exist
  std::string fault;  // why no path on the drive can be reached (a relative
                      // folder, a disk image); "" when none. Whether the
                      // folder exists is seen when a path needs it.
  bool assumed = false;  // C: as the host root, for want of any setting
};

// The drive |letter| (either case) of the drive map: OMBRIX_DRIVE_<letter>
// when set, else the mounts from OMBRIX_DOSBOX_CONF, else for C: the host
// root "/". Says nothing on standard error.
Drive drive(char letter);

// "" when the drive map can be used, else one line saying why not: a config
// file of OMBRIX_DOSBOX_CONF that cannot be read, or an OMBRIX_DRIVE_
// variable that names a relative folder. Every program asks this before it
// does anything else.
std::string drivemapfault();

// The DOSBox program that the suite runs: OMBRIX_DOSBOX, a path or a name
// looked up on PATH and taken whole (no arguments, so that a folder with
// blanks needs no quoting), or "dosbox" on PATH when the variable is unset
// or empty (see host::findonpath); "" when that names nothing that can be
// run. |setting| gets the variable's value, "" for none.
std::string dosboxprogram(std::string& setting);

}  // namespace dos

#endif  // OMBRIX_DOS_DOSBOX_H_
