// Inside the host layer only: case-insensitive resolution of names below a
// host folder, shared by the path, search and program-start code.
#ifndef OMBRIX_DOS_INTERNAL_RESOLVE_H_
#define OMBRIX_DOS_INTERNAL_RESOLVE_H_

#include <optional>
#include <string>

namespace dos {
namespace internal {

// DOS names ignore the case of A-Z and a-z only: these fold a-z to A-Z and
// leave every other byte as it is.
inline char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
inline std::string upper(std::string s) {
  for (char& c : s) c = upper(c);
  return s;
}

// The host path of |name| (one component) in the host folder |dir|: the
// exact name when it exists, else the first entry in byte order equal to it
// ignoring the case of A-Z and a-z, else |name| as written.
std::string resolvename(const std::string& dir, const std::string& name);

// The first entry of the host folder |dir|, in byte order, that equals
// |name| ignoring the case of A-Z and a-z; nothing when none does or the
// folder cannot be read. A folder's listing is kept for later calls while
// the folder stays unchanged: it is read again whenever the folder's
// modification time differs from the one it had, and a listing is kept only
// when that time lies two seconds or more in the past, so that a change
// within the same tick of the file system's clock is never missed.
std::optional<std::string> matchincase(const std::string& dir, const std::string& name);

// |dir| and |name| joined with "/".
std::string join(const std::string& dir, const std::string& name);

// The root of |drive| as driveroot() gives it, but saying nothing on
// standard error when the drive cannot be reached.
std::optional<std::string> reachableroot(char drive);

// True when the host path names a plain file (links followed).
bool hostisfile(const std::string& hostpath);

}  // namespace internal
}  // namespace dos

#endif  // OMBRIX_DOS_INTERNAL_RESOLVE_H_
