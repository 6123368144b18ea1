#include "dos/path.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "dos/console.h"
#include "dos/dosbox.h"
#include "dos/internal/resolve.h"

namespace dos {

namespace {

std::string hostcwd() {
  std::vector<char> buf(4096);
  while (!::getcwd(buf.data(), buf.size())) {
    if (buf.size() > (1u << 20)) return ".";
    buf.resize(buf.size() * 2);
  }
  return buf.data();
}

// A root without a trailing "/", through realpath, so that it compares
// with the host's current directory; nothing when it is no folder. What
// realpath gave is kept for the value: every path a program names goes
// through its drive root.
std::optional<std::string> canonical(const std::string& root) {
  static std::map<std::string, std::string> known;
  auto k = known.find(root);
  if (k != known.end()) return k->second;
  char* real = realpath(root.c_str(), nullptr);
  if (!real) return std::nullopt;
  std::string r = real;
  free(real);
  struct stat st;
  if (stat(r.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
  while (r.size() > 1 && r.back() == '/') r.pop_back();
  known.emplace(root, r);
  return r;
}

// The root of |drive|, or nothing when the drive does not exist or cannot
// be reached; why it cannot be reached goes to |fault|.
std::optional<std::string> rootof(char drive, std::string& fault) {
  Drive d = dos::drive(drive);
  fault = d.fault;
  if (d.root.empty()) return std::nullopt;
  std::optional<std::string> root = canonical(d.root);
  if (!root) {
    struct stat st;
    fault = std::string("drive ") + internal::upper(drive) + ": is " + d.root + ", which " +
            (stat(d.root.c_str(), &st) == 0 ? "is not a folder" : "does not exist");
  }
  return root;
}

// The root of |drive| as rootof() gives it, saying on standard error, once
// a run for each drive, why a mapped drive cannot be reached. Without a
// root, |err| tells a drive that does not exist (ENOENT: its files are not
// found, as on DOS) from one that is mapped but cannot be reached (ENODEV),
// which is never taken for a missing file.
std::optional<std::string> neededroot(char drive, int& err) {
  static std::set<std::string> told;
  std::string fault;
  std::optional<std::string> root = rootof(drive, fault);
  if (!fault.empty() && told.insert(fault).second) eprint(fault + "\n");
  err = fault.empty() ? ENOENT : ENODEV;
  return root;
}

bool under(const std::string& path, const std::string& root) {
  if (root == "/") return !path.empty() && path[0] == '/';
  return path == root || path.compare(0, root.size() + 1, root + "/") == 0;
}

bool isseparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

namespace internal {

std::string join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

std::string resolvename(const std::string& dir, const std::string& name) {
  std::string exact = join(dir, name);
  struct stat st;
  if (lstat(exact.c_str(), &st) == 0) return exact;
  std::optional<std::string> found = matchincase(dir.empty() ? "." : dir, name);
  return found ? join(dir, *found) : exact;
}

bool hostisfile(const std::string& hostpath) {
  struct stat st;
  return stat(hostpath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace internal

namespace internal {

std::optional<std::string> reachableroot(char drive) {
  std::string fault;
  return rootof(drive, fault);
}

}  // namespace internal

Status driveroot(char drive, std::string* root) {
  int err;
  std::optional<std::string> found = neededroot(drive, err);
  if (!found) return Status::error(Op::open, std::string(1, drive) + ":", err);
  *root = *found;
  return Status();
}

char curdrive() {
  std::string cwd = hostcwd();
  char best = 'C';
  size_t bestlen = 0;
  for (char d = 'A'; d <= 'Z'; ++d) {
    std::string fault;
    std::optional<std::string> root = rootof(d, fault);
    if (root && under(cwd, *root) && root->size() > bestlen) {
      best = d;
      bestlen = root->size();
    }
  }
  return best;
}

std::string getcwd() {
  std::string cwd = hostcwd();
  char d = curdrive();
  std::string fault;
  std::optional<std::string> root = rootof(d, fault);
  std::string rest = cwd;
  if (root && *root != "/" && under(cwd, *root)) rest = cwd.substr(root->size());
  for (char& c : rest)
    if (c == '/') c = '\\';
  if (rest.empty() || rest[0] != '\\') rest = "\\" + rest;
  return std::string(1, d) + ":" + rest;
}

char pathdrive(const std::string& dospath) {
  if (dospath.size() >= 2 && dospath[1] == ':') {
    char d = internal::upper(dospath[0]);
    if (d >= 'A' && d <= 'Z') return d;
  }
  return 0;
}

namespace {

bool isfolder(const std::string& hostpath) {
  struct stat st;
  return stat(hostpath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The components of |dospath| from |i| on, added to the host folder |path|,
// which lies |depth| folders below its drive's root: each resolved ignoring
// case when |resolve| is set, else as written. ".." takes off the last
// component, when that is a folder, and never climbs above the drive root
// when |path| lies on a drive (|fromroot|).
std::string walk(std::string path, size_t depth, const std::string& dospath, size_t i,
                 bool fromroot, bool resolve) {
  bool literal = false;  // a ".." is left to the host from here on
  bool asfolder = false;  // the path ends in a separator or "."
  while (i < dospath.size()) {
    size_t end = i;
    while (end < dospath.size() && !isseparator(dospath[end])) ++end;
    std::string comp = dospath.substr(i, end - i);
    asfolder = end < dospath.size() || comp == ".";
    i = end + 1;
    if (comp.empty() || comp == ".") continue;
    if (comp == "..") {
      // A ".." climbs out of a folder only: over a file or a missing name
      // it stays in the path, so that the host refuses it as DOS does.
      if (depth > 0 && !literal && isfolder(path)) {
        path.erase(path.rfind('/') == 0 ? 1 : path.rfind('/'));
        --depth;
      } else if (depth > 0 || !fromroot) {
        path = internal::join(path, "..");
        literal = literal || depth > 0;
      }
      continue;
    }
    path = resolve ? internal::resolvename(path, comp) : internal::join(path, comp);
    ++depth;
  }
  // "FILE" and "FILE\." name a folder: a trailing "/" makes the host
  // refuse them when FILE is a file.
  if (asfolder && depth > 0) path += '/';
  return path;
}

}  // namespace

Status hostpath(const std::string& dospath, std::string* host) {
  if (dospath.find('\0') != std::string::npos) return Status::error(Op::open, dospath, EINVAL);
  char d = pathdrive(dospath);
  size_t i = d ? 2 : 0;
  int err = ENOENT;
  std::optional<std::string> root = d ? neededroot(d, err) : std::nullopt;
  if (d && !root) return Status::error(Op::open, dospath, err);
  // The current drive is looked up only when the path depends on it: a
  // path of the form C:\DIR\NAME costs no look-up.
  std::string path;
  size_t depth = 0;  // folders of |path| below its drive's root
  bool fromroot = true;
  if (i < dospath.size() && isseparator(dospath[i])) {
    if (!d) root = neededroot(curdrive(), err);
    if (!root) return Status::error(Op::open, dospath, err);
    path = *root;
  } else if (d && d != curdrive()) {
    path = *root;
  } else {
    // Below a current directory that lies on a drive, ".." stops at the
    // drive's root, as on DOS; below one that lies on none, the host has it.
    path = hostcwd();
    std::string fault;
    std::optional<std::string> cwdroot = rootof(curdrive(), fault);
    fromroot = cwdroot && under(path, *cwdroot);
    if (fromroot)
      for (size_t k = *cwdroot == "/" ? 0 : cwdroot->size(); k < path.size(); ++k)
        if (path[k] == '/' && k + 1 < path.size()) ++depth;
  }
  // Names written in the case they have on disk need no look-up one
  // component at a time: when the path exists as written, every component
  // matched exactly, and that is what the look-up would give.
  std::string exact = walk(path, depth, dospath, i, fromroot, false);
  struct stat st;
  *host = lstat(exact.c_str(), &st) == 0 ? exact : walk(path, depth, dospath, i, fromroot, true);
  return Status();
}

Status chdir(const std::string& dospath) {
  std::string hp;
  Status st = hostpath(dospath, &hp);
  if (!st.ok()) return Status::error(Op::chdir, dospath, st.errnum());
  if (::chdir(hp.c_str()) != 0) return Status::error(Op::chdir, dospath, errno);
  return Status();
}

Status setdrive(char drive) {
  std::string name = std::string(1, drive) + ":";
  int err;
  std::optional<std::string> root = neededroot(drive, err);
  if (!root) return Status::error(Op::chdir, name, err);
  if (curdrive() == internal::upper(drive)) return Status();
  if (::chdir(root->c_str()) != 0) return Status::error(Op::chdir, name, errno);
  return Status();
}

}  // namespace dos
