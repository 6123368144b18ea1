#include "deploy/copy.h"

#include <cerrno>

#include "deploy/splitpath.h"
#include "dos/console.h"
#include "dos/file.h"

namespace deploy {

namespace {

const size_t kMessageMost = 79;

}  // namespace

void showprogress(const std::string& text) { dos::print("\r" + text + "... \033[K\r"); }

bool copyfile(State& st, const std::string& from, const std::string& target) {
  // A folder that stands where the file belongs is no place to copy into.
  dos::Status copied = dos::isdir(target) ? dos::Status::error(dos::Op::copy, target, EISDIR)
                                          : dos::copy(from, target);
  if (copied.ok()) return true;
  dos::eprint(copied.message() + "\n");
  ++st.errors;
  return false;
}

void copyinto(State& st, std::string& from, const std::string& to) {
  lower(from);
  if (!dos::exists(from)) {
    dos::print("\nWarning: The file \"" + from + "\" could not be found!\n");
    ++st.errors;
    return;
  }
  showprogress(("Copying \"" + from + "\" to \"" + to + "\"").substr(0, kMessageMost));
  // Always into the directory: a missing directory must not turn the
  // copies into one file of its name.
  copyfile(st, from, inside(to, from));
}

void copyall(State& st) {
  lower(st.scriptdir);
  for (std::string& name : st.scriptfiles) copyinto(st, name, st.scriptdir);
  lower(st.telixdir);
  for (std::string& name : st.telixfiles) copyinto(st, name, st.telixdir);
  std::string compiler = inside(st.telixdir, "CS.EXE");
  if (dos::exists(compiler)) copyfile(st, compiler, inside(st.scriptdir, "CS.EXE"));
}

}  // namespace deploy
