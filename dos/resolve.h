// Inside the host layer only: case-insensitive resolution of names below a
// host folder, shared by the path, search and program-start code.
#ifndef OMBRIX_DOS_RESOLVE_H_
#define OMBRIX_DOS_RESOLVE_H_

#include <string>

namespace dos {
namespace internal {

// The host path of |name| (one component) in the host folder |dir|: the
// exact name when it exists, else the first entry in byte order equal to it
// ignoring the case of A-Z and a-z, else |name| as written.
std::string resolvename(const std::string& dir, const std::string& name);

// |dir| and |name| joined with "/".
std::string join(const std::string& dir, const std::string& name);

// True when the host path names a plain file (links followed).
bool hostisfile(const std::string& hostpath);

}  // namespace internal
}  // namespace dos

#endif  // OMBRIX_DOS_RESOLVE_H_
