/*
 * Finds a program by DOS rules and runs it to its end, either in DOSBox or as a child process of
 * the host. Both ways of running look the name up first, then let the kind of file found choose
 * the route. A host program is spawned directly with this process's environment and waited for.
 * Running a list of argument sets hands DOS programs over as one batch and otherwise repeats the
 * single run.
 */
#include "dos/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>

#include "dos/console.h"
#include "dos/internal/dosboxrun.h"
#include "dos/internal/resolve.h"
#include "dos/path.h"

extern char** environ;

namespace dos {

namespace {

bool hasextension(const std::string& name) {
  // A dot counts only after the last separator or colon: in A.B\CS the dot is at 1 and the cut at
  // 3, so CS has no extension.
  size_t cut = name.find_last_of("\\/:");
  size_t dot = name.rfind('.');
  return dot != std::string::npos && (cut == std::string::npos || dot > cut);
}

std::vector<std::string> candidates(const std::string& name) {
  if (hasextension(name)) return {name};
  return {name + ".com", name + ".exe", name};
}

// |rel| (a DOS path without drive or leading separator) below a host folder.
std::string below(const std::string& dir, const std::string& rel) {
  std::string path = dir;
  size_t i = 0;
  while (i <= rel.size()) {
    size_t end = rel.find_first_of("\\/", i);
    if (end == std::string::npos) end = rel.size();
    std::string comp = rel.substr(i, end - i);
    // Doubled or trailing separators give empty components, which are skipped. Each step resolves
    // against the folder found so far, so every level may differ in case.
    if (!comp.empty()) path = internal::resolvename(path, comp);
    i = end + 1;
  }
  return path;
}

}  // namespace

std::string findprogram(const std::string& name) {
  if (name.empty()) return "";
  bool given = pathdrive(name) || name[0] == '\\' || name[0] == '/';
  if (given) {
    for (const std::string& c : candidates(name)) {
      std::string hp;
      if (hostpath(c, &hp).ok() && internal::hostisfile(hp)) return hp;
    }
    return "";
  }
  std::vector<std::string> dirs{"."};
  std::string path = getenv("PATH").value_or("");
  for (size_t i = 0; i <= path.size();) {
    size_t end = path.find(':', i);
    if (end == std::string::npos) end = path.size();
    if (end > i) dirs.push_back(path.substr(i, end - i));
    i = end + 1;
  }
  // Every candidate is tried in one folder before the next folder, so a bare name in an early
  // folder beats a .com file in a later one.
  for (const std::string& dir : dirs)
    for (const std::string& c : candidates(name)) {
      std::string hp = below(dir, c);
      if (internal::hostisfile(hp)) return hp;
    }
  return "";
}

Status run(const std::string& name, const std::vector<std::string>& args, int* status,
           Use use) {
  *status = -1;
  std::string prog = findprogram(name);
  if (prog.empty()) return Status::error(Op::start, name, ENOENT);
  if (internal::isdosprogram(prog)) {
    Status started;
    // The callback writes to locals by reference, so it has to be called before rundos() returns.
    internal::rundos(prog, name, {args}, use,
                     [&started, status](size_t, const Status& s, int code) {
                       started = s;
                       *status = code;
                       return true;
                     });
    return started;
  }
  std::vector<std::string> argv = args;
  // Argument 0 must be in place before the pointers below are taken, because growing the vector
  // could move the strings.
  if (argv.empty()) argv.push_back(name);
  std::vector<char*> cargv;
  for (std::string& a : argv) cargv.push_back(&a[0]);
  cargv.push_back(nullptr);
  std::fflush(stdout);  // what the program printed comes before the child's
  pid_t pid;
  // The error comes back as the return value, not in errno, and the path found above is used
  // without another PATH search.
  int err = posix_spawn(&pid, prog.c_str(), nullptr, nullptr, cargv.data(), environ);
  if (err != 0) return Status::error(Op::start, name, err);
  int waited = 0;
  while (waitpid(pid, &waited, 0) < 0) {
    // A signal can interrupt the wait while the child still runs; giving up then would lose its
    // status and leave it unreaped.
    if (errno != EINTR) return Status::error(Op::start, name, errno);
  }
  // A child ended by signal 9 gives 128 + 9 = 137.
  if (WIFEXITED(waited)) *status = WEXITSTATUS(waited);
  else *status = 128 + (WIFSIGNALED(waited) ? WTERMSIG(waited) : 0);
  return Status();
}

void runeach(const std::string& name, const std::vector<std::vector<std::string>>& runs,
             const RunDone& done) {
  std::string prog = findprogram(name);
  // A name that is not found also goes on to the loop, where run() reports ENOENT for each
  // argument list.
  if (!prog.empty() && internal::isdosprogram(prog)) {
    internal::rundos(prog, name, runs, Use::batch, done);
    return;
  }
  for (size_t i = 0; i < runs.size(); ++i) {
    int status;
    Status started = run(name, runs[i], &status);
    if (!done(i, started, status)) return;
  }
}

}  // namespace dos
