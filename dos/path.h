// DOS paths on a POSIX host.
//
// A DOS path has an optional drive ("C:"), then components separated by
// "\" or "/". Drive roots come from the environment: OMBRIX_DRIVE_D=/srv/d
// makes D:\X the host folder /srv/d/X; a drive without its variable takes
// its folder from the DOSBox config files that OMBRIX_DOSBOX_CONF names
// (see dosbox.h). Drive C: with neither is the host root "/", so host
// absolute paths work with no setting at all; any other drive with neither
// does not exist, and every file on it is "not found". A drive whose folder
// is missing, or a disk image, fails every path on it, and says why on
// standard error the first time a path needs it.
//
// Choices where DOS and the host differ:
// - Names are matched without regard to the case of A-Z and a-z, one
//   component at a time: an exact match first, else the first entry in byte
//   order that is equal ignoring case, else the name as written (so a file
//   that a program creates carries the name the program built).
// - No 8.3 truncation is done; long names stay long.
// - DOS keeps no memory of a current directory per drive here: a drive that
//   is not current has its root as its current directory.
// - ".." never climbs above a drive root, as on DOS, whether the path starts
//   at that root or at a current directory on the drive; below a current
//   directory that lies under no drive root it is passed on to the host.
// - When the host's current directory lies under no drive root, the current
//   drive is C:, and relative paths still resolve below the host's current
//   directory.
#ifndef OMBRIX_DOS_PATH_H_
#define OMBRIX_DOS_PATH_H_

#include <string>

#include "dos/status.h"

namespace dos {

// The host folder that is the root of |drive| (a letter, either case), into
// |*root|; fails with ENOENT when the drive does not exist, and with ENODEV
// when it is mapped to a folder that cannot be reached.
Status driveroot(char drive, std::string* root);

// The current drive as an upper-case letter.
char curdrive();

// The current directory in DOS form: drive, colon, backslash, the rest with
// backslashes ("C:\home\me\TELIX").
std::string getcwd();

// Makes the current directory |dospath|, and its drive the current drive.
// Fails when it does not exist or is no directory.
Status chdir(const std::string& dospath);

// Makes |drive| the current drive (its root becomes the current directory).
// A drive that is current already is left as it is. Fails when the drive
// does not exist.
Status setdrive(char drive);

// The host path for |dospath|, resolved as described above, into |*host|.
// Fails (as an open would) with ENOENT when its drive does not exist, with
// ENODEV when the drive's folder cannot be reached, and with EINVAL for a
// path holding a zero byte. An empty path names the
// current directory.
Status hostpath(const std::string& dospath, std::string* host);

// The drive letter a path starts with (upper case), or 0 when it has none.
char pathdrive(const std::string& dospath);

}  // namespace dos

#endif  // OMBRIX_DOS_PATH_H_
