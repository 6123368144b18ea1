// Files and folders by host path, for the host bridge: its mailbox is a
// host folder that DOSBox mounts, outside the suite's drive map, so none of
// these names is a DOS path and no case is folded. A failure's Status
// names the host path.
#ifndef OMBRIX_DOS_HOST_H_
#define OMBRIX_DOS_HOST_H_

#include <cstdint>
#include <string>
#include <vector>

#include "dos/status.h"

namespace dos {
namespace host {

// The names in the folder |dir| ("." and ".." left out), in byte order;
// empty when it cannot be read.
std::vector<std::string> list(const std::string& dir);

// Reads the file |path| from byte |offset| to its end, at most |most|
// bytes, into |bytes|. A missing file is a failure that is notfound().
// Anything but a plain file (a folder, a pipe, a device) is a failure too,
// and is never waited on.
Status readfrom(const std::string& path, std::uint64_t offset, size_t most, std::string* bytes);

// Writes |bytes| as the whole file |path|: under a name of its own beside
// it first, then renamed into place, so that a reader sees all or nothing.
// Nothing is left behind when it fails.
Status publish(const std::string& path, const std::string& bytes);

// Appends |bytes| to the existing file |path| in one write.
Status append(const std::string& path, const std::string& bytes);

// Removes the file |path|.
Status remove(const std::string& path);

// Creates a new folder of its own, readable only by the user, in the
// folder for temporary files (TMPDIR, else /tmp), its name beginning with
// |prefix|, and gives its path in |path|.
Status makefolder(const std::string& prefix, std::string* path);

// Creates the folder |path| (one level, readable only by the user).
Status makedir(const std::string& path);

// Removes |path| with everything below it.
void removetree(const std::string& path);

// True when |path| is a plain file, or a folder.
bool isfile(const std::string& path);
bool isdir(const std::string& path);

// The absolute form of the host path |path| (relative to the current
// folder); "" when it does not exist.
std::string absolute(const std::string& path);

// The first regular file |name| in the folders of PATH that may be run, or
// "" when there is none. An empty folder in PATH is passed over, never taken
// as the current folder; PATH unset is "/usr/bin:/bin". A name that holds a
// "/" is taken as it stands, and must be such a file itself.
std::string findonpath(const std::string& name);

// The folder that holds the running program, or "" when it cannot be told.
std::string ownfolder();

}  // namespace host
}  // namespace dos

#endif  // OMBRIX_DOS_HOST_H_
